#include "platform/ui/BlurView.h"

#include "platform/ui/Render.h"

#include <QPainter>
#include <cmath>

namespace zq::ui {

BlurView::BlurView(Style style, QObject* parent) : View(parent), m_style(style) { setOpaque(false); }

void BlurView::setStyle(Style style) {
  m_style = style;
  setNeedsDisplay();
}

void BlurView::setBlurRadius(double points) {
  m_radius = std::max(0.0, points);
  setNeedsDisplay();
}

void BlurView::drawRect(QPainter& p, const QRectF& rect) {
  // What is already drawn under us on the device is read back, blurred and put back.
  if (auto* device = dynamic_cast<QImage*>(p.device())) {
    const QTransform t = p.transform();
    const QRect area = t.mapRect(rect).toAlignedRect().intersected(device->rect());
    if (!area.isEmpty()) {
      const double scale = std::sqrt(std::abs(t.determinant()));
      QImage behind = device->copy(area);
      blurImage(behind, int(std::ceil(m_radius * scale / 2)));
      p.save();
      p.resetTransform();
      p.setClipRect(area);
      p.drawImage(area.topLeft(), behind);
      p.restore();
    }
  }
  QColor tint;
  switch (m_style) {
    case Style::Dark: tint = QColor(0x1c, 0x1c, 0x1c, 190); break;
    case Style::Light: tint = QColor(0xf8, 0xf8, 0xf8, 190); break;
    case Style::ExtraLight: tint = QColor(0xff, 0xff, 0xff, 220); break;
  }
  p.fillRect(rect, tint);
}

}  // namespace zq::ui
