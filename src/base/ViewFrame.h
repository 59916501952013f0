#pragma once
// Frame arithmetic on views: one coordinate of the frame or centre at a time, relative
// moves, rectangle functions for computed frames, the cover shadow, the owning screen,
// a descendant of a class, a snapshot view and two optional view capabilities. All values
// are points as doubles, kept exactly.
#include <QPointF>
#include <QRectF>

namespace zq::ui {
class View;
class ImageView;
class Responder;
}  // namespace zq::ui

struct QMetaObject;

namespace zq {

// Each setter keeps the other frame and centre values.
void setOriginX(ui::View* view, double x);
void setOriginY(ui::View* view, double y);
void setSizeW(ui::View* view, double width);
void setSizeH(ui::View* view, double height);
void setOriginDeltaX(ui::View* view, double dx);
void setOriginDeltaY(ui::View* view, double dy);
void setSizeDeltaW(ui::View* view, double dw);
void setSizeDeltaH(ui::View* view, double dh);
void setCenterX(ui::View* view, double x);
void setCenterY(ui::View* view, double y);
void setCenterDeltaX(ui::View* view, double dx);
void setCenterDeltaY(ui::View* view, double dy);
void setPositionOffset(ui::View* view, const QPointF& offset);

QRectF rectWithX(const QRectF& rect, double x);
QRectF rectWithY(const QRectF& rect, double y);
QRectF rectWithWidth(const QRectF& rect, double width);
QRectF rectWithHeight(const QRectF& rect, double height);
QRectF rectWithSize(const QRectF& rect, double width, double height);
QRectF rectOffsetX(const QRectF& rect, double dx);
QRectF rectOffsetY(const QRectF& rect, double dy);
QPointF pointOffsetY(const QPointF& point, double dy);

double zq_x(const ui::View* view);
double zq_y(const ui::View* view);
double zq_width(const ui::View* view);
double zq_height(const ui::View* view);
double zq_centerX(const ui::View* view);
double vk_centerY(const ui::View* view);
void setZq_x(ui::View* view, double x);
void setZq_y(ui::View* view, double y);
void setZq_width(ui::View* view, double width);
void setZq_height(ui::View* view, double height);
void setZq_centerX(ui::View* view, double x);
void setVk_centerY(ui::View* view, double y);

// The shadow book covers carry: black, offset (0, 3), blur 1.2, opacity 0.2.
void setupImageCoverShadow(ui::View* view);
// The same with a shadow path of the current bounds (kept when the view resizes later).
void setupImageCoverShadowWithSetPath(ui::View* view);
void setupImageCoverShadowWithoutSetPath(ui::View* view);

// The controller owning the nearest ancestor (the view's own controller does not count),
// or null.
ui::Responder* getContainedViewController(const ui::View* view);
// The view itself or its first descendant (depth first, subview order) of the class.
ui::View* getSubviewWithClass(ui::View* view, const QMetaObject& type);
template <typename T>
T* getSubviewWithClass(ui::View* view) {
  return static_cast<T*>(getSubviewWithClass(view, T::staticMetaObject));
}

// A new image view (unparented) with the view's frame, a picture of it and its alpha.
ui::ImageView* snapShotForView(ui::View* view);

// Optional capabilities: a view type that answers them implements the interface; the
// free functions accept every view and do nothing for the others.
class BannerHandling {
 public:
  virtual ~BannerHandling() = default;
  virtual void startAutoScrollBanner(double interval) = 0;
  virtual void stopAutoScrollBanner() = 0;
};
class AreaScrolling {
 public:
  virtual ~AreaScrolling() = default;
  virtual void scrollToArea(const QRectF& area) = 0;
  virtual void scrollToTop() = 0;
};
void startAutoScrollBanner(ui::View* view, double interval);
void stopAutoScrollBanner(ui::View* view);
void scrollToArea(ui::View* view, const QRectF& area);
void scrollToTop(ui::View* view);

}  // namespace zq
