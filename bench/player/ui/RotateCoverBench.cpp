// One frame of the player's turning cover: a 300 × 300-pt area drawn at scale 2 (600 × 600
// pixels), the cover cut round and turned to the angle of the moment over its background,
// as it is drawn 60 times a second while audio plays. The view layer's render of the cover
// view (layer animation, mask layer, subviews) against bare QPainter doing the same work
// (clip to the circle, rotate about the centre, draw the picture over the background).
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

void BM_RotateCover_ViewLayer(benchmark::State& state) {
  auto clock = std::make_shared<zq::VirtualClock>();
  zq::Clock::install(clock);
  {
    Window window;
    auto* root = new View(window.bounds());
    window.setRootView(root);
    window.makeKeyAndVisible();
    auto* cover = new zq::ZQPlayRotateCover(QRectF(0, 0, kSide, kSide));
    root->addSubview(cover);
    cover->backgroundImageView()->setImage(Image(backgroundPicture(), kScale));
    cover->cover()->setImage(Image(coverPicture(), kScale));
    window.layoutIfNeeded();
    cover->resetRotateAniamtion();
    for (auto _ : state) {
      clock->advance(kFrameMs);
      benchmark::DoNotOptimize(renderView(cover, kScale));
    }
  }
  zq::Clock::install(nullptr);
  state.SetItemsProcessed(state.iterations());
}

void BM_RotateCover_QPainterFloor(benchmark::State& state) {
  const QImage background = backgroundPicture();
  const QImage picture = coverPicture();
  const QRectF area(0, 0, kSide, kSide);
  const QRectF disc = area.adjusted(kInset, kInset, -kInset, -kInset);
  double seconds = 0;
  for (auto _ : state) {
    seconds += kFrameMs / 1000.0;
    const double angle = std::fmod(seconds / 72.0, 1.0) * 360.0;
    QImage frame(int(kSide * kScale), int(kSide * kScale), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent);
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(kScale, kScale);
    p.drawImage(area, background);
    QPainterPath circle;
    circle.addEllipse(disc);
    p.setClipPath(circle);
    p.translate(disc.center());
    p.rotate(angle);
    p.translate(-disc.center());
    p.drawImage(disc, picture);
    p.end();
    benchmark::DoNotOptimize(frame);
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_RotateCover_ViewLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RotateCover_QPainterFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return zq::bench::runViewBenchmarks(
      argc, argv, {{"turning cover frame / bare QPainter", "BM_RotateCover_ViewLayer", "BM_RotateCover_QPainterFloor"}});
}
