// The cover blur beside its bare floor, on a 600 × 600 cover at device scale 2 (radius
// 20 points → a box of 75 pixels, three passes each way):
//   BM_CoverBlur_Ours      the whole blur core: three box passes, saturation 1.4, tint
//   BM_BoxPasses_Ours      the three box passes alone
//   BM_BoxPasses_Floor     the same passes written directly on the QImage scanlines: a
//                          running sum per row, then per column, no transposition, no
//                          fixed-point reciprocal (the obvious direct code)
// Compare *_Ours with *_Floor in one run.
#include <QImage>
#include <QRandomGenerator>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

#include "base/ImageBlur.h"
#include "platform/foundation/Device.h"

namespace {

QImage cover() {
  QImage image(600, 600, QImage::Format_ARGB32_Premultiplied);
  QRandomGenerator rng(42);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 600; ++x)
      image.setPixel(x, y, qRgb((x * 3 + rng.bounded(40)) & 0xFF, (y * 2) & 0xFF, rng.bounded(256)));
  return image;
}

void directPass(QImage& image, int box, bool horizontal) {
  const int w = image.width(), h = image.height();
  const int half = box / 2;
  const int lines = horizontal ? h : w, length = horizontal ? w : h;
  std::vector<quint32> copy(static_cast<size_t>(length));
  for (int l = 0; l < lines; ++l) {
    auto at = [&](int i) -> quint32& {
      return horizontal ? reinterpret_cast<quint32*>(image.scanLine(l))[i]
                        : reinterpret_cast<quint32*>(image.scanLine(i))[l];
    };
    for (int i = 0; i < length; ++i) copy[size_t(i)] = at(i);
    int sum[4] = {0, 0, 0, 0};
    auto add = [&](quint32 p, int sign) {
      for (int c = 0; c < 4; ++c) sum[c] += sign * int((p >> (8 * c)) & 0xFF);
    };
    for (int k = -half; k <= half; ++k) add(copy[size_t(std::clamp(k, 0, length - 1))], 1);
    for (int i = 0; i < length; ++i) {
      quint32 out = 0;
      for (int c = 0; c < 4; ++c) out |= quint32((sum[c] + box / 2) / box) << (8 * c);
      at(i) = out;
      add(copy[size_t(std::max(i - half, 0))], -1);
      add(copy[size_t(std::min(i + half + 1, length - 1))], 1);
    }
  }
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
  for (auto _ : state)
    benchmark::DoNotOptimize(zq::blurImageWithRadius(image, 20, QColor::fromRgbF(0.04f, 0.04f, 0.04f, 0.5f)));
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
    for (int pass = 0; pass < 3; ++pass) directPass(image, box, true);
    for (int pass = 0; pass < 3; ++pass) directPass(image, box, false);
    benchmark::DoNotOptimize(image.constBits());
  }
}

}  // namespace

BENCHMARK(BM_CoverBlur_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxPasses_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoxPasses_Floor)->Unit(benchmark::kMillisecond);
