/*
 * Holds the style, colour and running state of a spinner that takes its size from its style alone:
 * sizeThatFits ignores the space offered and returns the intrinsic size.
 */
#pragma once
// A spinning indicator in four styles; hidden while stopped unless told otherwise.
#include "platform/ui/View.h"

namespace zq::ui {

class ActivityIndicatorView : public View {
 public:
  enum class Style { WhiteLarge, White, Gray, GrayLarge };
  explicit ActivityIndicatorView(Style style = Style::White, QObject* parent = nullptr);
  Style style() const { return m_style; }
  void setStyle(Style style);
  QColor color() const { return m_color; }
  void setColor(const QColor& color);
  bool hidesWhenStopped() const { return m_hidesWhenStopped; }
  void setHidesWhenStopped(bool on);
  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return m_animating; }
  QSizeF intrinsicContentSize() const override;
  QSizeF sizeThatFits(const QSizeF& size) const override { Q_UNUSED(size); return intrinsicContentSize(); }
  void drawRect(QPainter& painter, const QRectF& rect) override;

 private:
  Style m_style;
  // Overwritten by setStyle, so a custom colour has to be set after the style.
  QColor m_color;
  bool m_hidesWhenStopped = true;
  bool m_animating = false;
};

}  // namespace zq::ui
