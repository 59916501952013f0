/*
 * Paints a flat bar whose filled part follows a stored fraction. setProgress brings the value into
 * range and asks for a redraw; drawRect then passes the fraction and the rectangle's size to the
 * static painter, which fills the track and lays the bar over it.
 */
#include "widgets/ui/controls/ZQProgressView.h"

#include "widgets/ui/ZQWidgetStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace zq {

namespace {
constexpr double kRadius = 2;
}  // namespace

void ZQPaintStyleKit::drawProgressBarWithFrame(QPainter& painter, const QRectF&, double progress, double width,
                                               double height) {
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath track;
  track.addRoundedRect(QRectF(0, 0, width, height), kRadius, kRadius);
  painter.fillPath(track, style::widgets::kProgressTrack);

  const double w = progress * width;
  // The track is painted by now, so zero progress leaves it empty.
  if (w <= 0 || height <= 0) return;
  // Rounded on the left only: the right end stays square.
  const double r = std::min({kRadius, w, height / 2});
  // The radius shrinks with a narrow bar: w = 1 and height = 10 give r = 1, so the arcs stay
  // inside it.
  QPainterPath bar;
  bar.moveTo(w, 0);
  bar.lineTo(w, height);
  bar.lineTo(r, height);
  bar.arcTo(QRectF(0, height - 2 * r, 2 * r, 2 * r), 270, -90);
  bar.lineTo(0, r);
  bar.arcTo(QRectF(0, 0, 2 * r, 2 * r), 180, -90);
  bar.closeSubpath();
  painter.fillPath(bar, style::widgets::kProgressFill);
}

ZQProgressView::ZQProgressView(const QRectF& frame, QObject* parent) : View(frame, parent) { m_progress = 0.5; }

void ZQProgressView::setProgress(double progress) {
  // std::clamp would return NaN unchanged, as comparisons with it are false.
  if (std::isnan(progress)) progress = 0;
  m_progress = std::clamp(progress, 0.0, 1.0);
  setNeedsDisplay();
}

void ZQProgressView::drawRect(QPainter& painter, const QRectF& rect) {
  ZQPaintStyleKit::drawProgressBarWithFrame(painter, rect, m_progress, rect.width(), rect.height());
}

}  // namespace zq
