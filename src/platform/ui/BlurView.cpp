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
    const double scale = std::sqrt(std::abs(t.determinant()));
    const int radius = int(std::ceil(m_radius * scale / 2));
    QRect area = t.mapRect(rect).toAlignedRect().intersected(device->rect());
    // Only what the clip lets through is shown: the part blurred is that, widened by the
    // blur's reach (three box passes of half the radius) so the shown pixels come out as
    // if the whole view had been blurred. A view clipped away entirely blurs nothing.
    if (p.hasClipping()) {
      const int reach = 3 * std::max(1, radius / 2) + 1;
      const QRect shown = t.mapRect(p.clipBoundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
      area = shown.intersects(area) ? area.intersected(shown.adjusted(-reach, -reach, reach, reach)) : QRect();
    }
    if (!area.isEmpty()) {
      QImage behind = device->copy(area);
      blurImage(behind, radius);
      p.save();
      p.resetTransform();
      p.setClipRect(area, Qt::IntersectClip);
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
