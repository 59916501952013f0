// A page swipe under the search results' six-title scrolling segment view: every
// did-scroll of the pages feeds the bar's progress method (line, colour blending and
// title scale on) and the screen renders at scale 2; against the same frames painted with
// QPainter (the floor): the pages at the swipe's offset, the bar's titles at their places
// in their blended colours and scales, the line under them moved and sized with the
// progress, and the bar's hairline. Both sides first draw the same frames along a swipe.
#include "support/FloorFrame.h"
#include "support/FrameDump.h"
#include "support/SameScreen.h"
#include "support/ViewBenchMain.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Render.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "widgets/ui/segments/ZQScrollSegmentView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

using namespace zq::ui;

constexpr int kPages = 6;
constexpr double kStep = 7.5;  // points the finger moves between two frames
constexpr double kWidth = 375, kBarTop = 64, kBarHeight = 40, kPagesTop = kBarTop + kBarHeight;
const QStringList kTitles{"全部", "书籍", "节目", "阅读", "主播", "听单"};
const QColor kSelected(37, 191, 160), kNormal(102, 102, 102);
constexpr double kBigScale = 1.3, kMargin = 20, kFontSize = 16;

QColor pageColour(int i) { return QColor::fromHsv(i * 50, 30, 250); }

// The pair of titles a page offset lies between, and how far it is from the first.
std::pair<int, double> pagePosition(double x) {
  const double position = x / kWidth;
  const int page = std::min(kPages - 2, int(std::floor(position)));
  return {page, position - page};
}

class Pages : public ScrollViewDelegate {
 public:
  explicit Pages(zq::ZQScrollSegmentView* bar) : m_bar(bar) {}
  void scrollViewDidScroll(ScrollView* sv) override {
    const auto [page, progress] = pagePosition(sv->contentOffset().x());
    m_bar->adjustUIWithProgress(progress, page, page + 1);
  }

 private:
  zq::ZQScrollSegmentView* m_bar;
};

// Ours: the bar over the paging scroll view, in a window.
struct Stage {
  Stage() {
    auto* root = new View(window.bounds());
    root->setBackgroundColor(Qt::white);
    window.setRootView(root);
    window.makeKeyAndVisible();
    auto style = zq::ZQSegmentStyle::create();
    style->showLine = true;
    style->gradualChangeTitleColor = true;
    style->scaleTitle = true;
    style->scrollLineColor = kSelected;
    style->selectedTitleColor = kSelected;
    style->normalTitleColor = kNormal;
    style->titleFont = TextMetrics::shared().font(kFontSize);
    style->titleMargin = kMargin;
    bar = new zq::ZQScrollSegmentView(QRectF(0, kBarTop, kWidth, kBarHeight), style, kTitles);
    root->addSubview(bar);
    pages = new ScrollView;
    pages->setFrame(QRectF(0, kPagesTop, kWidth, window.bounds().height() - kPagesTop));
    pages->setPagingEnabled(true);
    pages->setContentSize(QSizeF(kWidth * kPages, pages->frame().height()));
    for (int i = 0; i < kPages; ++i) {
      auto* page = new View(QRectF(kWidth * i, 0, kWidth, pages->frame().height()));
      page->setBackgroundColor(pageColour(i));
      pages->addSubview(page);
    }
    root->addSubview(pages);
    pages->setDelegate(&delegate);
    window.layoutIfNeeded();
  }
  ~Stage() { pages->setDelegate(nullptr); }
  [[gnu::noinline]] QImage frameAt(double x) {
    pages->setContentOffset(QPointF(x, 0));
    window.layoutIfNeeded();
    return renderScreen(2, false);
  }
  Window window;
  zq::ZQScrollSegmentView* bar = nullptr;
  ScrollView* pages = nullptr;
  Pages delegate{nullptr};
};

// The floor: the same frame painted, the titles' colours and scales kept from frame to
// frame as the bar keeps them (only the pair the offset lies between changes).
class Floor {
 public:
  Floor() {
    const QFontMetricsF metrics(m_font, &m_device);
    std::array<float, kPages> widths{};
    float total = float(kMargin);
    for (int i = 0; i < kPages; ++i) {
      widths[size_t(i)] = float(metrics.horizontalAdvance(kTitles.at(i))) + 5.0f;
      total += widths[size_t(i)] + float(kMargin);
    }
    const float extra = total < float(kWidth) ? (float(kWidth) - total) / float(kPages) : 0.0f;
    float x = float(kMargin);
    for (int i = 0; i < kPages; ++i) {
      m_slots[size_t(i)] = QRectF(double(x + extra / 2), 0, double(widths[size_t(i)]), kBarHeight - 2);
      x += widths[size_t(i)] + extra + float(kMargin);
      m_colours[size_t(i)] = kNormal;
      m_scales[size_t(i)] = 1;
    }
    m_colours[0] = kSelected;
    m_scales[0] = kBigScale;
    m_line = QRectF(m_slots[0].x(), kBarHeight - 2, m_slots[0].width(), 2);  // placed before the title grew
  }

  [[gnu::noinline]] QImage frameAt(double x) {
    const auto [a, p] = pagePosition(x);
    const int b = a + 1;
    // The line follows the titles' shown frames: their slots at the scales they had.
    const auto shown = [this](int i) {
      const QRectF& slot = m_slots[size_t(i)];
      const QSizeF size = slot.size() * m_scales[size_t(i)];
      return QRectF(slot.center() - QPointF(size.width() / 2, size.height() / 2), size);
    };
    const QRectF fa = shown(a), fb = shown(b);
    m_line = QRectF(fa.x() + (fb.x() - fa.x()) * p, m_line.y(), fa.width() + (fb.width() - fa.width()) * p, 2);
    const auto mix = [](const QColor& from, const QColor& to, double t) {
      const auto c = [t](double u, double v) { return std::clamp(u + (v - u) * t, 0.0, 1.0); };
      return QColor::fromRgbF(float(c(from.redF(), to.redF())), float(c(from.greenF(), to.greenF())),
                              float(c(from.blueF(), to.blueF())));
    };
    m_colours[size_t(a)] = mix(kSelected, kNormal, p);
    m_colours[size_t(b)] = mix(kNormal, kSelected, p);
    m_scales[size_t(a)] = kBigScale - (kBigScale - 1) * p;
    m_scales[size_t(b)] = 1 + (kBigScale - 1) * p;

    const double height = zq::Device::profile().height;
    QImage frame = zq::bench::floorFrame(QSizeF(kWidth, height), 2);
    QPainter painter(&frame);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.scale(2, 2);
    painter.save();
    painter.setClipRect(QRectF(0, kPagesTop, kWidth, height - kPagesTop));
    for (int i = 0; i < kPages; ++i) painter.fillRect(QRectF(kWidth * i - x, kPagesTop, kWidth, height - kPagesTop), pageColour(i));
    painter.restore();
    painter.translate(0, kBarTop);
    painter.setFont(m_font);
    for (int i = 0; i < kPages; ++i) {
      const QRectF& slot = m_slots[size_t(i)];
      painter.save();
      painter.translate(slot.center());
      painter.scale(m_scales[size_t(i)], m_scales[size_t(i)]);
      painter.setPen(m_colours[size_t(i)]);
      painter.drawText(QRectF(-slot.width() / 2, -slot.height() / 2, slot.width(), slot.height()), Qt::AlignCenter,
                       kTitles.at(i));
      painter.restore();
    }
    painter.fillRect(m_line, kSelected);
    painter.fillRect(QRectF(0, kBarHeight - 0.5, kWidth, 0.5), QColor(228, 228, 234));
    return frame;
  }

 private:
  QImage m_device = zq::bench::floorFrame(QSizeF(1, 1), 1);
  const QFont m_font = TextMetrics::shared().font(kFontSize);
  std::array<QRectF, kPages> m_slots;
  std::array<QColor, kPages> m_colours;
  std::array<double, kPages> m_scales{};
  QRectF m_line;
};

template <class Side>
void swipe(benchmark::State& state, Side& side) {
  const double end = kWidth * (kPages - 1);
  double x = 0;
  for (auto _ : state) {
    x += kStep;
    if (x > end) x = kStep;  // a new swipe from the first page's first step
    benchmark::DoNotOptimize(side.frameAt(x));
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_SwipeFrame_FollowingBar(benchmark::State& state) {
  Stage stage;
  stage.delegate = Pages(stage.bar);
  swipe(state, stage);
}

void BM_SwipeFrame_PainterFloor(benchmark::State& state) {
  Floor floor;
  swipe(state, floor);
}

BENCHMARK(BM_SwipeFrame_FollowingBar)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_SwipeFrame_PainterFloor)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Both sides draw the same frames along a swipe over every page: at a quarter, half and
// three quarters of a page (the colours and scales mid-way) and on whole pages.
QString check() {
  Stage stage;
  stage.delegate = Pages(stage.bar);
  Floor floor;
  const double end = kWidth * (kPages - 1);
  int shown = 0;
  for (double x = kStep; x <= end; x += kStep) {
    const QImage a = stage.frameAt(x), b = floor.frameAt(x);
    const double within = std::fmod(x, kWidth);
    if (std::fmod(within, kWidth / 4) != 0) continue;
    ++shown;
    const std::string label = "segment swipe at " + std::to_string(int(x));
    if (shown == 2) {
      zq::bench::keepFrame("segment-swipe-ours", a);
      zq::bench::keepFrame("segment-swipe-floor", b);
    }
    // The bar alone as well: the pages fill most of the frame.
    const QRect bar(0, int(kBarTop * 2), int(kWidth * 2), int(kBarHeight * 2));
    if (!zq::bench::sameScreen(label.c_str(), a, b, 0.005) ||
        !zq::bench::sameScreen((label + ", the bar").c_str(), a.copy(bar), b.copy(bar), 0.005))
      return QStringLiteral("the floor did not draw the same frame at %1: the ratio would not compare like with like").arg(x);
  }
  return shown > 0 ? QString() : QStringLiteral("no frame was compared");
}

}  // namespace

int main(int argc, char** argv) {
  return zq::bench::runCheckedViewBenchmarks(
      argc, argv, check, {{"segment swipe frame / QPainter", "BM_SwipeFrame_FollowingBar", "BM_SwipeFrame_PainterFloor"}});
}
