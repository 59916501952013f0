#include "platform/ui/HalfScale.h"

#include <QPainter>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ZQ_HALF_SCALE_AVX2 1
#endif

namespace zq::ui {

namespace {

// The painter's smoothed draw at half size samples each pixel a hair before the midpoint of
// the two rows (and of the two columns) it lies over: the nearer row weighs 129 and the
// farther 127 out of 256, rows first, each step cut to a whole value in each channel.
constexpr quint32 kNear = 129, kFar = 127;

quint32 weighed(quint32 nearer, quint32 farther) {
  const quint32 rb = (((nearer & 0xff00ffu) * kNear + (farther & 0xff00ffu) * kFar) >> 8) & 0xff00ffu;
  const quint32 ag = (((nearer >> 8) & 0xff00ffu) * kNear + ((farther >> 8) & 0xff00ffu) * kFar) & 0xff00ff00u;
  return rb | ag;
}

// One row of the half picture from columns `from` to `to` (excluded), out of the two rows
// of the picture under it.
void halfRow(const quint32* top, const quint32* bottom, quint32* out, int from, int to) {
  for (int x = from; x < to; ++x) {
    const quint32 left = weighed(top[2 * x], bottom[2 * x]), right = weighed(top[2 * x + 1], bottom[2 * x + 1]);
    out[x] = weighed(left, right);
  }
}

#ifdef ZQ_HALF_SCALE_AVX2
// Both weights applied to 16-bit channels: (nearer * 129 + farther * 127) >> 8, which stays
// below 2^16.
__attribute__((target("avx2"))) inline __m256i weighed16(__m256i nearer, __m256i farther) {
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(nearer, _mm256_set1_epi16(kNear)),
                                            _mm256_mullo_epi16(farther, _mm256_set1_epi16(kFar))),
                           8);
}

// The same row, eight pixels at a time.
__attribute__((target("avx2"))) void halfRowAvx2(const quint32* top, const quint32* bottom, quint32* out, int from,
                                                 int to) {
  const __m256i zero = _mm256_setzero_si256();
  int x = from;
  for (; x + 8 <= to; x += 8) {
    const auto* t = reinterpret_cast<const __m256i*>(top + 2 * x);
    const auto* b = reinterpret_cast<const __m256i*>(bottom + 2 * x);
    const __m256i t0 = _mm256_loadu_si256(t), t1 = _mm256_loadu_si256(t + 1);
    const __m256i b0 = _mm256_loadu_si256(b), b1 = _mm256_loadu_si256(b + 1);
    // Down the columns: each 128-bit lane holds four pixels, two of them a register.
    const __m256i c0 = weighed16(_mm256_unpacklo_epi8(t0, zero), _mm256_unpacklo_epi8(b0, zero));
    const __m256i c1 = weighed16(_mm256_unpackhi_epi8(t0, zero), _mm256_unpackhi_epi8(b0, zero));
    const __m256i c2 = weighed16(_mm256_unpacklo_epi8(t1, zero), _mm256_unpacklo_epi8(b1, zero));
    const __m256i c3 = weighed16(_mm256_unpackhi_epi8(t1, zero), _mm256_unpackhi_epi8(b1, zero));
    // Across: the left pixel of each pair with the right one.
    const __m256i r0 = weighed16(_mm256_unpacklo_epi64(c0, c1), _mm256_unpackhi_epi64(c0, c1));
    const __m256i r1 = weighed16(_mm256_unpacklo_epi64(c2, c3), _mm256_unpackhi_epi64(c2, c3));
    // Packing works within lanes: the quarters come back in order after.
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(r0, r1), 0xD8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), packed);
    // Fewer than eight left: the next eight are the last of the row, the first of them
    // halved once more, to the same values.
    if (const int left = to - (x + 8); left > 0 && left < 8) x = to - 16;
  }
  halfRow(top, bottom, out, x, to);
}
#endif

// A sample picture of every kind of pixel (clear, opaque, translucent; channels up to their
// alpha), the same at every run.
QImage samplePicture() {
  QImage img(256, 32, QImage::Format_ARGB32_Premultiplied);
  quint32 seed = 0x2545f491u;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int y = 0; y < img.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const int kind = int(next() % 4);
      const int a = kind == 0 ? 0 : kind == 1 ? 255 : int(next() % 256);
      row[x] = qRgba(int(next() % (a + 1)), int(next() % (a + 1)), int(next() % (a + 1)), a);
    }
  }
  return img;
}

bool matchesPainter() {
  const QImage in = samplePicture();
  QImage painted(in.size() / 2, QImage::Format_ARGB32_Premultiplied);
  painted.fill(Qt::transparent);
  {
    QPainter p(&painted);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(painted.rect()), in);
  }
  QImage ours(painted.size(), QImage::Format_ARGB32_Premultiplied);
  HalfScale::draw(in, ours, ours.rect());
  return ours == painted;
}

}  // namespace

bool HalfScale::available() {
#ifdef ZQ_HALF_SCALE_AVX2
  static const bool available = __builtin_cpu_supports("avx2") && matchesPainter();
  return available;
#else
  return false;
#endif
}

void HalfScale::draw(const QImage& in, QImage& out, const QRect& part) {
  const QRect area = part & out.rect();
  if (area.isEmpty() || in.width() < 2 * out.width() || in.height() < 2 * out.height()) return;
#ifdef ZQ_HALF_SCALE_AVX2
  const bool wide = __builtin_cpu_supports("avx2");
#endif
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* top = reinterpret_cast<const quint32*>(in.constScanLine(2 * y));
    const auto* bottom = reinterpret_cast<const quint32*>(in.constScanLine(2 * y + 1));
    auto* row = reinterpret_cast<quint32*>(out.scanLine(y));
#ifdef ZQ_HALF_SCALE_AVX2
    if (wide) {
      halfRowAvx2(top, bottom, row, area.left(), area.right() + 1);
      continue;
    }
#endif
    halfRow(top, bottom, row, area.left(), area.right() + 1);
  }
}

}  // namespace zq::ui
