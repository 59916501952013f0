#pragma once
// Whether a floor drew the same screen as our code: the two frames (same size) differ in
// at most `fraction` of their pixels by more than `tolerance` in a channel. Text placed a
// fraction of a pixel apart differs at the edges of its glyphs, and a few placeholders
// may be drawn alike but not the same; a floor that leaves out a row, a picture or a
// line differs in far more. The figures are printed either way, and with ZQ_BENCH_FRAMES
// naming a folder the differing pixels are saved there in red over ours (<label>-diff.png).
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
  if (!diff.isNull()) {
    QDir().mkpath(folder);
    diff.save(folder + QLatin1Char('/') + QString::fromUtf8(label).replace(QLatin1Char(' '), QLatin1Char('-')) +
              QStringLiteral("-diff.png"));
  }
  const double differing = double(count) / double(a.width() * a.height());
  std::printf("%s: %.2f%% of the pixels differ by more than %d\n", label, differing * 100, tolerance);
  return differing <= fraction;
}

}  // namespace zq::bench
