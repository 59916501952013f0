// Scrolling a collection page's 100 items, a screenful (7 rows of 85 pt at 375 pt) at a
// time: the table configures its reused item rows from their records, runs the normal or
// the editing layout pass and draws them through the view layer; against the same
// titles, texts, icons, covers and lines drawn straight into an image with QPainter. Both
// sides first draw the same first screen in each layout.
#include "support/FloorFrame.h"
#include "support/MainLoopTurn.h"
#include "support/FrameDump.h"
#include "support/RatioReporter.h"
#include "support/SameScreen.h"
#include "support/ViewBenchMain.h"
#include "base/FormatNumber.h"
#include "models/ZQCollection.h"
#include "models/vipAndBoutique.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/collections/ZQListenCollectionDetailCell.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <benchmark/benchmark.h>

namespace {

using namespace zq;

// 100 items in screens of 7 make 15 screens, starting at rows 0, 7, 14 and so on up to 98. The
// last start has only rows 98 and 99 left, so one pass covers 14 * 7 + 2 = 100 rows.
constexpr int kItems = 100;
constexpr int kVisibleRows = 7;
constexpr double kRowHeight = 85, kWidth = 375, kScale = 2;
const QString kCellId = QStringLiteral("ZQListenCollectionDetailCell");

// The fields vary on different cycles so that the first screen, the one compared before timing,
// holds several kinds of row: rows 0 and 5 have updateState 1, rows 1 and 4 strategy 2, rows 2 and
// 5 payType 1, and row 3 alone has entityType 2. Changing a cycle changes what that comparison
// covers.
ZQList<ZQCollection> makeItems() {
  ZQList<ZQCollection> out;
  for (int i = 0; i < kItems; ++i) {
    auto c = std::make_shared<ZQCollection>();
    c->entityType = i % 4 == 3 ? 2 : 4;
    c->entityId = 1000 + i;
    c->entityTitle = QStringLiteral("第%1本 雾港来信").arg(i + 1);
    // Holds a plain space and a full-width one (U+3000); the floor removes both before it paints
    // the text.
    c->entityDesc = QStringLiteral("雾里 的钟声　一夜未停");
    c->announcer = QStringLiteral("南风");
    c->author = QStringLiteral("北窗");
    c->hot = 12345 + i * 101;
    c->updateState = i % 5 == 0 ? 1 : 0;
    c->strategy = i % 3 == 1 ? 2 : 0;
    c->payType = i % 3 == 2 ? 1 : 0;
    out.append(c);
  }
  return out;
}

// Owns the records and answers the table's questions about them. The layout is chosen once in the
// constructor, so the cells a table reuses stay in one layout for that table's life.
class Items : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  explicit Items(bool editing) : editing(editing) {}
  bool editing;
  ZQList<ZQCollection> items = makeItems();
  int numberOfRowsInSection(ui::TableView*, int) override { return int(items.size()); }
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& p) override {
    // A dequeued cell may have shown another row before, so the record, the layout, the bottom
    // line and, when editing, the selection are set again on every call.
    auto* cell = table->dequeueReusableCell<ZQListenCollectionDetailCell>(kCellId, p);
    cell->setCellDataWithCollection(items[p.row]);
    if (editing) {
      cell->retSetFramesForEditing();
      cell->setSelectedState(p.row % 2 == 0);
    } else {
      cell->retSetFramesForNormal();
    }
    // The same left margin of 10 at which the floor starts its bottom line.
    cell->resetBottomLineWithLeftMargin(10);
    return cell;
  }
};

// The table of the items, showing a screenful of rows at a time.
struct ItemTable {
  // The cell class, data source and delegate have to be in place before reloadData, which makes
  // the table ask for its rows. The table is given the address of a member, so an ItemTable must
  // stay where it was built: a copy or a move would leave the pointers aimed at the old object.
  explicit ItemTable(bool editing) : items(editing) {
    table.setFrame(QRectF(0, 0, kWidth, kVisibleRows * kRowHeight));
    table.setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    table.registerCellClass<ZQListenCollectionDetailCell>(kCellId);
    table.setDataSource(&items);
    table.setDelegate(&items);
    table.reloadData();
  }
  QImage screenFrom(int first) {
    table.setContentOffset(QPointF(0, first * kRowHeight));
    // Runs after the new offset and before the drawing, so that the rows for this position are
    // configured when the picture is taken.
    table.layoutIfNeeded();
    return ui::renderView(&table, kScale, true);
  }
  // Declared before the table and so destroyed after it: the table's data source and delegate
  // outlive the table.
  Items items;
  ui::TableView table;
};

// The table is built once, outside the timed loop, so the times cover scrolling with cells already
// in use and not the set-up.
void scrollRows(benchmark::State& state, bool editing) {
  ItemTable rows(editing);
  for (auto _ : state) {
    for (int first = 0; first < kItems; first += kVisibleRows) benchmark::DoNotOptimize(rows.screenFrom(first));
    // One turn after each full pass, here and in paintRows, so its cost weighs on both sides
    // alike.
    bench::mainLoopTurn();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_ItemRows_Normal(benchmark::State& state) { scrollRows(state, false); }
void BM_ItemRows_Editing(benchmark::State& state) { scrollRows(state, true); }

// The floor: the same rows painted straight into the screen's picture.
class PaintedRows {
 public:
  // Editing moves the cover right to make room for the selection mark, which takes x 10 to 32;
  // everything placed from m_coverX moves along.
  explicit PaintedRows(bool editing) : m_editing(editing), m_coverX(editing ? 44 : 10) {}
  QImage screenFrom(int first) const {
    QImage screen = bench::floorFrame(QSizeF(kWidth, kVisibleRows * kRowHeight), kScale);
    QPainter painter(&screen);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    // From here on coordinates are points: the 375 by 595 point screen is 750 by 1190 pixels.
    painter.scale(kScale, kScale);
    // The second condition ends the last screen early: with first = 98 only r = 0 and 1 are
    // painted, and nothing is read past the list.
    for (int r = 0; r < kVisibleRows && first + r < kItems; ++r) {
      const ZQCollection& c = *m_items[first + r];
      const double y = r * kRowHeight;
      const double typeX = m_coverX + 75;
      painter.fillRect(QRectF(0, y, kWidth, kRowHeight), Qt::white);
      painter.drawImage(QRectF(m_coverX, y + 10, 65, 65), m_cover);
      painter.drawImage(QRectF(typeX, y + 15, 16, 16), c.entityType == 4 ? m_book : m_album);
      if (m_editing) painter.drawImage(QRectF(10, y + 31, 22, 22), r % 2 == 0 ? m_selected : m_unselected);
      painter.setFont(m_titleFont);
      painter.setPen(Qt::black);
      // The title takes its own width up to a limit that leaves room for a mark behind it. In the
      // normal layout typeX is 85 and the limit 375 - 85 - 16 - 38 = 236, so the update icon
      // starts at 345 at the latest and ends at 365.
      const double titleWidth =
          std::min(ui::TextMetrics::shared().advance(c.entityTitle, m_titleFont, 0), kWidth - typeX - 16 - 38);
      painter.drawText(QRectF(typeX + 20, y + 13, titleWidth, 20), Qt::AlignLeft | Qt::AlignVCenter, c.entityTitle);
      // The update icon wins over the tag: row 5 has both updateState 1 and payType 1 and gets
      // only the icon.
      if (c.updateState == 1) {
        painter.drawImage(QRectF(typeX + 24 + titleWidth, y + 11, 20, 20), m_update);
      } else if (isVIP(&c) || isBoutique(&c)) {
        // The VIP or boutique tag after the title.
        const QRectF tag(typeX + 23 + titleWidth, y + 15, 28, 16);
        QPainterPath outline;
        outline.addRoundedRect(tag, 4, 4);
        // VIP is asked first for both colour and text, so a record that passes both tests is
        // painted as VIP.
        painter.fillPath(outline, isVIP(&c) ? QColor(243, 156, 17) : QColor(253, 78, 78));
        painter.setFont(m_tagFont);
        painter.setPen(Qt::white);
        painter.drawText(tag, Qt::AlignCenter, isVIP(&c) ? QStringLiteral("VIP") : QStringLiteral("精品"));
        painter.setFont(m_titleFont);
      }
      painter.setFont(m_smallFont);
      painter.setPen(QColor(135, 135, 135));
      painter.drawText(QRectF(typeX, y + 38, 90, 14), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("播放：%1").arg(formatStringWithNumber(c.hot)));
      painter.drawText(QRectF(m_editing ? typeX + 95 : 185, y + 38, kWidth - 195, 15), Qt::AlignLeft | Qt::AlignVCenter,
                       c.entityType == 4 ? QStringLiteral("主播：%1").arg(c.announcer)
                                         : QStringLiteral("上传：%1").arg(c.author));
      QString desc = c.entityDesc;
      desc.remove(QChar(0x20));
      desc.remove(QChar(0x3000));
      painter.drawText(QRectF(typeX, y + 58, kWidth - typeX - 10, 15), Qt::AlignLeft | Qt::AlignVCenter, desc);
      // Half a point is one pixel at scale 2, the last pixel line of the row.
      painter.fillRect(QRectF(10, y + kRowHeight - 0.5, kWidth - 10, 0.5), QColor(228, 228, 234));
    }
    return screen;
  }

 private:
  const bool m_editing;
  const double m_coverX;
  // A second list from the same function, so both sides work from equal records without sharing
  // them.
  const ZQList<ZQCollection> m_items = makeItems();
  const QFont m_titleFont = ui::TextMetrics::shared().font(17);
  const QFont m_smallFont = ui::TextMetrics::shared().font(12);
  const QFont m_tagFont = ui::TextMetrics::shared().font(10);
  // Pictures and fonts are fetched once, when the object is built, so the timed frames hold only
  // the painting.
  const QImage m_cover = ui::ImageStore::named(QStringLiteral("square_loading")).pixels();
  const QImage m_book = ui::ImageStore::named(QStringLiteral("book_icon")).pixels();
  const QImage m_album = ui::ImageStore::named(QStringLiteral("album_icon")).pixels();
  const QImage m_update = ui::ImageStore::named(QStringLiteral("hear_update_icon")).pixels();
  const QImage m_selected = ui::ImageStore::named(QStringLiteral("download_selected")).pixels();
  const QImage m_unselected = ui::ImageStore::named(QStringLiteral("download_unselected")).pixels();
};

void paintRows(benchmark::State& state, bool editing) {
  const PaintedRows rows(editing);
  for (auto _ : state) {
    for (int first = 0; first < kItems; first += kVisibleRows) benchmark::DoNotOptimize(rows.screenFrom(first));
    bench::mainLoopTurn();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_ItemRows_PainterFloorNormal(benchmark::State& state) { paintRows(state, false); }
void BM_ItemRows_PainterFloorEditing(benchmark::State& state) { paintRows(state, true); }

// Both sides draw the same first screen, in both layouts.
bool sameScreens() {
  bool same = true;
  for (const bool editing : {false, true}) {
    ItemTable ours(editing);
    const QImage a = ours.screenFrom(0), b = PaintedRows(editing).screenFrom(0);
    bench::keepFrame(editing ? "item-rows-editing-ours" : "item-rows-ours", a);
    bench::keepFrame(editing ? "item-rows-editing-floor" : "item-rows-floor", b);
    // The comparison stands left of && so that it runs for the editing layout even when the normal
    // one has already differed.
    same = bench::sameScreen(editing ? "item rows, editing" : "item rows, normal", a, b) && same;
  }
  return same;
}

// The function names are also the keys by which main pairs each benchmark with its floor; rename
// them in both places.
BENCHMARK(BM_ItemRows_Normal)->Unit(benchmark::kMillisecond)->Repetitions(zq::bench::kSteadyRepetitions);
BENCHMARK(BM_ItemRows_PainterFloorNormal)->Unit(benchmark::kMillisecond)->Repetitions(zq::bench::kSteadyRepetitions);
BENCHMARK(BM_ItemRows_Editing)->Unit(benchmark::kMillisecond)->Repetitions(zq::bench::kSteadyRepetitions);
BENCHMARK(BM_ItemRows_PainterFloorEditing)->Unit(benchmark::kMillisecond)->Repetitions(zq::bench::kSteadyRepetitions);

}  // namespace

int main(int argc, char** argv) {
  // Set first, before any view, font or picture is asked for.
  zq::Device::setProfile(zq::DeviceProfile::phone375x667());
  // Qt picks its platform plugin while the application object is constructed, so the variable must
  // be set before that. A value from the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // A mismatch ends the program with status 1 before anything is timed.
  if (!sameScreens()) {
    std::fprintf(stderr, "the floor did not draw the same rows: the ratio would not compare like with like\n");
    return 1;
  }
  return zq::bench::runAndCompare(
      argc, argv,
      {{"item rows, normal / painter", "BM_ItemRows_Normal", "BM_ItemRows_PainterFloorNormal"},
       {"item rows, editing / painter", "BM_ItemRows_Editing", "BM_ItemRows_PainterFloorEditing"}});
}
