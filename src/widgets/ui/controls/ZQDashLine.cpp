/*
 * Strokes one dashed line from the view's top left corner, using the width and colour held at the
 * time of painting.
 */
#include "widgets/ui/controls/ZQDashLine.h"

#include "widgets/ui/ZQWidgetStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace zq {

ZQDashLine::ZQDashLine(const QRectF& frame, QObject* parent) : View(frame, parent) { setupProperty(); }

void ZQDashLine::setupProperty() {
  m_lineWidth = 2;
  m_lineColor = style::widgets::kDashLine;
}

void ZQDashLine::drawRect(QPainter& painter, const QRectF& rect) {
  const double w = rect.width(), h = rect.height();
  QPainterPath path(QPointF(0, 0));
  if (w < h) path.lineTo(0, h);
  else path.lineTo(w, 0);
  // Keeps the divisions by the line width below away from zero.
  if (m_lineWidth <= 0) return;
  QPen pen(m_lineColor, m_lineWidth);
  pen.setCapStyle(Qt::FlatCap);
  // Qt measures dashes in pen widths.
  pen.setDashPattern({2 / m_lineWidth, 2 / m_lineWidth});
  // At a line width of 4 this is 0.5 pen widths, or 2 points: one whole dash, so the line starts
  // with a gap.
  pen.setDashOffset(2 / m_lineWidth);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.strokePath(path, pen);
}

}  // namespace zq
