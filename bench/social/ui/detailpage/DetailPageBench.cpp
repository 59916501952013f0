// Scrolling a collection page of 100 items down to the end and back, 40 points a step: on
// every step the page moves its back button and title bar, stretches its head, configures
// the rows that come into view and the whole page is drawn; against as many frames of the
// same rows, band and title bar drawn straight into an image with QPainter.
#include "support/ViewBenchMain.h"
#include "base/FormatNumber.h"
#include "models/ZQCollection.h"
#include "models/ZQListenCollection.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/ZQListenCollectionDetailVC.h"

#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

using namespace zq;

constexpr int kItems = 100;
// Lengths are in points, and kScale turns them into pixels. The title bar's height is not among
// them: the floor has its own constant of 64.
constexpr double kStep = 40, kRowHeight = 85, kHead = 174, kBar = 59, kScale = 2;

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

// Goes down from 0 and then back from maxOffset, in steps of 40. The two ways can hit different
// offsets: for 100 the list is 0, 40, 80, 100, 60, 20.
QList<double> offsets(double maxOffset) {
  QList<double> out;
  for (double y = 0; y <= maxOffset; y += kStep) out.append(y);
  for (double y = maxOffset; y >= 0; y -= kStep) out.append(y);
  return out;
}

// Must match the heights the page gives its head, bar, gap and rows, because the scroll range of
// both benchmarks is derived from it: 8743 points for 100 rows.
double contentHeight() { return kHead + kBar + 10 + kItems * kRowHeight; }

// Everything up to the loop is set-up and is not timed: the page is built, gets its frame, and is
// filled through its model before the table loads and lays out its rows.
void BM_DetailPage_Scroll(benchmark::State& state) {
  auto record = std::make_shared<ZQListenCollection>();
  record->folderId = 1;
  record->collectionName = QStringLiteral("雾港书单");
  auto* page = new ZQListenCollectionDetailVC(record);
  page->setDetailViewType(0);
  ui::View* root = page->view();
  root->setFrame(QRectF(0, 0, Device::profile().width, Device::profile().height));
  page->model().collectionItems = makeItems();
  page->model().setupFlagsArray();
  page->model().viewShowType = ZQListenCollectionDetailVCModel::ShowItems;
  // Taken from the page, like root, and not deleted here; both are used only before the page is
  // deleted.
  ui::TableView* table = page->contentTV();
  table->reloadData();
  table->layoutIfNeeded();
  // The last offset is the one at which the content's end meets the table's bottom edge, so the
  // table's frame must be final by now.
  const QList<double> steps = offsets(contentHeight() - table->frame().height());
  for (auto _ : state) {
    for (double y : steps) {
      table->setContentOffset(QPointF(0, y));
      // Lays out the rows for the new offset before the picture is taken, so their configuration
      // is part of the time of each step.
      table->layoutIfNeeded();
      benchmark::DoNotOptimize(ui::renderView(root, kScale, true));
    }
  }
  state.SetItemsProcessed(state.iterations() * steps.size());
  // The page is owned by this function and has to outlive the loop, which draws its view on every
  // step.
  delete page;
}

// Fonts, pictures, records and the offsets are prepared before the loop, so a timed frame consists
// of making the image and painting into it.
void BM_DetailPage_PainterFloor(benchmark::State& state) {
  const ZQList<ZQCollection> items = makeItems();
  const double width = Device::profile().width, height = Device::profile().height;
  const double top = 64, listHeight = height - top;
  const QFont titleFont = ui::TextMetrics::shared().font(17);
  const QFont smallFont = ui::TextMetrics::shared().font(12);
  const QFont headFont = ui::TextMetrics::shared().font(17, true);
  const QImage cover = ui::ImageStore::named(QStringLiteral("square_loading")).pixels();
  const QImage band = ui::ImageStore::named(QStringLiteral("head_view_background")).pixels();
  const QImage back = ui::ImageStore::named(QStringLiteral("back_icon")).pixels();
  const QList<double> steps = offsets(contentHeight() - listHeight);
  for (auto _ : state) {
    for (double offset : steps) {
      // A new QImage starts with undefined pixels; the grey fill over the whole screen below gives
      // every pixel a value before the rest is painted.
      QImage screen(int(width * kScale), int(height * kScale), QImage::Format_ARGB32_Premultiplied);
      QPainter painter(&screen);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.scale(kScale, kScale);
      painter.fillRect(QRectF(0, 0, width, height), QColor(238, 238, 238));
      painter.save();
      // Shifts to content coordinates: at offset 40 the head's top edge lands at 64 - 40 = 24 on
      // the screen.
      painter.translate(0, top - offset);
      // For offsets from 0 up this is the plain head, 174 high. A negative offset would stretch it
      // upwards: -30 gives a top of -30 and a height of 204.
      painter.drawImage(QRectF(0, std::min(0.0, offset), width, kHead - std::min(0.0, offset)), band);
      painter.setFont(headFont);
      painter.setPen(Qt::white);
      painter.drawText(QRectF(20, 82, width - 70, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("雾港书单"));
      painter.fillRect(QRectF(0, kHead, width, kBar), Qt::white);
      // Skips the rows that have scrolled out. At offset 1000 it gives int(757 / 85) = 8, and row
      // 8 covers 923 to 1008; the max keeps the index from going negative near the top.
      const int first = std::max(0, int((offset - kHead - kBar - 10) / kRowHeight));
      for (int r = first; r < kItems; ++r) {
        const double y = kHead + kBar + 10 + r * kRowHeight;
        // Rows are in ascending order, so the first one below the list ends the loop.
        if (y > offset + listHeight) break;
        const ZQCollection& c = *items[r];
        painter.fillRect(QRectF(0, y, width, kRowHeight), Qt::white);
        painter.drawImage(QRectF(10, y + 10, 65, 65), cover);
        painter.setFont(titleFont);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(105, y + 13, width - 150, 20), Qt::AlignLeft | Qt::AlignVCenter, c.entityTitle);
        painter.setFont(smallFont);
        painter.setPen(QColor(135, 135, 135));
        painter.drawText(QRectF(85, y + 38, 90, 14), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("播放：%1").arg(formatStringWithNumber(c.hot)));
        painter.drawText(QRectF(85, y + 58, width - 95, 15), Qt::AlignLeft | Qt::AlignVCenter, c.entityDesc);
        painter.fillRect(QRectF(85, y + kRowHeight - 0.5, width - 85, 0.5), QColor(228, 228, 234));
      }
      // Back to screen coordinates: the back button and title bar stay in place while the list
      // scrolls.
      painter.restore();
      const double alpha = std::min(0.7, (kHead - offset) / kHead * 0.7);
      // Either the faded back button or the opaque title bar is painted, never both. The bar comes
      // after the rows and covers those that reach above the list.
      if (offset < 10) {
        painter.setOpacity(std::max(0.0, alpha));
        painter.fillRect(QRectF(14, 30, 42, 32), Qt::black);
        painter.drawImage(QRectF(14, 30, 42, 32), back);
        painter.setOpacity(1);
      } else {
        painter.fillRect(QRectF(0, 0, width, top), QColor(0x1b, 0xbc, 0x9b));
        painter.setFont(headFont);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(60, 20, width - 120, 44), Qt::AlignCenter, QStringLiteral("听单详情"));
      }
      // Ends the painting before the pixels are handed over, so the finished frame is what counts
      // as used.
      painter.end();
      benchmark::DoNotOptimize(screen.constBits());
    }
  }
  // The rate is in frames, the same unit as in the page's benchmark.
  state.SetItemsProcessed(state.iterations() * steps.size());
}

BENCHMARK(BM_DetailPage_Scroll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetailPage_PainterFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Set before the benchmarks start, since both read the screen's width and height from the
  // profile.
  zq::Device::setProfile(zq::DeviceProfile::phone375x667());
  return zq::bench::runViewBenchmarks(
      argc, argv, {{"detail page scroll / painter", "BM_DetailPage_Scroll", "BM_DetailPage_PainterFloor"}});
}
