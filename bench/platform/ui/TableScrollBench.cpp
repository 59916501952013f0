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

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

using namespace zq::ui;

constexpr int kRowCount = 1000;
constexpr double kRowHeight = 44;
constexpr double kStep = 7.5;

QString rowText(int row) { return QStringLiteral("第 %1 章 · 章节标题 Chapter title").arg(row + 1); }

class Rows : public TableViewDataSource {
 public:
  int numberOfRowsInSection(TableView*, int) override { return kRowCount; }
  TableViewCell* cellForRowAtIndexPath(TableView* tv, const IndexPath& p) override {
    TableViewCell* cell = tv->dequeueReusableCell(QStringLiteral("row"), p);
    cell->textLabel()->setText(rowText(p.row));
    return cell;
  }
};

void BM_TableScrollFrame_Ours(benchmark::State& state) {
  Window window;
  auto* table = new TableView;
  table->setFrame(window.bounds());
  table->registerCellClass(QStringLiteral("row"), [](const QString& id) {
    auto* c = new TableViewCell(TableViewCell::Style::Default, id);
    c->textLabel()->setFont(TextMetrics::shared().font(15));
    return c;
  });
  Rows rows;
  table->setDataSource(&rows);
  window.setRootView(table);
  window.makeKeyAndVisible();
  table->layoutIfNeeded();
  const double maxOffset = kRowCount * kRowHeight - window.bounds().height();
  double y = 0;
  for (auto _ : state) {
    y += kStep;
    if (y > maxOffset) y = 0;
    table->setContentOffset(QPointF(0, y));
    window.layoutIfNeeded();
    benchmark::DoNotOptimize(renderScreen(2, false));
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["cells"] = double(table->findChildren<TableViewCell*>().size());
}
BENCHMARK(BM_TableScrollFrame_Ours)->Unit(benchmark::kMillisecond);

void BM_TableScrollFrame_Floor(benchmark::State& state) {
  const QFont font = TextMetrics::shared().font(15);
  const double height = 667, width = 375;
  const double maxOffset = kRowCount * kRowHeight - height;
  double y = 0;
  for (auto _ : state) {
    y += kStep;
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
    for (int row = int(y / kRowHeight); row < kRowCount && row * kRowHeight < y + height; ++row) {
      const QRectF r(0, row * kRowHeight, width, kRowHeight);
      p.fillRect(r, Qt::white);
      p.setPen(Qt::black);
      p.drawText(r.adjusted(15, 0, -15, 0), Qt::AlignVCenter | Qt::AlignLeft, rowText(row));
      p.fillRect(QRectF(15, r.bottom() - 0.5, width - 15, 0.5), QColor(0xc8, 0xc7, 0xcc));
    }
    p.end();
    benchmark::DoNotOptimize(img);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TableScrollFrame_Floor)->Unit(benchmark::kMillisecond);

}  // namespace
