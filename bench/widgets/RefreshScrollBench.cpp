// The 1,000-row scroll frame of the view layer's table benchmark (offset moves 7.5 pt,
// the table re-tiles, the screen renders at scale 2) with a pull-to-refresh header and a
// load-more footer attached, which hear every offset change, against the same frame
// without them (the floor).
#include "support/RatioReporter.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "widgets/ui/status/ZQRefresh.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using namespace zq::ui;

constexpr int kRowCount = 1000;
constexpr double kRowHeight = 44;
constexpr double kStep = 7.5;

class Rows : public TableViewDataSource {
 public:
  int numberOfRowsInSection(TableView*, int) override { return kRowCount; }
  TableViewCell* cellForRowAtIndexPath(TableView* tv, const IndexPath& p) override {
    TableViewCell* cell = tv->dequeueReusableCell(QStringLiteral("row"), p);
    cell->textLabel()->setText(QStringLiteral("第 %1 章 · 章节标题 Chapter title").arg(p.row + 1));
    return cell;
  }
};

void scrollFrames(benchmark::State& state, bool refresh) {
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
  if (refresh) {
    zq::zq_addLegendHeaderWithRefreshingBlock(table, [] {});
    zq::zq_addGifFooterWithRefreshingBlock(table, [] {});
  }
  // Stops short of the footer's load point, as a list being read does.
  const double maxOffset = kRowCount * kRowHeight - window.bounds().height() - kRowHeight;
  double y = 0;
  for (auto _ : state) {
    y += kStep;
    if (y > maxOffset) y = 0;
    table->setContentOffset(QPointF(0, y));
    window.layoutIfNeeded();
    benchmark::DoNotOptimize(renderScreen(2, false));
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ScrollFrame_WithHeaderAndFooter(benchmark::State& state) { scrollFrames(state, true); }
void BM_ScrollFrame_Bare(benchmark::State& state) { scrollFrames(state, false); }
BENCHMARK(BM_ScrollFrame_WithHeaderAndFooter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollFrame_Bare)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double ours = reporter.time("BM_ScrollFrame_WithHeaderAndFooter");
  const double floor = reporter.time("BM_ScrollFrame_Bare");
  if (ours > 0 && floor > 0) std::printf("with header and footer / bare: %.3f\n", ours / floor);
  benchmark::Shutdown();
  return 0;
}
