/*
 * Draws twelve round-capped spokes that fade behind a moving lead spoke. startAnimating attaches a
 * repeating layer animation that takes the value "zq.step" from 0 to 12 each second, and drawRect
 * reads that value back to pick the lead. m_animating guards start and stop, so a repeated call
 * changes nothing.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include "platform/ui/Layer.h"

#include <QPainter>
#include <cmath>

namespace zq::ui {

namespace {
const QString kSpinKey = QStringLiteral("zq.spin");
}

ActivityIndicatorView::ActivityIndicatorView(Style style, QObject* parent) : View(parent), m_style(style) {
  setOpaque(false);
  setUserInteractionEnabled(false);
  setStyle(style);
  setHidden(true);
}

void ActivityIndicatorView::setStyle(Style style) {
  m_style = style;
  m_color = (style == Style::Gray || style == Style::GrayLarge) ? QColor(0x99, 0x99, 0x99) : Qt::white;
  const QSizeF s = intrinsicContentSize();
  // Reading the centre before the resize and restoring it afterwards keeps the view in place when
  // a style changes its size.
  const QPointF c = center();
  setBounds(QRectF(QPointF(0, 0), s));
  setCenter(c);
  setNeedsDisplay();
}

void ActivityIndicatorView::setColor(const QColor& color) {
  m_color = color;
  setNeedsDisplay();
}

void ActivityIndicatorView::setHidesWhenStopped(bool on) {
  m_hidesWhenStopped = on;
  if (!m_animating) setHidden(on);
}

QSizeF ActivityIndicatorView::intrinsicContentSize() const {
  const bool large = m_style == Style::WhiteLarge || m_style == Style::GrayLarge;
  return large ? QSizeF(37, 37) : QSizeF(20, 20);
}

void ActivityIndicatorView::startAnimating() {
  if (m_animating) return;
  m_animating = true;
  setHidden(false);
  // Twelve spokes stepping round once a second.
  auto spin = LayerAnimation::keyframe(QStringLiteral("zq.step"));
  spin->values = {0.0, 12.0};
  spin->duration = 1;
  spin->repeatCount = HUGE_VAL;
  layer().addAnimation(spin, kSpinKey);
}

void ActivityIndicatorView::stopAnimating() {
  if (!m_animating) return;
  m_animating = false;
  layer().removeAnimation(kSpinKey);
  if (m_hidesWhenStopped) setHidden(true);
}

void ActivityIndicatorView::drawRect(QPainter& p, const QRectF& rect) {
  const double step = m_animating ? std::floor(layer().presentationValue(QStringLiteral("zq.step"), 0.0).toDouble()) : 0;
  const QPointF c = rect.center();
  const double r = std::min(rect.width(), rect.height()) / 2;
  const double w = std::max(1.5, r / 5);
  for (int i = 0; i < 12; ++i) {
    QColor col = m_color;
    // How many steps the lead has moved past this spoke. Adding 24 keeps the operand positive,
    // since step - i can reach -11. With step 3, spoke 3 has age 0 and alpha 1, while spoke 4 has
    // age 11 and alpha 0.3125.
    const int age = int(std::fmod(step - i + 24, 12));
    col.setAlphaF(float(0.25 + 0.75 * (1 - age / 12.0)));
    // Spoke 0 points up, as y grows downwards, and the rest follow clockwise in 30 degree steps.
    const double a = i * M_PI / 6 - M_PI / 2;
    const QPointF dir(std::cos(a), std::sin(a));
    p.setPen(QPen(col, w, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + dir * (r * 0.5), c + dir * (r - w / 2));
  }
}

}  // namespace zq::ui
