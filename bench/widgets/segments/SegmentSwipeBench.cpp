// A page swipe under the search results' six-title scrolling segment view: every
// did-scroll of the pages feeds the bar's progress method (line, colour blending and
// title scale on) and the screen renders at scale 2, against the same frames with the
// bar on screen but untouched (the floor).
#include "support/ViewBenchMain.h"
#include "platform/ui/Render.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "widgets/ui/segments/ZQScrollSegmentView.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace {

using namespace zq::ui;

constexpr int kPages = 6;
constexpr double kStep = 7.5;  // points the finger moves between two frames

class Pages : public ScrollViewDelegate {
 public:
  Pages(zq::ZQScrollSegmentView* bar, bool follow) : m_bar(bar), m_follow(follow) {}
  void scrollViewDidScroll(ScrollView* sv) override {
    if (!m_follow) return;
    const double width = sv->frame().width();
    const double position = sv->contentOffset().x() / width;
    const int page = std::min(kPages - 2, int(std::floor(position)));
    m_bar->adjustUIWithProgress(position - page, page, page + 1);
  }

 private:
  zq::ZQScrollSegmentView* m_bar;
  bool m_follow;
};

void swipeFrames(benchmark::State& state, bool follow) {
  Window window;
  auto* root = new View(window.bounds());
  root->setBackgroundColor(Qt::white);
  window.setRootView(root);
  window.makeKeyAndVisible();

  auto style = zq::ZQSegmentStyle::create();
  style->showLine = true;
  style->gradualChangeTitleColor = true;
  style->scaleTitle = true;
  style->scrollLineColor = QColor(37, 191, 160);
  style->selectedTitleColor = QColor(37, 191, 160);
  style->normalTitleColor = QColor(102, 102, 102);
  style->titleFont = TextMetrics::shared().font(16);
  style->titleMargin = 20;
  auto* bar = new zq::ZQScrollSegmentView(QRectF(0, 64, 375, 40), style, {"全部", "书籍", "节目", "阅读", "主播", "听单"});
  root->addSubview(bar);

  auto* pages = new ScrollView;
  pages->setFrame(QRectF(0, 104, 375, window.bounds().height() - 104));
  pages->setPagingEnabled(true);
  pages->setContentSize(QSizeF(375 * kPages, pages->frame().height()));
  for (int i = 0; i < kPages; ++i) {
    auto* page = new View(QRectF(375 * i, 0, 375, pages->frame().height()));
    page->setBackgroundColor(QColor::fromHsv(i * 50, 30, 250));
    pages->addSubview(page);
  }
  root->addSubview(pages);
  Pages delegate(bar, follow);
  pages->setDelegate(&delegate);
  window.layoutIfNeeded();

  const double end = 375.0 * (kPages - 1);
  double x = 0;
  for (auto _ : state) {
    x += kStep;
    if (x > end) x = 0;
    pages->setContentOffset(QPointF(x, 0));
    window.layoutIfNeeded();
    benchmark::DoNotOptimize(renderScreen(2, false));
  }
  state.SetItemsProcessed(state.iterations());
  pages->setDelegate(nullptr);
}

void BM_SwipeFrame_FollowingBar(benchmark::State& state) { swipeFrames(state, true); }
void BM_SwipeFrame_UntouchedBar(benchmark::State& state) { swipeFrames(state, false); }
BENCHMARK(BM_SwipeFrame_FollowingBar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwipeFrame_UntouchedBar)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return zq::bench::runViewBenchmarks(
      argc, argv, {{"following bar / untouched bar", "BM_SwipeFrame_FollowingBar", "BM_SwipeFrame_UntouchedBar"}});
}
