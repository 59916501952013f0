/*
 * Declares a bar of fixed height whose filled part is a subview and whose track is painted by the
 * view.
 */
#pragma once
// A thin bar showing progress 0…1.
#include "platform/ui/View.h"

namespace zq::ui {

class ProgressView : public View {
 public:
  explicit ProgressView(QObject* parent = nullptr);
  double progress() const { return m_progress; }
  void setProgress(double progress, bool animated = false);
  QColor progressTintColor() const { return m_tint; }
  void setProgressTintColor(const QColor& c);
  QColor trackTintColor() const { return m_track; }
  void setTrackTintColor(const QColor& c);
  QSizeF intrinsicContentSize() const override { return {-1, 2}; }
  // Takes whatever width is offered and ignores the offered height.
  QSizeF sizeThatFits(const QSizeF& size) const override { return {size.width(), 2}; }
  void layoutSubviews() override;
  void drawRect(QPainter& painter, const QRectF& rect) override;

 private:
  double m_progress = 0;
  // Invalid until set, and the bar then uses the view's tintColor().
  QColor m_tint;
  QColor m_track{183, 183, 183};
  View* m_bar = nullptr;
};

}  // namespace zq::ui
