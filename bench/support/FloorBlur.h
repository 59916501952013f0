#pragma once
// A floor's blur of a cover backdrop, written directly on QImage: three box passes along
// the rows and three along the columns (the box blur's usual stand-in for a Gaussian), a
// saturation step, and, for a wide box, the same on an image made smaller first and
// enlarged after (the box and the reduction chosen so that the spread is the full box's).
#include <QColor>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace zq::bench {

// One horizontal box pass along every row, in place, edges extended.
inline void rowPass(QImage& image, int box) {
  const int w = image.width(), half = box / 2;
  std::vector<quint32> copy(size_t(w), 0);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
    std::copy(line, line + w, copy.begin());
    int sum[4] = {0, 0, 0, 0};
    auto add = [&](quint32 p, int sign) {
      for (int c = 0; c < 4; ++c) sum[c] += sign * int((p >> (8 * c)) & 0xFF);
    };
    for (int k = -half; k <= half; ++k) add(copy[size_t(std::clamp(k, 0, w - 1))], 1);
    for (int x = 0; x < w; ++x) {
      quint32 out = 0;
      for (int c = 0; c < 4; ++c) out |= quint32((sum[c] + box / 2) / box) << (8 * c);
      line[x] = out;
      add(copy[size_t(std::max(x - half, 0))], -1);
      add(copy[size_t(std::min(x + half + 1, w - 1))], 1);
    }
  }
}

// One vertical box pass, in place: the image is read row by row, each column keeping its
// own running sums over a copy of the source rows.
inline void columnPass(QImage& image, int box) {
  const int w = image.width(), h = image.height(), half = box / 2;
  const QImage source = image.copy();
  std::vector<int> sum(size_t(w) * 4, 0);
  auto row = [&](int y) { return reinterpret_cast<const quint32*>(source.constScanLine(std::clamp(y, 0, h - 1))); };
  auto add = [&](const quint32* line, int sign) {
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 4; ++c) sum[size_t(x) * 4 + size_t(c)] += sign * int((line[x] >> (8 * c)) & 0xFF);
  };
  for (int k = -half; k <= half; ++k) add(row(k), 1);
  for (int y = 0; y < h; ++y) {
    auto* out = reinterpret_cast<quint32*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      quint32 p = 0;
      for (int c = 0; c < 4; ++c) p |= quint32((sum[size_t(x) * 4 + size_t(c)] + box / 2) / box) << (8 * c);
      out[x] = p;
    }
    add(row(y - half), -1);
    add(row(y + half + 1), 1);
  }
}

inline void directThreePasses(QImage& image, int box) {
  for (int pass = 0; pass < 3; ++pass) rowPass(image, box);
  for (int pass = 0; pass < 3; ++pass) columnPass(image, box);
}

inline void saturateDirect(QImage& image, double factor) {
  const int s = int(std::lround(factor * 256));
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const quint32 p = line[x];
      const int a = int(p >> 24), r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
      const int luma = (54 * r + 183 * g + 19 * b + 128) >> 8;
      auto c = [&](int v) { return quint32(std::clamp(luma + ((s * (v - luma) + 128) >> 8), 0, a)); };
      line[x] = quint32(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
    }
  }
}

// The cover backdrop's blur of `source` (premultiplied) with a box of `fullBox` pixels,
// its saturation and its tint.
inline QImage floorCoverBlur(const QImage& source, int fullBox, double saturation, const QColor& tint) {
  constexpr int kSmallBox = 15;
  QImage out;
  if (fullBox < 2 * kSmallBox) {
    out = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    directThreePasses(out, fullBox);
    saturateDirect(out, saturation);
  } else {
    // Variances along one direction: three boxes of b give (b² − 1) / 4, a block average
    // of f gives (f² − 1) / 12, enlarging by f about f² / 6.
    const int f = fullBox / kSmallBox;
    const double target = (double(fullBox) * fullBox - 1) / 4;
    const double rest = target - (double(f) * f - 1) / 12 - double(f) * f / 6;
    const int box = int(std::lround((std::sqrt(std::max(0.0, 4 * rest / (double(f) * f) + 1)) - 1) / 2)) * 2 + 1;
    QImage small = source.scaled((source.width() + f - 1) / f, (source.height() + f - 1) / f, Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    directThreePasses(small, box);
    saturateDirect(small, saturation);
    out = small.scaled(source.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  if (tint.alpha() > 0) {
    QPainter painter(&out);
    painter.fillRect(out.rect(), tint);
  }
  return out;
}

}  // namespace zq::bench
