#pragma once
// The carousel's page dots drawn as pictures: the current page with one picture and the
// others with another. Without both pictures the dots keep the platform look (owners then
// colour them with the dot tint colours).
#include "platform/ui/Image.h"
#include "platform/ui/PageControl.h"

namespace zq {

class ZQPageControl : public ui::PageControl {
 public:
  ZQPageControl(const QRectF& frame, const ui::Image& normalImage, const ui::Image& highlightImage,
                QObject* parent = nullptr);

  ui::Image imagePageStateNormal() const { return m_normal; }
  void setImagePageStateNormal(const ui::Image& image);
  ui::Image imagePageStateHighlight() const { return m_highlight; }
  void setImagePageStateHighlight(const ui::Image& image);
  bool drawsPictures() const { return !m_normal.isNull() && !m_highlight.isNull(); }

  void setCurrentPage(int page);
  void endTracking(ui::Touch* touch, ui::TouchEvent* event) override;

 protected:
  void drawDot(QPainter& painter, const QRectF& rect, int index, bool current) override;

 private:
  ui::Image m_normal;
  ui::Image m_highlight;
};

}  // namespace zq
