/*
 * Draws the track itself and shows progress by the width of a child view. The setters for progress
 * and its tint go through layoutSubviews, the one place that sizes and colours the bar.
 */
#include "platform/ui/ProgressView.h"

#include "platform/ui/Animation.h"

#include <QPainter>
#include <algorithm>

namespace zq::ui {

ProgressView::ProgressView(QObject* parent) : View(parent) {
  setOpaque(false);
  setUserInteractionEnabled(false);
  setFrame(QRectF(0, 0, 0, 2));
  m_bar = new View();
  addSubview(m_bar);
}

void ProgressView::setProgress(double progress, bool animated) {
  m_progress = std::clamp(progress, 0.0, 1.0);
  // The stored progress changes at once; only the bar's frame takes 0.25 s to follow.
  if (animated) Animator::animate(0.25, [this] { layoutSubviews(); });
  else layoutSubviews();
}

void ProgressView::setProgressTintColor(const QColor& c) {
  m_tint = c;
  layoutSubviews();
}

void ProgressView::setTrackTintColor(const QColor& c) {
  m_track = c;
  setNeedsDisplay();
}

void ProgressView::layoutSubviews() {
  const QRectF b = bounds();
  m_bar->setBackgroundColor(m_tint.isValid() ? m_tint : tintColor());
  // A view 200 wide at progress 0.3 gets a bar 60 wide.
  m_bar->setFrame(QRectF(b.x(), b.y(), b.width() * m_progress, b.height()));
}

void ProgressView::drawRect(QPainter& p, const QRectF& rect) { p.fillRect(rect, m_track); }

}  // namespace zq::ui
