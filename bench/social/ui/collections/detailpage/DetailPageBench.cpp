// Scrolling a collection page of 100 items down to the end and back, 40 points a step: on
// every step the page moves its back button and title bar, stretches its head, configures
// the rows that come into view and the whole page is drawn; against as many frames of the
// same rows, band and title bar drawn straight into an image with QPainter. Both sides
// first draw the same frames.
#include "support/FloorFrame.h"
#include "support/FrameDump.h"
#include "support/RatioReporter.h"
#include "support/SameScreen.h"
#include "support/ViewBenchMain.h"
#include "base/FormatNumber.h"
#include "models/ZQCollection.h"
#include "models/ZQListenCollection.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/collections/ZQListenCollectionDetailVC.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <memory>
#include <benchmark/benchmark.h>

namespace {

using namespace zq;

constexpr int kItems = 100;
// All in points but kScale. The list's content is the head (174), the action bar (59), a gap of 10
// and the rows; contentHeight gives 174 + 59 + 10 + 100 * 85 = 8743.
constexpr double kStep = 40, kRowHeight = 85, kHead = 174, kBar = 59, kScale = 2;

// author is not set, so the rows with entityType 2 show their label with no name behind it. No
// update, strategy or pay fields are set either, and the floor paints no mark after the titles.
ZQList<ZQCollection> makeItems() {
  ZQList<ZQCollection> out;
  for (int i = 0; i < kItems; ++i) {
    auto c = std::make_shared<ZQCollection>();
    c->entityType = i % 4 == 3 ? 2 : 4;
    c->entityId = 1000 + i;
    c->collectId = 5000 + i;
    c->entityTitle = QStringLiteral("第%1本 雾港来信").arg(i + 1);
    c->entityDesc = QStringLiteral("雾里的钟声一夜未停");
    c->announcer = QStringLiteral("南风");
    c->hot = 12345 + i * 101;
    out.append(c);
  }
  return out;
}

// The way back starts at maxOffset itself, which need not be a multiple of the step. For 8140 the
// way down gives 0 to 8120 and the way back 8140 to 20, 204 offsets each. A negative maxOffset
// gives an empty list.
QList<double> offsets(double maxOffset) {
  QList<double> out;
  for (double y = 0; y <= maxOffset; y += kStep) out.append(y);
  for (double y = maxOffset; y >= 0; y -= kStep) out.append(y);
  return out;
}

double contentHeight() { return kHead + kBar + 10 + kItems * kRowHeight; }

// The page with the items, on a screen of its own.
class OurPage {
 public:
  OurPage() {
    auto record = std::make_shared<ZQListenCollection>();
    record->folderId = 1;
    record->collectionName = QStringLiteral("雾港书单");
    m_page = std::make_unique<ZQListenCollectionDetailVC>(record);
    m_page->setDetailViewType(0);
    m_root = m_page->view();
    m_root->setFrame(QRectF(0, 0, Device::profile().width, Device::profile().height));
    // The items go straight into the model. They, the flags and the view type are all set before
    // reloadData, so that the table's first layout already works with the finished model.
    m_page->model().collectionItems = makeItems();
    m_page->model().setupFlagsArray();
    m_page->model().viewShowType = ZQListenCollectionDetailVCModel::ShowItems;
    m_table = m_page->contentTV();
    m_table->reloadData();
    m_table->layoutIfNeeded();
  }
  // Uses the height the table really has, while the floor computes its own from the screen;
  // sameFrames compares the two lists and so also checks that these heights agree.
  QList<double> steps() const { return offsets(contentHeight() - m_table->frame().height()); }
  QImage frameAt(double y) {
    m_table->setContentOffset(QPointF(0, y));
    m_table->layoutIfNeeded();
    // Draws the root view and not just the table, so that the back button and the title bar are in
    // the picture.
    return ui::renderView(m_root, kScale, true);
  }

 private:
  std::unique_ptr<ZQListenCollectionDetailVC> m_page;
  // Plain pointers obtained from m_page and not deleted here; they are for use only while m_page
  // lives.
  ui::View* m_root = nullptr;
  ui::TableView* m_table = nullptr;
};

void BM_DetailPage_Scroll(benchmark::State& state) {
  OurPage page;
  const QList<double> steps = page.steps();
  for (auto _ : state)
    for (double y : steps) benchmark::DoNotOptimize(page.frameAt(y));
  // Counts frames, not list items: one iteration is a whole trip down and back.
  state.SetItemsProcessed(state.iterations() * steps.size());
}

// The floor: the same page painted straight into the screen's picture.
class PaintedPage {
 public:
  QList<double> steps() const { return offsets(contentHeight() - (m_height - kTop)); }
  // Paints from back to front: head, rows, action bar, then the back button or title bar. The
  // order matters, because rows are not clipped to the list and the later layers cover what
  // reaches above it.
  QImage frameAt(double offset) const {
    QImage screen = bench::floorFrame(QSizeF(m_width, m_height), kScale, QColor(238, 238, 238));
    QPainter painter(&screen);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.scale(kScale, kScale);
    const double listHeight = m_height - kTop;
    painter.save();
    // Inside this save, y is a position in the list's content: the point at offset lands at 64 on
    // the screen, just below the title bar.
    painter.translate(0, kTop - offset);
    // The head: its backdrop and band reach up under the bar, veiled by a dark blur of
    // what is under the veil, with the list's name, the owner's picture and marks.
    const QRectF above(0, kHead - 1000, m_width, 1000);
    painter.fillRect(above, QColor(71, 71, 71));
    painter.save();
    painter.setClipRect(QRectF(0, kHead - m_width, m_width, m_width));
    painter.drawImage(QRectF(0, kHead - m_width, m_width, m_width), m_band);
    painter.restore();
    {
      // Turns the head's backdrop into screen pixels and cuts it to the picture. At offset 0 its
      // bottom is at (174 + 64) * 2 = 476, so the area is 476 pixels high; from offset 238 on it
      // is empty and the blur is skipped.
      const QRect area = painter.transform().mapRect(above).toAlignedRect().intersected(screen.rect());
      if (!area.isEmpty()) {
        // Copies what has been painted so far, so the backdrop and band must come before this and
        // the head's text and pictures after it, or they would be blurred too.
        QImage behind = screen.copy(area);
        ui::blurImage(behind, int(std::ceil(20 * kScale / 2)));
        painter.save();
        // The area is already in pixels, so the scale and shift must not be applied a second time.
        painter.resetTransform();
        // Applies to both the blurred copy and the dark fill, which with its own alpha of 190 ends
        // up at about 0.3.
        painter.setOpacity(0.4);
        painter.drawImage(area.topLeft(), behind);
        painter.fillRect(area, QColor(0x1c, 0x1c, 0x1c, 190));
        painter.restore();
      }
    }
    painter.setFont(m_headFont);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(15, 82, m_width - 70, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("雾港书单"));
    m_amend.draw(painter, QRectF(m_width - 37.5, 65.5, 25, 25));  // the name's edit button
    painter.drawImage(QRectF(15, 118, 36, 36), m_avatar);
    painter.drawImage(QRectF(39, 142, 14, 14), m_vMark);
    painter.drawImage(QRectF(61, 122, 14, 14), m_memberMark);
    // The first row that can still be seen, held at 0 while the head is in view. At offset 2000 it
    // is int(1757 / 85) = 20, which starts at 1943 and is partly scrolled out.
    const int first = std::max(0, int((offset - kHead - kBar - 10) / kRowHeight));
    for (int r = first; r < kItems; ++r) {
      const double y = kHead + kBar + 10 + r * kRowHeight;
      // Stops at the first row starting below the list. With a list height of 603 and offset 2000
      // the limit is 2603, so row 27 at 2538 is the last one painted.
      if (y > offset + listHeight) break;
      const ZQCollection& c = *m_items[r];
      painter.fillRect(QRectF(0, y, m_width, kRowHeight), Qt::white);
      painter.drawImage(QRectF(10, y + 10, 65, 65), m_cover);
      painter.drawImage(QRectF(85, y + 15, 16, 16), c.entityType == 4 ? m_book : m_album);
      painter.setFont(m_titleFont);
      painter.setPen(Qt::black);
      painter.drawText(QRectF(105, y + 13, m_width - 150, 20), Qt::AlignLeft | Qt::AlignVCenter, c.entityTitle);
      painter.setFont(m_smallFont);
      painter.setPen(QColor(135, 135, 135));
      painter.drawText(QRectF(85, y + 38, 90, 14), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("播放：%1").arg(formatStringWithNumber(c.hot)));
      painter.drawText(QRectF(185, y + 38, m_width - 195, 15), Qt::AlignLeft | Qt::AlignVCenter,
                       c.entityType == 4 ? QStringLiteral("主播：%1").arg(c.announcer)
                                         : QStringLiteral("上传：%1").arg(c.author));
      painter.drawText(QRectF(85, y + 58, m_width - 95, 15), Qt::AlignLeft | Qt::AlignVCenter, c.entityDesc);
      painter.fillRect(QRectF(85, y + kRowHeight - 0.5, m_width - 85, 0.5), QColor(228, 228, 234));
    }
    // The action bar (edit, share and comment, with separators and its bottom line), held
    // under the title bar once the list scrolls past it; each button's picture and title
    // sit by its insets, 2 points right and 1 left of the third's middle.
    const double barY = std::max(kHead, offset);
    painter.fillRect(QRectF(0, barY, m_width, kBar), Qt::white);
    const double third = m_width / 3;
    const QString titles[] = {QStringLiteral("编辑"), QStringLiteral("分享"), QStringLiteral("评论")};
    painter.setFont(m_smallFont);
    painter.setPen(QColor(102, 102, 102));
    for (int i = 0; i < 3; ++i) {
      painter.drawImage(QRectF(i * third + third / 2 - 8, barY + 9.5, 20, 20), m_actions[i]);
      painter.drawText(QRectF(i * third + third / 2 - 13, barY + 37.3125, 24, 17.375), Qt::AlignCenter, titles[i]);
    }
    for (int i = 1; i < 3; ++i) painter.fillRect(QRectF(i * third, barY + 10, 0.5, 39), QColor(208, 208, 208));
    painter.fillRect(QRectF(0, barY + 58, m_width, 1), QColor(228, 228, 234));
    painter.restore();
    // Fades from 0.7 at offset 0 towards 0 at 174, and the cap keeps a negative offset at 0.7. It
    // is used only below offset 10, which among the scroll steps is the first frame alone.
    const double alpha = std::min(0.7, (kHead - offset) / kHead * 0.7);
    if (offset < 10) {
      painter.setOpacity(std::max(0.0, alpha));
      QPainterPath back;
      back.addRoundedRect(QRectF(14, 30, 42, 32), 4, 4);
      painter.fillPath(back, Qt::black);
      painter.drawImage(QRectF(14, 30, 42, 32), m_back);
      painter.setOpacity(1);
    } else {
      // Opaque and painted last, so it hides the rows that reach up past the list: at offset 2000
      // row 20 starts at 7 on the screen.
      painter.fillRect(QRectF(0, 0, m_width, kTop), QColor(0x1b, 0xbc, 0x9b));
      painter.setFont(m_headFont);
      painter.setPen(Qt::white);
      painter.drawText(QRectF(60, 20, m_width - 120, 44), Qt::AlignCenter, QStringLiteral("听单详情"));
    }
    return screen;
  }

 private:
  static constexpr double kTop = 64;
  const ZQList<ZQCollection> m_items = makeItems();
  // Read when the object is built, so the device profile must be set before that.
  const double m_width = Device::profile().width, m_height = Device::profile().height;
  const QFont m_titleFont = ui::TextMetrics::shared().font(17);
  const QFont m_smallFont = ui::TextMetrics::shared().font(12);
  const QFont m_headFont = ui::TextMetrics::shared().font(17, true);
  const QImage m_cover = ui::ImageStore::named(QStringLiteral("square_loading")).pixels();
  const QImage m_book = ui::ImageStore::named(QStringLiteral("book_icon")).pixels();
  const QImage m_album = ui::ImageStore::named(QStringLiteral("album_icon")).pixels();
  const QImage m_band = ui::ImageStore::named(QStringLiteral("head_view_background")).pixels();
  const QImage m_back = ui::ImageStore::named(QStringLiteral("back_icon")).pixels();
  const ui::Image m_amend = ui::ImageStore::named(QStringLiteral("amend"));
  const QImage m_avatar = ui::ImageStore::named(QStringLiteral("default_head")).pixels();
  const QImage m_vMark = ui::ImageStore::named(QStringLiteral("hear_v_icon")).pixels();
  const QImage m_memberMark = ui::ImageStore::named(QStringLiteral("hear_member_icon")).pixels();
  // In the order of the titles in frameAt, since one index picks both.
  const QImage m_actions[3] = {ui::ImageStore::named(QStringLiteral("hear_compile_icon")).pixels(),
                               ui::ImageStore::named(QStringLiteral("hear_list_icon_share")).pixels(),
                               ui::ImageStore::named(QStringLiteral("hear_comment_icon")).pixels()};
};

void BM_DetailPage_PainterFloor(benchmark::State& state) {
  const PaintedPage page;
  const QList<double> steps = page.steps();
  for (auto _ : state)
    for (double offset : steps) benchmark::DoNotOptimize(page.frameAt(offset));
  state.SetItemsProcessed(state.iterations() * steps.size());
}

// Both sides draw the same frames: at the top, with the band pushed up and in the rows.
bool sameFrames() {
  OurPage ours;
  const PaintedPage floor;
  // Checked first: the frames would not pair up if the two sides scrolled through different
  // offsets.
  if (ours.steps() != floor.steps()) {
    std::printf("the two sides scroll through different steps\n");
    return false;
  }
  bool same = true;
  // Offset 0 shows the back button over the full head, 120 the title bar with part of the head
  // still below it, and 2000 only rows under the held action bar.
  for (const double y : {0.0, 120.0, 2000.0}) {
    const QImage a = ours.frameAt(y), b = floor.frameAt(y);
    const QByteArray name = QByteArray("detail-page-") + QByteArray::number(int(y));
    bench::keepFrame(QByteArray(name + "-ours").constData(), a);
    bench::keepFrame(QByteArray(name + "-floor").constData(), b);
    // The call comes before && so that all three positions are compared even after one has
    // differed.
    same = bench::sameScreen(name.constData(), a, b) && same;
  }
  return same;
}

BENCHMARK(BM_DetailPage_Scroll)->Unit(benchmark::kMillisecond)->Repetitions(zq::bench::kSteadyRepetitions);
BENCHMARK(BM_DetailPage_PainterFloor)->Unit(benchmark::kMillisecond)->Repetitions(zq::bench::kSteadyRepetitions);

}  // namespace

int main(int argc, char** argv) {
  // The page's frame and the floor's size both come from this profile, so it is set before either
  // is built.
  zq::Device::setProfile(zq::DeviceProfile::phone375x667());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!sameFrames()) {
    std::fprintf(stderr, "the floor did not draw the same page: the ratio would not compare like with like\n");
    // Leaves before the benchmarks run, so no ratio is printed for frames that differ.
    return 1;
  }
  return zq::bench::runAndCompare(argc, argv,
                                  {{"detail page scroll / painter", "BM_DetailPage_Scroll", "BM_DetailPage_PainterFloor"}});
}
