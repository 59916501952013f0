/*
 * Maps a value to a thumb position and a finger position back to a value. thumbRectForBounds does
 * the first and valueForX is its inverse, and drawing, hit testing and dragging all go through
 * them. A drag starts only near the thumb, remembers where it was gripped, and then feeds each
 * move through valueForX into setValue.
 */
#include "platform/ui/Slider.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace zq::ui {

namespace {
constexpr double kThumb = 28;
}

Slider::Slider(QObject* parent) : Control(parent) { setOpaque(false); }

void Slider::setValue(double value, bool) {
  // std::clamp needs its lower bound to be no greater than its upper one, which the inner max
  // guarantees. No event is sent here; the tracking methods do that.
  const double v = std::clamp(value, m_min, std::max(m_min, m_max));
  if (v == m_value) return;
  m_value = v;
  setNeedsDisplay();
}

void Slider::setMinimumValue(double v) {
  m_min = v;
  // The limit set last wins and pushes the other along: a minimum of 5 on a 0 to 1 slider makes
  // the maximum 5 too, and the value is then clamped to 5.
  if (m_max < m_min) m_max = m_min;
  setValue(m_value);
}

void Slider::setMaximumValue(double v) {
  m_max = v;
  if (m_min > m_max) m_min = m_max;
  setValue(m_value);
}

void Slider::setMinimumTrackTintColor(const QColor& c) {
  m_minTint = c;
  setNeedsDisplay();
}
void Slider::setMaximumTrackTintColor(const QColor& c) {
  m_maxTint = c;
  setNeedsDisplay();
}
void Slider::setThumbTintColor(const QColor& c) {
  m_thumbTint = c;
  setNeedsDisplay();
}

void Slider::setThumbImage(const Image& image, ControlStates state) {
  if (state & StateHighlighted) m_thumbHighlighted = image;
  else m_thumbNormal = image;
  setNeedsDisplay();
}

Image Slider::thumbImageForState(ControlStates state) const {
  // A highlighted thumb without its own image falls back to the normal one; if that is null too,
  // the default circle is used.
  if ((state & StateHighlighted) && !m_thumbHighlighted.isNull()) return m_thumbHighlighted;
  return m_thumbNormal;
}

QRectF Slider::trackRectForBounds(const QRectF& b) const {
  return QRectF(b.x(), b.y() + (b.height() - 2) / 2, b.width(), 2);
}

QRectF Slider::thumbRectForBounds(const QRectF& b, const QRectF& track, double value) const {
  const Image img = thumbImageForState(state());
  const QSizeF size = img.isNull() ? QSizeF(kThumb, kThumb) : img.size();
  const double span = m_max - m_min;
  // The thumb's left edge travels the track width less the thumb width, so the thumb stays within
  // the track. On a 228-point track with the 28-point thumb, a value of 0.25 in 0 to 1 puts it at
  // 50. An empty range rests at the left end and avoids dividing by zero.
  const double f = span > 0 ? (value - m_min) / span : 0;
  const double x = track.x() + f * (track.width() - size.width());
  return QRectF(x, b.y() + (b.height() - size.height()) / 2, size.width(), size.height());
}

double Slider::valueForX(double x) const {
  const QRectF track = trackRectForBounds(bounds());
  // Only the thumb's width is used here, so the value passed does not matter.
  const QRectF thumb = thumbRectForBounds(bounds(), track, m_min);
  const double travel = track.width() - thumb.width();
  if (travel <= 0) return m_min;
  // Here x is where the thumb's centre should be, hence the half width: with a 228-point track and
  // a 28-point thumb, x = 114 gives (114 - 14) / 200 = 0.5. Positions past either end stop at the
  // limits.
  const double f = std::clamp((x - track.x() - thumb.width() / 2) / travel, 0.0, 1.0);
  return m_min + f * (m_max - m_min);
}

void Slider::drawRect(QPainter& p, const QRectF&) {
  const QRectF b = bounds();
  const QRectF track = trackRectForBounds(b);
  const QRectF thumb = thumbRectForBounds(b, track, m_value);
  // The two track colours meet under the thumb's centre, where the thumb drawn afterwards hides
  // the join.
  const double split = thumb.center().x();
  QPainterPath left, right;
  left.addRoundedRect(QRectF(track.x(), track.y(), split - track.x(), track.height()), 1, 1);
  right.addRoundedRect(QRectF(split, track.y(), track.right() - split, track.height()), 1, 1);
  p.fillPath(right, m_maxTint);
  p.fillPath(left, m_minTint);
  const Image img = thumbImageForState(state());
  if (!img.isNull()) {
    img.draw(p, thumb);
    return;
  }
  p.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
  p.setBrush(m_thumbTint);
  // The inset is half the pen width, which keeps the stroke inside the thumb's rect.
  p.drawEllipse(thumb.adjusted(0.25, 0.25, -0.25, -0.25));
}

bool Slider::tracksDragsAt(const QPointF& point) const {
  return isEnabled() && thumbRectForBounds(bounds(), trackRectForBounds(bounds()), m_value).adjusted(-10, -10, 10, 10).contains(point);
}

bool Slider::beginTracking(Touch* touch, TouchEvent*) {
  const QPointF at = touch->locationInView(this);
  if (!tracksDragsAt(at)) return false;
  // Keeps the thumb from jumping to centre itself under the finger: gripped 6 points right of
  // centre, it stays 6 points behind for the whole drag.
  m_grabOffset = at.x() - thumbRectForBounds(bounds(), trackRectForBounds(bounds()), m_value).center().x();
  return true;
}

bool Slider::continueTracking(Touch* touch, TouchEvent*) {
  const double v = valueForX(touch->locationInView(this).x() - m_grabOffset);
  // Moves that leave the value as it was, such as those beyond an end, send nothing.
  if (v != m_value) {
    setValue(v);
    if (m_continuous) sendActionsForControlEvents(ValueChanged);
  }
  return true;
}

void Slider::endTracking(Touch*, TouchEvent*) {
  if (!m_continuous) sendActionsForControlEvents(ValueChanged);
}

QString Slider::accessibilityValue() const {
  const double span = m_max - m_min;
  // Reports the share of the range, not the raw value: 12.5 between 10 and 20 reads as 25%.
  return QStringLiteral("%1%").arg(qRound(span > 0 ? (m_value - m_min) / span * 100 : 0));
}

}  // namespace zq::ui
