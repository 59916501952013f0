#pragma once
// With ZQ_BENCH_FRAMES naming a folder, the two sides of a benchmark save the frames they
// drew there as <name>.png, to be looked at side by side (a floor that draws something
// else than the screen does not compare like with like).
#include <QDir>
#include <QImage>
#include <QString>

namespace zq::bench {

inline void keepFrame(const char* name, const QImage& frame) {
  const QString folder = qEnvironmentVariable("ZQ_BENCH_FRAMES");
  if (folder.isEmpty() || frame.isNull()) return;
  QDir().mkpath(folder);
  frame.save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

}  // namespace zq::bench
