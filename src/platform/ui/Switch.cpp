/*
 * Paints the track in drawRect but keeps the thumb as its own subview, so a state change slides
 * the thumb by laying it out again while the track is repainted in the other tint. setOn is where
 * m_on changes; a tap goes through it first, so ValueChanged handlers already read the new state.
 */
#include "platform/ui/Switch.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"

#include <QPainter>
#include <QPainterPath>

namespace zq::ui {

Switch::Switch(QObject* parent) : Control(parent) {
  setOpaque(false);
  setFrame(QRectF(0, 0, 51, 31));
  m_thumb = new View();
  m_thumb->setUserInteractionEnabled(false);
  m_thumb->setBackgroundColor(m_thumbTint);
  m_thumb->layer().setCornerRadius(13.5);
  m_thumb->layer().setShadowOpacity(0.25);
  m_thumb->layer().setShadowOffset(QSizeF(0, 2));
  m_thumb->layer().setShadowRadius(2);
  addSubview(m_thumb);
  layoutSubviews();
}

void Switch::setOn(bool on, bool animated) {
  if (on == m_on) return;
  m_on = on;
  if (animated) Animator::animate(0.25, [this] { layoutSubviews(); });
  else layoutSubviews();
  setNeedsDisplay();
}

void Switch::setOnTintColor(const QColor& c) {
  m_onTint = c;
  setNeedsDisplay();
}
void Switch::setOffTintColor(const QColor& c) {
  m_offTint = c;
  setNeedsDisplay();
}
void Switch::setThumbTintColor(const QColor& c) {
  m_thumbTint = c;
  m_thumb->setBackgroundColor(c);
}

void Switch::layoutSubviews() {
  const QRectF b = bounds();
  // At 51 by 31 the thumb is 27 across: it sits at x = 2 when off and at 51 - 2 - 27 = 22 when on.
  const double d = b.height() - 4;
  m_thumb->layer().setCornerRadius(d / 2);
  m_thumb->setFrame(QRectF(m_on ? b.right() - 2 - d : b.x() + 2, b.y() + 2, d, d));
}

void Switch::drawRect(QPainter& p, const QRectF& rect) {
  QPainterPath track;
  track.addRoundedRect(rect, rect.height() / 2, rect.height() / 2);
  p.fillPath(track, m_on ? m_onTint : m_offTint);
  if (!isEnabled()) p.fillPath(track, QColor(255, 255, 255, 110));
}

void Switch::endTracking(Touch*, TouchEvent*) {
  if (!isTouchInside()) return;
  setOn(!m_on, true);
  sendActionsForControlEvents(ValueChanged);
}

}  // namespace zq::ui
