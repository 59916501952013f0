/*
 * Declares a control that holds one boolean and three colours, answers the same size whatever
 * space it is offered, and does its thumb layout, drawing and tap handling in overrides.
 */
#pragma once
// An on/off switch (51 × 31). A user's tap toggles it (animated) and sends value-changed;
// setting it from code sends nothing.
#include "platform/ui/Control.h"

namespace zq::ui {

class Switch : public Control {
 public:
  explicit Switch(QObject* parent = nullptr);
  bool isOn() const { return m_on; }
  void setOn(bool on, bool animated = false);
  QColor onTintColor() const { return m_onTint; }
  void setOnTintColor(const QColor& c);
  QColor offTintColor() const { return m_offTint; }
  void setOffTintColor(const QColor& c);
  QColor thumbTintColor() const { return m_thumbTint; }
  void setThumbTintColor(const QColor& c);

  QSizeF sizeThatFits(const QSizeF& size) const override { Q_UNUSED(size); return {51, 31}; }
  QSizeF intrinsicContentSize() const override { return {51, 31}; }
  void layoutSubviews() override;
  void drawRect(QPainter& painter, const QRectF& rect) override;
  void endTracking(Touch* touch, TouchEvent* event) override;
  QString accessibilityValue() const override { return m_on ? QStringLiteral("1") : QStringLiteral("0"); }
  // A setting of exactly 0 opts out; another value leaves the switch visible to accessibility.
  bool isAccessibilityElement() const override { return accessibilityElementSetting() != 0; }

 private:
  bool m_on = false;
  QColor m_onTint{76, 217, 100};
  QColor m_offTint{229, 229, 234};
  QColor m_thumbTint = Qt::white;
  // Made in the constructor and used unchecked afterwards, so it has to exist before
  // layoutSubviews or setThumbTintColor runs.
  View* m_thumb = nullptr;
};

}  // namespace zq::ui
