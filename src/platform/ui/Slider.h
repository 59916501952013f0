/*
 * Holds a value and its two limits, and leaves the shape of the track and thumb to two virtual
 * methods that a subclass may replace. The setters for the value and the limits keep the minimum
 * no greater than the maximum and the value between them.
 */
#pragma once
// A slider: a value between minimum and maximum (0…1 by default) moved by dragging the
// thumb; value-changed while dragging (or at the end when not continuous).
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

namespace zq::ui {

class Slider : public Control {
  Q_OBJECT
 public:
  explicit Slider(QObject* parent = nullptr);
  double value() const { return m_value; }
  void setValue(double value, bool animated = false);
  double minimumValue() const { return m_min; }
  void setMinimumValue(double v);
  double maximumValue() const { return m_max; }
  void setMaximumValue(double v);
  bool isContinuous() const { return m_continuous; }
  void setContinuous(bool on) { m_continuous = on; }
  QColor minimumTrackTintColor() const { return m_minTint; }
  void setMinimumTrackTintColor(const QColor& c);
  QColor maximumTrackTintColor() const { return m_maxTint; }
  void setMaximumTrackTintColor(const QColor& c);
  QColor thumbTintColor() const { return m_thumbTint; }
  void setThumbTintColor(const QColor& c);
  // Images are kept in two slots: a state that includes highlighted fills one, and any other state
  // fills the other.
  void setThumbImage(const Image& image, ControlStates state = StateNormal);
  Image thumbImageForState(ControlStates state) const;

  virtual QRectF trackRectForBounds(const QRectF& bounds) const;
  // An override changes drawing, the grip area and the drag together. valueForX assumes that the
  // thumb's width is the same at every value and that it moves evenly along the track, so an
  // override must keep to that for the thumb to follow the finger.
  virtual QRectF thumbRectForBounds(const QRectF& bounds, const QRectF& track, double value) const;

  QSizeF intrinsicContentSize() const override { return {-1, 31}; }
  void drawRect(QPainter& painter, const QRectF& rect) override;
  // The thumb (with a margin) follows the finger.
  bool tracksDragsAt(const QPointF& point) const override;
  bool beginTracking(Touch* touch, TouchEvent* event) override;
  bool continueTracking(Touch* touch, TouchEvent* event) override;
  void endTracking(Touch* touch, TouchEvent* event) override;
  QString accessibilityValue() const override;
  AccessibilityTraits accessibilityTraits() const override { return Control::accessibilityTraits() | TraitAdjustable; }
  // Counts as an accessibility element unless the setting is exactly 0.
  bool isAccessibilityElement() const override { return accessibilityElementSetting() != 0; }

 private:
  double valueForX(double x) const;
  double m_value = 0, m_min = 0, m_max = 1;
  // When false, the moves of a drag update the value silently and a single event follows at the
  // end.
  bool m_continuous = true;
  // Horizontal distance from the thumb's centre to the finger, set when a drag begins and
  // meaningful only during it.
  double m_grabOffset = 0;
  QColor m_minTint{0, 122, 255}, m_maxTint{183, 183, 183}, m_thumbTint = Qt::white;
  Image m_thumbNormal, m_thumbHighlighted;
};

}  // namespace zq::ui
