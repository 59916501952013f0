#pragma once
// Whether a floor drew the same screen as our code: the two frames (same size) differ in
// at most `fraction` of their pixels by more than `tolerance` in a channel. Text placed a
// fraction of a pixel apart differs at the edges of its glyphs, and a few placeholders
// may be drawn alike but not the same; a floor that leaves out a row, a picture or a
// line differs in far more. A faint picture (a light placeholder on white) differs by
// less than `tolerance` everywhere, so the frames are also compared in blocks of 8 by 8
// pixels: at most `fraction` of the blocks may differ on average by more than 10 in a
// channel (text a pixel apart keeps its blocks' means; a picture left out moves them all).
// The figures are printed either way, and with ZQ_BENCH_FRAMES naming a folder the
// differing pixels are saved there in red over ours, and the differing blocks in blue
// (<label>-diff.png).
#include <QDir>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace zq::bench {

inline bool sameScreen(const char* label, const QImage& ours, const QImage& floor, double fraction = 0.01,
                       int tolerance = 96) {
  if (ours.size() != floor.size()) {
    std::printf("%s: the frames differ in size (%dx%d against %dx%d)\n", label, ours.width(), ours.height(),
                floor.width(), floor.height());
    return false;
  }
  const QImage a = ours.convertToFormat(QImage::Format_ARGB32), b = floor.convertToFormat(QImage::Format_ARGB32);
  const QString folder = qEnvironmentVariable("ZQ_BENCH_FRAMES");
  QImage diff = folder.isEmpty() ? QImage() : a.copy();
  qint64 count = 0;
  for (int y = 0; y < a.height(); ++y) {
    const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const int delta = std::max({std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                  std::abs(qBlue(pa[x]) - qBlue(pb[x])), std::abs(qAlpha(pa[x]) - qAlpha(pb[x]))});
      if (delta <= tolerance) continue;
      ++count;
      if (!diff.isNull()) diff.setPixel(x, y, qRgb(255, 0, 0));
    }
  }
  // The blocks' means, channel by channel.
  constexpr int kBlock = 8, kBlockTolerance = 10;
  qint64 blocks = 0, differingBlocks = 0;
  for (int by = 0; by < a.height(); by += kBlock) {
    for (int bx = 0; bx < a.width(); bx += kBlock) {
      long sum[2][4] = {};
      const int h = std::min(kBlock, a.height() - by), w = std::min(kBlock, a.width() - bx);
      for (int y = by; y < by + h; ++y) {
        const QRgb* rows[2] = {reinterpret_cast<const QRgb*>(a.constScanLine(y)),
                               reinterpret_cast<const QRgb*>(b.constScanLine(y))};
        for (int side = 0; side < 2; ++side)
          for (int x = bx; x < bx + w; ++x) {
            const QRgb c = rows[side][x];
            sum[side][0] += qRed(c), sum[side][1] += qGreen(c), sum[side][2] += qBlue(c), sum[side][3] += qAlpha(c);
          }
      }
      ++blocks;
      bool differs = false;
      for (int c = 0; c < 4; ++c) differs = differs || std::abs(sum[0][c] - sum[1][c]) > long(kBlockTolerance) * w * h;
      if (!differs) continue;
      ++differingBlocks;
      if (!diff.isNull())
        for (int y = by; y < by + h; ++y)
          for (int x = bx; x < bx + w; ++x)
            if (x == bx || y == by) diff.setPixel(x, y, qRgb(0, 0, 255));
    }
  }
  if (!diff.isNull()) {
    QDir().mkpath(folder);
    diff.save(folder + QLatin1Char('/') + QString::fromUtf8(label).replace(QLatin1Char(' '), QLatin1Char('-')) +
              QStringLiteral("-diff.png"));
  }
  const double differing = double(count) / double(a.width() * a.height());
  const double differingInBlocks = double(differingBlocks) / double(std::max<qint64>(1, blocks));
  std::printf("%s: %.2f%% of the pixels differ by more than %d, %.2f%% of the %dx%d blocks by more than %d\n", label,
              differing * 100, tolerance, differingInBlocks * 100, kBlock, kBlock, kBlockTolerance);
  return differing <= fraction && differingInBlocks <= fraction;
}

}  // namespace zq::bench
