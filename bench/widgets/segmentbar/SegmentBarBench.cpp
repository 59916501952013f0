// Selecting across a 60-title segment bar, with the layout pass and a render of the screen
// at scale 2 after each selection: the bar (its constraints remade and solved, the strip
// centred, the indicator moved in an animated layout pass) against the same 60 buttons,
// indicator and strip placed by closed-form frames (the floor). Both first show the same
// screens.
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "screen/ui/ZQSegBarBaseChildVM.h"
#include "screen/ui/ZQSegmentBar.h"
#include "support/FrameDump.h"
#include "support/SameScreen.h"
#include "support/ViewBenchMain.h"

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

// The bar on a screen of its own.
class OurBar {
 public:
  OurBar() {
    auto* root = new View(m_window.bounds());
    m_window.setRootView(root);
    m_window.makeKeyAndVisible();
    for (int i = 0; i < kTitles; ++i) {
      m_pages.push_back(std::make_unique<zq::ZQSegBarBaseChildVM>());
      m_pages.back()->setSegmentName(title(i));
      m_models << m_pages.back().get();
    }
    auto style = std::make_shared<zq::ZQSegmentBarStyle>();
    style->leftMargin = 15;
    style->titleMargin = 22;
    m_bar = new zq::ZQSegmentBar(QRectF(0, 64, 375, 40), m_models, style);
    root->addSubview(m_bar);
    m_window.layoutIfNeeded();
  }
  void select(int index) {
    m_bar->setSelectIndex(index);
    m_window.layoutIfNeeded();
  }

 private:
  Window m_window;
  std::vector<std::unique_ptr<zq::ZQSegBarBaseChildVM>> m_pages;
  QList<zq::ZQSegBarBaseChildVM*> m_models;
  zq::ZQSegmentBar* m_bar = nullptr;
};

// The same look with frames computed by hand: titles at their text widths in a row, the
// indicator under the selected one, the strip centred on it, the divider and the list
// arrow right of the strip and the hairline under it all.
class FloorBar {
 public:
  FloorBar() {
    auto* root = new View(m_window.bounds());
    m_window.setRootView(root);
    m_window.makeKeyAndVisible();
    auto* barView = new View(QRectF(0, 64, 375, 40));
    barView->setBackgroundColor(Qt::white);
    root->addSubview(barView);
    m_strip = new ScrollView;
    m_strip->setFrame(QRectF(0, 0, 330, 40));
    m_strip->setBackgroundColor(Qt::white);
    m_strip->setShowsHorizontalScrollIndicator(false);
    barView->addSubview(m_strip);
    auto* divider = new ImageView(ImageStore::named(QStringLiteral("seg_line")));
    divider->setFrame(QRectF(330, 0, 1, 40));
    barView->addSubview(divider);
    auto* more = new Button;
    more->setFrame(QRectF(331, 0, 44, 40));
    more->setBackgroundColor(Qt::white);
    more->setImage(ImageStore::named(QStringLiteral("pulldown")), StateNormal);
    barView->addSubview(more);
    const double hairline = 1.0 / 2;
    auto* line = new View(QRectF(0, 40 - hairline, 375, hairline));
    line->setBackgroundColor(QColor(228, 228, 234));
    barView->addSubview(line);
    const QFont font = TextMetrics::shared().font(15);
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
      m_strip->addSubview(b);
      m_buttons.push_back(b);
    }
    m_contentWidth = x - 22 + 15;
    m_strip->setContentSize(QSizeF(m_contentWidth, 40));
    m_indicator = new View;
    m_indicator->setBackgroundColor(QColor(37, 191, 160));
    m_strip->addSubview(m_indicator);
    m_buttons[0]->setSelected(true);
    m_window.layoutIfNeeded();
  }
  void select(int index) {
    m_buttons[m_previous]->setSelected(false);
    m_buttons[index]->setSelected(true);
    m_previous = index;
    const QRectF f = m_buttons[index]->frame();
    m_indicator->setFrame(QRectF(f.x(), 38, f.width(), 2));
    const double offset = std::clamp(f.center().x() - 165, 0.0, m_contentWidth - 330);
    m_strip->setContentOffset(QPointF(offset, 0));
    m_window.layoutIfNeeded();
  }

 private:
  Window m_window;
  ScrollView* m_strip = nullptr;
  View* m_indicator = nullptr;
  std::vector<Button*> m_buttons;
  double m_contentWidth = 0;
  int m_previous = 0;
};

template <class Bar>
void selectAcross(benchmark::State& state) {
  Bar bar;
  int index = 0;
  for (auto _ : state) {
    index = (index + kStep) % kTitles;
    bar.select(index);
    benchmark::DoNotOptimize(renderScreen(2, false));
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_SegmentBar_Select(benchmark::State& state) { selectAcross<OurBar>(state); }
void BM_SegmentBar_ClosedFormFloor(benchmark::State& state) { selectAcross<FloorBar>(state); }

// Both sides show the same screen after the same selections (one near the start, one in
// the middle of the strip, one at its end) once ours has moved there: its animations run
// in instant mode, and the strip's motion lands with the posted task that ends it. (A
// timed frame is the first after its selection, the strip and the indicator just set
// off towards it.)
template <class Bar>
QList<QImage> framesOf() {
  Animator::setMode(Animator::Mode::Instant);
  Bar bar;
  QList<QImage> frames;
  for (int index : {3, 30, kTitles - 1}) {
    bar.select(index);
    QCoreApplication::sendPostedEvents();
    frames << renderScreen(2, false);
  }
  Animator::setMode(Animator::Mode::Timed);
  return frames;
}

bool sameScreens() {
  const QList<QImage> ours = framesOf<OurBar>(), floor = framesOf<FloorBar>();
  bool same = true;
  for (int i = 0; i < ours.size(); ++i) {
    const QByteArray name = "segment-bar-" + QByteArray::number(i);
    zq::bench::keepFrame(QByteArray(name + "-ours").constData(), ours[i]);
    zq::bench::keepFrame(QByteArray(name + "-floor").constData(), floor[i]);
    same = zq::bench::sameScreen(name.constData(), ours[i], floor[i]) && same;
  }
  return same;
}

BENCHMARK(BM_SegmentBar_Select)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SegmentBar_ClosedFormFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!sameScreens()) {
    std::fprintf(stderr, "the floor did not draw the same bar: the ratio would not compare like with like\n");
    return 1;
  }
  return zq::bench::runAndCompare(
      argc, argv,
      {{"segment bar selection / closed-form floor", "BM_SegmentBar_Select", "BM_SegmentBar_ClosedFormFloor", zq::bench::kVariants}});
}
