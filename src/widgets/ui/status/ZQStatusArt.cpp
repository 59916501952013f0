#include "widgets/ui/status/ZQStatusArt.h"

#include "platform/ui/IconFont.h"
#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace zq {

namespace {

QString frameName(const QString& format, int n, int fieldWidth) {
  return format.arg(n, fieldWidth, 10, QLatin1Char('0'));
}

// The pull-down arrow of the refresh header: a long thin arrow pointing down (the header
// turns it over once the pull is far enough).
void statusArtPullArrow(QPainter& p, const QRectF& r) {
  const QColor grey(150, 150, 150);
  const double x = r.center().x(), u = r.width() / 15;
  p.setPen(QPen(grey, 1.6 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPointF(x, r.top() + 3 * u), QPointF(x, r.bottom() - 3 * u));
  QPainterPath head;
  head.moveTo(x - 5 * u, r.bottom() - 9 * u);
  head.lineTo(x, r.bottom() - 3 * u);
  head.lineTo(x + 5 * u, r.bottom() - 9 * u);
  p.setBrush(Qt::NoBrush);
  p.drawPath(head);
}

// The older empty-state picture: a broom by a swept patch of floor.
void statusArtNothingHint(QPainter& p, const QRectF& r) {
  const double u = r.height() / 59;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(234, 234, 238));
  p.drawEllipse(QPointF(r.center().x(), r.bottom() - 7 * u), r.width() * 0.42, 6 * u);
  ui::IconFont::draw(p, QStringLiteral("cleaning_services"), QRectF(r.left(), r.top(), r.width(), r.height() - 6 * u),
                     46 * u, QColor(200, 200, 206));
}

// The waiting view's frames: five bars of a sound wave, the crest running left to right.
ui::Image::Painter statusArtWave(int frame, int count) {
  return [frame, count](QPainter& p, const QRectF& r) {
    const double u = r.height() / 25, bar = 3.6 * u, gap = 2.4 * u;
    const double left = r.center().x() - (5 * bar + 4 * gap) / 2;
    for (int k = 0; k < 5; ++k) {
      const double level = 0.5 + 0.5 * std::cos(2 * M_PI * (double(frame - 1) / count - k / 5.0));
      const double h = r.height() * (0.3 + 0.62 * level);
      QPainterPath path;
      path.addRoundedRect(QRectF(left + k * (bar + gap), r.center().y() - h / 2, bar, h), bar / 2, bar / 2);
      p.fillPath(path, art::kGreen);
    }
  };
}

// The small loading view's frames: a three-quarter arc a twelfth of a turn further each frame.
ui::Image::Painter statusArtSpinner(int frame, int count) {
  return [frame, count](QPainter& p, const QRectF& r) {
    const double side = std::min(r.width(), r.height()), w = side * 0.09;
    const QRectF ring(r.center().x() - side / 2 + w, r.center().y() - side / 2 + w, side - 2 * w, side - 2 * w);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(37, 191, 160, 45), w));
    p.drawEllipse(ring);
    p.setPen(QPen(art::kGreen, w, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(ring, int(std::lround(90 * 16 - (frame - 1) * 360.0 * 16 / count)), -270 * 16);
  };
}

}  // namespace

void registerStatusArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  using ui::ImageStore;
  ImageStore::registerDrawing("status", QStringLiteral("refresh_pulldown"), QSizeF(15, 40), statusArtPullArrow);
  ImageStore::registerDrawing("status", QStringLiteral("nothing_hint"), QSizeF(113, 59), statusArtNothingHint);
  // The refresh controls' ring, the waiting view's wave, the loading view's arc.
  for (int i = 1; i <= 14; ++i)
    ImageStore::registerDrawing("status", frameName(QStringLiteral("loading_%1"), i, 0), QSizeF(30, 30),
                                art::dotRing(i, 14, art::kGreen));
  for (int i = 1; i <= 29; ++i)
    ImageStore::registerDrawing("status", frameName(QStringLiteral("loading%1"), i, 2), QSizeF(32, 25),
                                statusArtWave(i, 29));
  for (int i = 1; i <= 12; ++i)
    ImageStore::registerDrawing("status", frameName(QStringLiteral("lgloading_%1"), i, 2), QSizeF(30, 30),
                                statusArtSpinner(i, 12));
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
