// Scrolling a collection page's 100 items, a screenful (7 rows of 85 pt at 375 pt) at a
// time: the table configures its reused item rows from their records, runs the normal or
// the editing layout pass and draws them through the view layer; against the same
// titles, texts, icons, covers and lines drawn straight into an image with QPainter.
#include "support/ViewBenchMain.h"
#include "base/FormatNumber.h"
#include "models/ZQCollection.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/ZQListenCollectionDetailCell.h"

#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

using namespace zq;

// An iteration takes 15 screens to cover these: 14 full ones of 7 rows, then a last one starting
// at row 98.
constexpr int kItems = 100;
constexpr int kVisibleRows = 7;
constexpr double kRowHeight = 85, kWidth = 375, kScale = 2;
const QString kCellId = QStringLiteral("ZQListenCollectionDetailCell");

// Called by both sides, so they show identical records. The remainders mix the cases on a screen:
// indexes 3, 7, 11 and so on get type 2 and the others type 4, while every fifth item from 0 on
// carries update state 1.
ZQList<ZQCollection> makeItems() {
  ZQList<ZQCollection> out;
  for (int i = 0; i < kItems; ++i) {
    auto c = std::make_shared<ZQCollection>();
    c->entityType = i % 4 == 3 ? 2 : 4;
    c->entityId = 1000 + i;
    c->entityTitle = QStringLiteral("第%1本 雾港来信").arg(i + 1);
    // Holds one ASCII space and one ideographic space, so the stripping in paintRows has both to
    // remove.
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

// Owns the records for the table's whole life. The mode is fixed at construction, so a cell reused
// within one table is always laid out for the same mode.
class Items : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  explicit Items(bool editing) : editing(editing) {}
  bool editing;
  ZQList<ZQCollection> items = makeItems();
  int numberOfRowsInSection(ui::TableView*, int) override { return int(items.size()); }
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& p) override {
    auto* cell = table->dequeueReusableCell<ZQListenCollectionDetailCell>(kCellId, p);
    // A reused cell may come from another row, so the record, the frames and the bottom line are
    // set again on each request.
    cell->setCellDataWithCollection(items[p.row]);
    if (editing) {
      cell->retSetFramesForEditing();
      cell->setSelectedState(p.row % 2 == 0);
    } else {
      cell->retSetFramesForNormal();
    }
    cell->resetBottomLineWithLeftMargin(10);
    return cell;
  }
};

void scrollRows(benchmark::State& state, bool editing) {
  // Declared before the table, which is given its address twice, so it is destroyed after the
  // table.
  Items items(editing);
  ui::TableView table;
  table.setFrame(QRectF(0, 0, kWidth, kVisibleRows * kRowHeight));
  table.setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  // Must come before the reload, since the data source dequeues cells under this identifier.
  table.registerCellClass<ZQListenCollectionDetailCell>(kCellId);
  table.setDataSource(&items);
  table.setDelegate(&items);
  table.reloadData();
  for (auto _ : state) {
    // Moves a whole screen per step, rows 0 to 6 and then 7 to 13, so new rows have to be
    // configured instead of staying in place.
    for (int first = 0; first < kItems; first += kVisibleRows) {
      table.setContentOffset(QPointF(0, first * kRowHeight));
      table.layoutIfNeeded();
      benchmark::DoNotOptimize(ui::renderView(&table, kScale, true));
    }
  }
  // Counts items, not screens: 100 per iteration on both sides, which keeps their item rates
  // comparable.
  state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_ItemRows_Normal(benchmark::State& state) { scrollRows(state, false); }
void BM_ItemRows_Editing(benchmark::State& state) { scrollRows(state, true); }

// Fonts and images are looked up once before the timed loop, which leaves only per-screen work
// inside it: the image, the text measuring and formatting, and the drawing.
void paintRows(benchmark::State& state, bool editing) {
  const ZQList<ZQCollection> items = makeItems();
  const QFont titleFont = ui::TextMetrics::shared().font(17);
  const QFont smallFont = ui::TextMetrics::shared().font(12);
  const QImage cover = ui::ImageStore::named(QStringLiteral("square_loading")).pixels();
  const QImage book = ui::ImageStore::named(QStringLiteral("book_icon")).pixels();
  const QImage album = ui::ImageStore::named(QStringLiteral("album_icon")).pixels();
  const QImage update = ui::ImageStore::named(QStringLiteral("hear_update_icon")).pixels();
  const QImage selected = ui::ImageStore::named(QStringLiteral("download_selected")).pixels();
  const QImage unselected = ui::ImageStore::named(QStringLiteral("download_unselected")).pixels();
  // Editing moves the content 34 pt right, making room for the 22 pt selection mark drawn at x 10.
  const double coverX = editing ? 44 : 10;
  for (auto _ : state) {
    for (int first = 0; first < kItems; first += kVisibleRows) {
      // A new image per screen, 750 by 1190 pixels. QImage leaves its pixels uninitialised, so
      // each row starts with a white fill.
      QImage screen(int(kWidth * kScale), int(kVisibleRows * kRowHeight * kScale), QImage::Format_ARGB32_Premultiplied);
      QPainter painter(&screen);
      painter.setRenderHint(QPainter::Antialiasing);
      // From here on coordinates are in points; a row of 85 pt covers 170 pixels.
      painter.scale(kScale, kScale);
      // The second condition ends the last screen after rows 98 and 99, before the index passes
      // the list.
      for (int r = 0; r < kVisibleRows && first + r < kItems; ++r) {
        const ZQCollection& c = *items[first + r];
        const double y = r * kRowHeight;
        const double typeX = coverX + 75;
        painter.fillRect(QRectF(0, y, kWidth, kRowHeight), Qt::white);
        painter.drawImage(QRectF(coverX, y + 10, 65, 65), cover);
        painter.drawImage(QRectF(typeX, y + 15, 16, 16), c.entityType == 4 ? book : album);
        if (editing) painter.drawImage(QRectF(10, y + 31, 22, 22), r % 2 == 0 ? selected : unselected);
        painter.setFont(titleFont);
        painter.setPen(Qt::black);
        // The title keeps its natural width up to a cap of 236 pt in normal mode (375 - 85 - 16 -
        // 38) or 202 pt in editing. At the cap, the update icon after it ends at x 365 in both
        // modes.
        const double titleWidth = std::min(ui::TextMetrics::shared().advance(c.entityTitle, titleFont, 0),
                                           kWidth - typeX - 16 - 38);
        painter.drawText(QRectF(typeX + 20, y + 13, titleWidth, 20), Qt::AlignLeft | Qt::AlignVCenter, c.entityTitle);
        if (c.updateState == 1) painter.drawImage(QRectF(typeX + 24 + titleWidth, y + 11, 20, 20), update);
        painter.setFont(smallFont);
        painter.setPen(QColor(135, 135, 135));
        painter.drawText(QRectF(typeX, y + 38, 90, 14), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("播放：%1").arg(formatStringWithNumber(c.hot)));
        painter.drawText(QRectF(editing ? typeX + 95 : 185, y + 38, kWidth - 195, 15), Qt::AlignLeft | Qt::AlignVCenter,
                         c.entityType == 4 ? QStringLiteral("主播：%1").arg(c.announcer)
                                           : QStringLiteral("上传：%1").arg(c.author));
        // A copy, because remove() edits in place and the records are const and drawn again in the
        // next iteration.
        QString desc = c.entityDesc;
        desc.remove(QChar(0x20));
        desc.remove(QChar(0x3000));
        painter.drawText(QRectF(typeX, y + 58, kWidth - typeX - 10, 15), Qt::AlignLeft | Qt::AlignVCenter, desc);
        // Half a point is one pixel at scale 2. The 10 pt inset is the margin the table's cells
        // are given.
        painter.fillRect(QRectF(10, y + kRowHeight - 0.5, kWidth - 10, 0.5), QColor(228, 228, 234));
      }
      // Ends painting before the pixels are handed over; constBits() reads them without a deep
      // copy.
      painter.end();
      benchmark::DoNotOptimize(screen.constBits());
    }
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_ItemRows_PainterFloorNormal(benchmark::State& state) { paintRows(state, false); }
void BM_ItemRows_PainterFloorEditing(benchmark::State& state) { paintRows(state, true); }

// The function names become the benchmark names, and the pairs in main refer to them as strings,
// so a rename has to be made in both places.
BENCHMARK(BM_ItemRows_Normal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemRows_PainterFloorNormal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemRows_Editing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemRows_PainterFloorEditing)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Set before any benchmark builds a view; the profile's width of 375 agrees with kWidth.
  zq::Device::setProfile(zq::DeviceProfile::phone375x667());
  return zq::bench::runViewBenchmarks(
      argc, argv,
      {{"item rows, normal / painter", "BM_ItemRows_Normal", "BM_ItemRows_PainterFloorNormal"},
       {"item rows, editing / painter", "BM_ItemRows_Editing", "BM_ItemRows_PainterFloorEditing"}});
}
