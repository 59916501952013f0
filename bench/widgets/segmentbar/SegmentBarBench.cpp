// Selecting across a 60-title segment bar, with the layout pass and a render of the screen
// at scale 2 after each selection: the bar (its constraints remade and solved, the strip
// centred, the indicator moved in an animated layout pass) against the same 60 buttons,
// indicator and strip placed by closed-form frames (the floor).
#include "support/ViewBenchMain.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "widgets/ui/segments/ZQSegBarBaseChildVM.h"
#include "widgets/ui/segments/ZQSegmentBar.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

using namespace zq::ui;

constexpr int kTitles = 60;
constexpr int kStep = 7;  // each selection jumps this many titles on

QString title(int i) {
  static const QStringList words = {"都市", "玄幻奇幻", "历史", "悬疑推理", "科幻", "青春校园"};
  return words.at(i % words.size()) + QString::number(i);
}

void BM_SegmentBar_Select(benchmark::State& state) {
  Window window;
  auto* root = new View(window.bounds());
  window.setRootView(root);
  window.makeKeyAndVisible();
  QObject owner;
  std::vector<std::unique_ptr<zq::ZQSegBarBaseChildVM>> pages;
  QList<zq::ZQSegBarBaseChildVM*> models;
  for (int i = 0; i < kTitles; ++i) {
    pages.push_back(std::make_unique<zq::ZQSegBarBaseChildVM>());
    pages.back()->setSegmentName(title(i));
    models << pages.back().get();
  }
  auto style = std::make_shared<zq::ZQSegmentBarStyle>();
  style->leftMargin = 15;
  style->titleMargin = 22;
  auto* bar = new zq::ZQSegmentBar(QRectF(0, 64, 375, 40), models, style);
  root->addSubview(bar);
  window.layoutIfNeeded();
  int index = 0;
  for (auto _ : state) {
    index = (index + kStep) % kTitles;
    bar->setSelectIndex(index);
    window.layoutIfNeeded();
    benchmark::DoNotOptimize(renderScreen(2, false));
  }
  state.SetItemsProcessed(state.iterations());
}

// The same look with frames computed by hand: titles at their text widths in a row, the
// indicator under the selected one, the strip centred on it.
void BM_SegmentBar_ClosedFormFloor(benchmark::State& state) {
  Window window;
  auto* root = new View(window.bounds());
  window.setRootView(root);
  window.makeKeyAndVisible();
  auto* barView = new View(QRectF(0, 64, 375, 40));
  barView->setBackgroundColor(Qt::white);
  root->addSubview(barView);
  auto* strip = new ScrollView;
  strip->setFrame(QRectF(0, 0, 330, 40));
  strip->setShowsHorizontalScrollIndicator(false);
  barView->addSubview(strip);
  auto* more = new Button;
  more->setFrame(QRectF(331, 0, 44, 40));
  barView->addSubview(more);
  const QFont font = TextMetrics::shared().font(15);
  std::vector<Button*> buttons;
  double x = 15;
  for (int i = 0; i < kTitles; ++i) {
    auto* b = new Button;
    b->setTitle(title(i));
    b->setTitleColor(QColor(121, 121, 121), StateNormal);
    b->setTitleColor(QColor(37, 191, 160), StateSelected);
    b->titleLabel()->setFont(font);
    b->setBackgroundColor(Qt::white);
    const double w = b->intrinsicContentSize().width();
    b->setFrame(QRectF(x, 0, w, 40));
    x += w + 22;
    strip->addSubview(b);
    buttons.push_back(b);
  }
  const double contentWidth = x - 22 + 15;
  strip->setContentSize(QSizeF(contentWidth, 40));
  auto* indicator = new View;
  indicator->setBackgroundColor(QColor(37, 191, 160));
  strip->addSubview(indicator);
  int index = 0, previous = 0;
  buttons[0]->setSelected(true);
  for (auto _ : state) {
    index = (index + kStep) % kTitles;
    buttons[previous]->setSelected(false);
    buttons[index]->setSelected(true);
    previous = index;
    const QRectF f = buttons[index]->frame();
    indicator->setFrame(QRectF(f.x(), 38, f.width(), 2));
    const double offset = std::clamp(f.center().x() - 165, 0.0, contentWidth - 330);
    strip->setContentOffset(QPointF(offset, 0));
    window.layoutIfNeeded();
    benchmark::DoNotOptimize(renderScreen(2, false));
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_SegmentBar_Select)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SegmentBar_ClosedFormFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return zq::bench::runViewBenchmarks(
      argc, argv,
      {{"segment bar selection / closed-form floor", "BM_SegmentBar_Select", "BM_SegmentBar_ClosedFormFloor"}});
}
