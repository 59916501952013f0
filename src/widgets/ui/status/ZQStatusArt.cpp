#include "widgets/ui/status/ZQStatusArt.h"

#include "platform/ui/ImageStore.h"

#include <QColor>

namespace zq {

namespace {

QString frameName(const QString& format, int n, int fieldWidth) {
  return format.arg(n, fieldWidth, 10, QLatin1Char('0'));
}

void registerFrames(const QString& format, int count, int fieldWidth, const QSizeF& size, int hue) {
  for (int i = 1; i <= count; ++i)
    ui::ImageStore::registerPlaceholder(frameName(format, i, fieldWidth), size,
                                        QColor::fromHsv((hue + i * 360 / count) % 360, 90, 220));
}

}  // namespace

void registerStatusArt() {
  static bool done = false;
  if (done) return;
  done = true;
  ui::ImageStore::registerPlaceholder(QStringLiteral("refresh_pulldown"), QSizeF(15, 40), QColor(150, 150, 150));
  ui::ImageStore::registerPlaceholder(QStringLiteral("nothing_hint"), QSizeF(113, 59), QColor(220, 220, 224));
  registerFrames(QStringLiteral("loading_%1"), 14, 0, QSizeF(30, 30), 20);
  registerFrames(QStringLiteral("loading%1"), 29, 2, QSizeF(32, 25), 160);
  registerFrames(QStringLiteral("lgloading_%1"), 12, 2, QSizeF(30, 30), 280);
}

QList<ui::Image> statusFrames(const QString& format, int first, int last, int fieldWidth) {
  registerStatusArt();
  QList<ui::Image> frames;
  for (int i = first; i <= last; ++i) {
    const ui::Image image = ui::ImageStore::named(frameName(format, i, fieldWidth));
    if (!image.isNull()) frames.append(image);
  }
  return frames;
}

}  // namespace zq
