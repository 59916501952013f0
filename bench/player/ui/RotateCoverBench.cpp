// One frame of the player's turning cover: a 300 × 300-pt area drawn at scale 2 (600 × 600
// pixels), the cover cut round and turned to the angle of the moment over its background,
// as it is drawn 60 times a second while audio plays. The view layer's render of the cover
// view (layer animation, mask layer, subviews) against bare QPainter doing the same work
// (clip to the circle, rotate about the centre, draw the picture over the background).
// Both first draw the same frames.
#include "support/FrameDump.h"
#include "support/RatioReporter.h"
#include "support/SameScreen.h"
#include "support/ViewBenchMain.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Render.h"
#include "platform/ui/Window.h"
#include "player/ui/ZQPlayRotateCover.h"

#include <QPainter>
#include <QPainterPath>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

using namespace zq::ui;

constexpr double kSide = 300;
constexpr double kScale = 2;
constexpr double kInset = 16;
constexpr qint64 kFrameMs = 16;  // about 60 frames a second

// A cover picture with detail in it, so a turn changes pixels everywhere.
QImage coverPicture() {
  QImage image(int(kSide * kScale), int(kSide * kScale), QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  for (int y = 0; y < image.height(); y += 40)
    for (int x = 0; x < image.width(); x += 40)
      p.fillRect(x, y, 40, 40, ((x + y) / 40) % 2 ? QColor(200, 80, 60) : QColor(40, 90, 160));
  return image;
}

QImage backgroundPicture() {
  QImage image(int(kSide * kScale), int(kSide * kScale), QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(226, 226, 226));
  return image;
}

// The cover view on a screen of its own, its turn started at time 0 of a clock of our own.
class OurCover {
 public:
  OurCover() {
    zq::Clock::install(m_clock);
    m_window = std::make_unique<Window>();
    auto* root = new View(m_window->bounds());
    m_window->setRootView(root);
    m_window->makeKeyAndVisible();
    m_cover = new zq::ZQPlayRotateCover(QRectF(0, 0, kSide, kSide));
    root->addSubview(m_cover);
    m_cover->backgroundImageView()->setImage(Image(backgroundPicture(), kScale));
    m_cover->cover()->setImage(Image(coverPicture(), kScale));
    m_window->layoutIfNeeded();
    m_cover->resetRotateAniamtion();
  }
  ~OurCover() {
    m_window.reset();
    zq::Clock::install(nullptr);
  }
  QImage frameAfter(qint64 ms) {
    m_clock->advance(ms);
    return renderView(m_cover, kScale);
  }

 private:
  std::shared_ptr<zq::VirtualClock> m_clock = std::make_shared<zq::VirtualClock>();
  std::unique_ptr<Window> m_window;
  zq::ZQPlayRotateCover* m_cover = nullptr;
};

void BM_RotateCover_ViewLayer(benchmark::State& state) {
  OurCover cover;
  for (auto _ : state) benchmark::DoNotOptimize(cover.frameAfter(kFrameMs));
  state.SetItemsProcessed(state.iterations());
}

// The floor: the background, then the picture clipped to the circle and turned by a
// whole turn in 72 seconds.
class FloorCover {
 public:
  QImage frameAfter(qint64 ms) {
    m_seconds += double(ms) / 1000.0;
    const double angle = std::fmod(m_seconds / 72.0, 1.0) * 360.0;
    const QRectF area(0, 0, kSide, kSide);
    const QRectF disc = area.adjusted(kInset, kInset, -kInset, -kInset);
    QImage frame(int(kSide * kScale), int(kSide * kScale), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(kScale, kScale);
    p.drawImage(area, m_background);
    QPainterPath circle;
    circle.addEllipse(disc);
    p.setClipPath(circle);
    p.translate(disc.center());
    p.rotate(angle);
    p.translate(-disc.center());
    p.drawImage(disc, m_picture);
    p.end();
    return frame;
  }

 private:
  const QImage m_background = backgroundPicture();
  const QImage m_picture = coverPicture();
  double m_seconds = 0;
};

void BM_RotateCover_QPainterFloor(benchmark::State& state) {
  FloorCover cover;
  for (auto _ : state) benchmark::DoNotOptimize(cover.frameAfter(kFrameMs));
  state.SetItemsProcessed(state.iterations());
}

// Both sides draw the same frames: the first, and the turn a second and 20 seconds on.
bool sameFrames() {
  OurCover ours;
  FloorCover floor;
  bool same = true;
  for (const qint64 ms : {kFrameMs, qint64(1000), qint64(19000)}) {
    const QImage a = ours.frameAfter(ms), b = floor.frameAfter(ms);
    const QByteArray name = "turning-cover-" + QByteArray::number(ms);
    zq::bench::keepFrame(QByteArray(name + "-ours").constData(), a);
    zq::bench::keepFrame(QByteArray(name + "-floor").constData(), b);
    same = zq::bench::sameScreen(name.constData(), a, b) && same;
  }
  return same;
}

BENCHMARK(BM_RotateCover_ViewLayer)->Unit(benchmark::kMicrosecond)->Repetitions(zq::bench::kSteadyRepetitions);
BENCHMARK(BM_RotateCover_QPainterFloor)->Unit(benchmark::kMicrosecond)->Repetitions(zq::bench::kSteadyRepetitions);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!sameFrames()) {
    std::fprintf(stderr, "the floor did not draw the same cover: the ratio would not compare like with like\n");
    return 1;
  }
  return zq::bench::runAndCompare(
      argc, argv, {{"turning cover frame / bare QPainter", "BM_RotateCover_ViewLayer", "BM_RotateCover_QPainterFloor"}});
}
