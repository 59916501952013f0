// The cover blur beside its bare floor, on a 600 × 600 cover at device scale 2 (radius
// 20 points → 40 pixels, a full-resolution box of 75, saturation 1.4, a dark tint):
//   BM_CoverBlur_Ours            the whole blur core (averaged down, blurred and saturated
//                                small, enlarged bilinearly, tinted)
//   BM_CoverBlur_Floor           the same chain written directly with Qt: QImage::scaled
//                                down and up (smooth), the same three box passes each way
//                                on the small image, saturation in integers, the tint
//                                painted with QPainter
//   BM_CoverBlur_FullResolution  for reference, the blur as it was first made: three box
//                                passes each way at full resolution, saturation in double
//   BM_BoxPasses_Ours / _Floor   three box passes each way at full resolution: ours against
//                                the direct code (a running sum along each row through its
//                                scanline pointer; the vertical passes walk the image row
//                                by row with one running sum per column)
// Each pair runs in one program; the ratios (medians of the repetitions) are printed.
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/ImageBlur.h"
#include "platform/foundation/Device.h"
#include "support/FloorBlur.h"
#include "support/RatioReporter.h"
#include "support/SameScreen.h"

namespace {

using zq::bench::directThreePasses;
using zq::bench::saturateDirect;

const QColor kTint = QColor::fromRgbF(0.04f, 0.04f, 0.04f, 0.5f);
// How far a pixel of the floor's cover blur may lie from ours in a channel (their
// reductions and enlargements round differently): a missing pass, saturation or tint moves
// most pixels by far more.
constexpr int kBlurTolerance = 4;

QImage cover() {
  QImage image(600, 600, QImage::Format_ARGB32_Premultiplied);
  QRandomGenerator rng(42);
  for (int y = 0; y < 600; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < 600; ++x) line[x] = qRgb((x * 3 + rng.bounded(40)) & 0xFF, (y * 2) & 0xFF, rng.bounded(256));
  }
  return image;
}

void saturateDouble(QImage& image, double factor) {
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const quint32 p = line[x];
      const int a = int(p >> 24);
      const double r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      const double luma = 0.2126 * r + 0.7152 * g + 0.0722 * b;
      auto c = [&](double v) { return quint32(std::clamp(int(std::lround(luma + factor * (v - luma))), 0, a)); };
      line[x] = quint32(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
    }
  }
}

void tint(QImage& image) {
  QPainter p(&image);
  p.fillRect(image.rect(), kTint);
}

struct Scale2 {
  Scale2() {
    zq::DeviceProfile p = zq::Device::profile();
    p.scale = 2;
    zq::Device::setProfile(p);
  }
};

void BM_CoverBlur_Ours(benchmark::State& state) {
  Scale2 scale;
  const zq::ui::Image image(cover(), 1);
  for (auto _ : state) benchmark::DoNotOptimize(zq::blurImageWithRadius(image, 20, kTint));
}

QImage floorCoverBlur(const QImage& source) {
  // The same reduction and small box as ours (5 × smaller, box 15).
  const int factor = 5, box = 15;
  QImage small =
      source.scaled(source.width() / factor, source.height() / factor, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  directThreePasses(small, box);
  saturateDirect(small, zq::kDefaultSaturationDeltaFactor);
  QImage out = small.scaled(source.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  tint(out);
  return out;
}

void BM_CoverBlur_Floor(benchmark::State& state) {
  const QImage source = cover();
  for (auto _ : state) benchmark::DoNotOptimize(floorCoverBlur(source).constBits());
}

void BM_CoverBlur_FullResolution(benchmark::State& state) {
  const QImage source = cover();
  const int box = zq::blurBoxSize(40);
  for (auto _ : state) {
    QImage image = source.copy();
    zq::boxBlurThreePasses(image, box);
    saturateDouble(image, zq::kDefaultSaturationDeltaFactor);
    tint(image);
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_BoxPasses_Ours(benchmark::State& state) {
  const QImage source = cover();
  const int box = zq::blurBoxSize(40);
  for (auto _ : state) {
    QImage image = source.copy();
    zq::boxBlurThreePasses(image, box);
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_BoxPasses_Floor(benchmark::State& state) {
  const QImage source = cover();
  const int box = zq::blurBoxSize(40);
  for (auto _ : state) {
    QImage image = source.copy();
    directThreePasses(image, box);
    benchmark::DoNotOptimize(image.constBits());
  }
}

// Before timing: the box passes give the same pixels both ways (to one level: their running
// sums round apart), and the two cover blurs the same picture.
bool sameResults() {
  const QImage source = cover();
  const int box = zq::blurBoxSize(40);
  QImage ours = source.copy(), floor = source.copy();
  zq::boxBlurThreePasses(ours, box);
  directThreePasses(floor, box);
  if (!zq::bench::sameScreen("box passes", ours, floor, 0, 1)) return false;
  Scale2 scale;
  const QImage blurred = zq::blurImageWithRadius(zq::ui::Image(source, 1), 20, kTint).pixels();
  return zq::bench::sameScreen("cover blur", blurred, floorCoverBlur(source), 0, kBlurTolerance);
}

}  // namespace

BENCHMARK(BM_CoverBlur_Ours)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(false);
BENCHMARK(BM_CoverBlur_Floor)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(false);
BENCHMARK(BM_CoverBlur_FullResolution)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BoxPasses_Ours)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BoxPasses_Floor)->Unit(benchmark::kMillisecond)->Repetitions(5);

bool codecsAgree();  // CodecsBench.cpp

int main(int argc, char** argv) {
  if (!sameResults() || !codecsAgree()) {
    std::fprintf(stderr, "a floor did not give our result: its ratio would not compare like with like\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // `pair`: against a floor (the other comparisons are for reading only).
  auto ratio = [&](const char* what, const char* ours, const char* floor, bool pair = true) {
    const double a = reporter.time(ours), b = reporter.time(floor);
    if (a <= 0 || b <= 0) return;
    std::printf("%s: %.2f (%.3f ms / %.3f ms)\n", what, a / b, a, b);
    const auto [low, high] = reporter.range(ours, floor);
    if (pair) zq::bench::reportPair(what, a / b, zq::bench::kTimeAim, low, high, ours, floor);
  };
  ratio("cover blur ratio (ours / direct Qt chain)", "BM_CoverBlur_Ours", "BM_CoverBlur_Floor");
  ratio("cover blur against the full-resolution blur", "BM_CoverBlur_Ours", "BM_CoverBlur_FullResolution", false);
  ratio("box passes ratio (ours / direct)", "BM_BoxPasses_Ours", "BM_BoxPasses_Floor");
  // The codecs (CodecsBench.cpp) pair by name.
  for (const char* name : {"Base64Encode", "Base64Decode", "MD5", "DesDecrypt"}) reporter.printMedianAndRange(name);
  benchmark::Shutdown();
  return 0;
}
