// The 1,000-row scroll frame of the view layer's table benchmark (offset moves 7.5 pt,
// the table re-tiles, the screen renders at scale 2) with a pull-to-refresh header and a
// load-more footer attached, which hear every offset change, against the same frame
// without them (the floor).
#include "support/ViewBenchMain.h"
#include "support/ChapterTable.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "widgets/ui/status/ZQRefresh.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using namespace zq::ui;

using zq::bench::kChapterRowHeight;
using zq::bench::kChapterRows;

void scrollFrames(benchmark::State& state, bool refresh) {
  Window window;
  zq::bench::ChapterRows rows;
  TableView* table = zq::bench::makeChapterTable(window.bounds(), rows);
  window.setRootView(table);
  window.makeKeyAndVisible();
  table->layoutIfNeeded();
  if (refresh) {
    zq::zq_addLegendHeaderWithRefreshingBlock(table, [] {});
    zq::zq_addGifFooterWithRefreshingBlock(table, [] {});
  }
  // Stops short of the footer's load point, as a list being read does.
  zq::bench::scrollAndRenderFrames(
      state, window, table, kChapterRows * kChapterRowHeight - window.bounds().height() - kChapterRowHeight);
}

void BM_ScrollFrame_WithHeaderAndFooter(benchmark::State& state) { scrollFrames(state, true); }
void BM_ScrollFrame_Bare(benchmark::State& state) { scrollFrames(state, false); }
BENCHMARK(BM_ScrollFrame_WithHeaderAndFooter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollFrame_Bare)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return zq::bench::runViewBenchmarks(
      argc, argv, {{"with header and footer / bare", "BM_ScrollFrame_WithHeaderAndFooter", "BM_ScrollFrame_Bare", zq::bench::kVariants}});
}
