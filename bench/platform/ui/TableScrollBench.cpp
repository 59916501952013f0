// Scrolling a 1,000-row table with reused cells, one headless frame per step: the offset
// moves 7.5 pt, the table re-tiles (cells leave for the pool and come back for new rows)
// and the screen is rendered at scale 2. The floor paints the same visible rows (white
// background, title, hairline separator) directly with QPainter. Frames per second are
// the items per second of each benchmark.
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "support/ChapterTable.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

using namespace zq::ui;

using zq::bench::kChapterRowHeight;
using zq::bench::kChapterRows;
using zq::bench::kScrollStep;

void BM_TableScrollFrame_Ours(benchmark::State& state) {
  Window window;
  zq::bench::ChapterRows rows;
  TableView* table = zq::bench::makeChapterTable(window.bounds(), rows);
  window.setRootView(table);
  window.makeKeyAndVisible();
  table->layoutIfNeeded();
  zq::bench::scrollAndRenderFrames(state, window, table,
                                   kChapterRows * kChapterRowHeight - window.bounds().height());
  state.counters["cells"] = double(table->findChildren<TableViewCell*>().size());
}
BENCHMARK(BM_TableScrollFrame_Ours)->Unit(benchmark::kMillisecond);

void BM_TableScrollFrame_Floor(benchmark::State& state) {
  const QFont font = TextMetrics::shared().font(15);
  const double height = 667, width = 375;
  const double maxOffset = kChapterRows * kChapterRowHeight - height;
  double y = 0;
  for (auto _ : state) {
    y += kScrollStep;
    if (y > maxOffset) y = 0;
    QImage img(int(width * 2), int(height * 2), QImage::Format_ARGB32_Premultiplied);
    img.setDotsPerMeterX(2835);
    img.setDotsPerMeterY(2835);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(2, 2);
    p.fillRect(QRectF(0, 0, width, height), Qt::white);
    p.setFont(font);
    p.translate(0, -y);
    for (int row = int(y / kChapterRowHeight); row < kChapterRows && row * kChapterRowHeight < y + height; ++row) {
      const QRectF r(0, row * kChapterRowHeight, width, kChapterRowHeight);
      p.fillRect(r, Qt::white);
      p.setPen(Qt::black);
      p.drawText(r.adjusted(15, 0, -15, 0), Qt::AlignVCenter | Qt::AlignLeft, zq::bench::chapterRowText(row));
      p.fillRect(QRectF(15, r.bottom() - 0.5, width - 15, 0.5), QColor(0xc8, 0xc7, 0xcc));
    }
    p.end();
    benchmark::DoNotOptimize(img);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TableScrollFrame_Floor)->Unit(benchmark::kMillisecond);

}  // namespace
