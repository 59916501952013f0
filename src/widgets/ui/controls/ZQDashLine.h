#pragma once
// A dashed separator along the longer side of its frame (horizontal along the top edge
// when the frame is square or wider, vertical along the left edge when taller): 2 points
// drawn, 2 skipped, phase 2. Half the stroke falls outside the view.
#include "platform/ui/View.h"

namespace zq {

class ZQDashLine : public ui::View {
 public:
  explicit ZQDashLine(const QRectF& frame = QRectF(), QObject* parent = nullptr);

  double lineWith() const { return m_lineWidth; }
  // Neither setter redraws by itself.
  void setLineWith(double width) { m_lineWidth = width; }
  QColor lineColor() const { return m_lineColor; }
  void setLineColor(const QColor& color) { m_lineColor = color; }

  void drawRect(QPainter& painter, const QRectF& rect) override;

 private:
  void setupProperty();
  double m_lineWidth = 2;
  QColor m_lineColor;
};

}  // namespace zq
