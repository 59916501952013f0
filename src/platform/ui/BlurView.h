#pragma once
// Blurs what lies behind it and tints it (dark, light or extra light) at its alpha.
#include "platform/ui/View.h"

namespace zq::ui {

class BlurView : public View {
  Q_OBJECT
 public:
  enum class Style { Dark, Light, ExtraLight };
  explicit BlurView(Style style = Style::Dark, QObject* parent = nullptr);
  Style style() const { return m_style; }
  void setStyle(Style style);
  double blurRadius() const { return m_radius; }
  void setBlurRadius(double points);
  void drawRect(QPainter& painter, const QRectF& rect) override;
  bool wantsBackdrop() const override { return true; }

 private:
  Style m_style;
  double m_radius = 20;
};

}  // namespace zq::ui
