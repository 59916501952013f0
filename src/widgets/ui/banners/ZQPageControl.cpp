/*
 * Draws page dots from two pictures and asks for a redraw after each change of picture or page and
 * at the end of a touch. The choice between pictures and platform dots is made anew for each dot
 * drawn, so setting or clearing a picture later is enough to switch the look.
 */
#include "widgets/ui/banners/ZQPageControl.h"

namespace zq {

ZQPageControl::ZQPageControl(const QRectF& frame, const ui::Image& normalImage, const ui::Image& highlightImage,
                             QObject* parent)
    : ui::PageControl(parent), m_normal(normalImage), m_highlight(highlightImage) {
  setFrame(frame);
}

void ZQPageControl::setImagePageStateNormal(const ui::Image& image) {
  m_normal = image;
  setNeedsDisplay();
}

void ZQPageControl::setImagePageStateHighlight(const ui::Image& image) {
  m_highlight = image;
  setNeedsDisplay();
}

void ZQPageControl::setCurrentPage(int page) {
  ui::PageControl::setCurrentPage(page);
  setNeedsDisplay();
}

void ZQPageControl::endTracking(ui::Touch* touch, ui::TouchEvent* event) {
  ui::PageControl::endTracking(touch, event);
  setNeedsDisplay();
}

void ZQPageControl::drawDot(QPainter& painter, const QRectF& rect, int index, bool current) {
  if (!drawsPictures()) {
    ui::PageControl::drawDot(painter, rect, index, current);
    return;
  }
  // Each picture at its own size, centred on its dot.
  const ui::Image& image = current ? m_highlight : m_normal;
  const QSizeF size = image.size();
  // A 10 by 6 picture on a dot centred at (20, 10) is drawn from (15, 7); it is not scaled to the
  // dot's rectangle.
  image.draw(painter, QRectF(rect.center().x() - size.width() / 2, rect.center().y() - size.height() / 2,
                             size.width(), size.height()));
}

}  // namespace zq
