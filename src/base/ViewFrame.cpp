/*
 * Moves and resizes views, computes rectangles, and offers a few helpers that search the view
 * tree, take snapshots or style shadows. The single-value setters pass a small change function to
 * changeFrame or changeCenter, which read the current value, alter it and write it back whole. The
 * setZq_ and setVk_ functions forward to those setters and so share their null handling. The
 * banner and scroll functions at the end reach a view through an optional interface.
 */
#include "base/ViewFrame.h"

#include <QPainterPath>

#include "platform/foundation/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Render.h"
#include "platform/ui/View.h"

namespace zq {

namespace {

// The change works on a copy, and the view sees a single setFrame with the finished rectangle. A
// null view is ignored, which covers the setters built on this.
void changeFrame(ui::View* view, const std::function<void(QRectF&)>& change) {
  if (!view) return;
  QRectF frame = view->frame();
  change(frame);
  view->setFrame(frame);
}

void changeCenter(ui::View* view, const std::function<void(QPointF&)>& change) {
  if (!view) return;
  QPointF center = view->center();
  change(center);
  view->setCenter(center);
}

}  // namespace

// moveLeft shifts the whole rectangle, whereas setLeft would hold the right edge and alter the
// width. A frame at x 10 with width 100 set to x 30 still has width 100.
void setOriginX(ui::View* view, double x) { changeFrame(view, [x](QRectF& f) { f.moveLeft(x); }); }
void setOriginY(ui::View* view, double y) { changeFrame(view, [y](QRectF& f) { f.moveTop(y); }); }
// setWidth holds the left edge, so the right edge and the centre move.
void setSizeW(ui::View* view, double width) { changeFrame(view, [width](QRectF& f) { f.setWidth(width); }); }
void setSizeH(ui::View* view, double height) { changeFrame(view, [height](QRectF& f) { f.setHeight(height); }); }
void setOriginDeltaX(ui::View* view, double dx) { changeFrame(view, [dx](QRectF& f) { f.moveLeft(f.x() + dx); }); }
void setOriginDeltaY(ui::View* view, double dy) { changeFrame(view, [dy](QRectF& f) { f.moveTop(f.y() + dy); }); }
void setSizeDeltaW(ui::View* view, double dw) { changeFrame(view, [dw](QRectF& f) { f.setWidth(f.width() + dw); }); }
void setSizeDeltaH(ui::View* view, double dh) { changeFrame(view, [dh](QRectF& f) { f.setHeight(f.height() + dh); }); }
void setCenterX(ui::View* view, double x) { changeCenter(view, [x](QPointF& c) { c.setX(x); }); }
void setCenterY(ui::View* view, double y) { changeCenter(view, [y](QPointF& c) { c.setY(y); }); }
void setCenterDeltaX(ui::View* view, double dx) { changeCenter(view, [dx](QPointF& c) { c.rx() += dx; }); }
void setCenterDeltaY(ui::View* view, double dy) { changeCenter(view, [dy](QPointF& c) { c.ry() += dy; }); }
void setPositionOffset(ui::View* view, const QPointF& offset) {
  // Two separate frame writes: the view passes through a state where only x has moved.
  setOriginDeltaX(view, offset.x());
  setOriginDeltaY(view, offset.y());
}

QRectF rectWithX(const QRectF& rect, double x) { return QRectF(x, rect.y(), rect.width(), rect.height()); }
QRectF rectWithY(const QRectF& rect, double y) { return QRectF(rect.x(), y, rect.width(), rect.height()); }
QRectF rectWithWidth(const QRectF& rect, double width) { return QRectF(rect.x(), rect.y(), width, rect.height()); }
QRectF rectWithHeight(const QRectF& rect, double height) { return QRectF(rect.x(), rect.y(), rect.width(), height); }
QRectF rectWithSize(const QRectF& rect, double width, double height) {
  return rectWithHeight(rectWithWidth(rect, width), height);
}
QRectF rectOffsetX(const QRectF& rect, double dx) { return rectWithX(rect, rect.x() + dx); }
QRectF rectOffsetY(const QRectF& rect, double dy) { return rectWithY(rect, rect.y() + dy); }
QPointF pointOffsetY(const QPointF& point, double dy) { return QPointF(point.x(), point.y() + dy); }

// These readers need a non-null view, unlike the setters, which ignore null.
double zq_x(const ui::View* view) { return view->frame().x(); }
double zq_y(const ui::View* view) { return view->frame().y(); }
double zq_width(const ui::View* view) { return view->frame().width(); }
double zq_height(const ui::View* view) { return view->frame().height(); }
double zq_centerX(const ui::View* view) { return view->center().x(); }
double vk_centerY(const ui::View* view) { return view->center().y(); }
void setZq_x(ui::View* view, double x) { setOriginX(view, x); }
void setZq_y(ui::View* view, double y) { setOriginY(view, y); }
void setZq_width(ui::View* view, double width) { setSizeW(view, width); }
void setZq_height(ui::View* view, double height) { setSizeH(view, height); }
void setZq_centerX(ui::View* view, double x) { setCenterX(view, x); }
void setVk_centerY(ui::View* view, double y) { setCenterY(view, y); }

void setupImageCoverShadow(ui::View* view) {
  // The view must not be null in the shadow functions.
  ui::Layer& layer = view->layer();
  layer.setShadowColor(Qt::black);
  layer.setShadowOffset(QSizeF(0, 3));
  layer.setShadowRadius(1.2);
  layer.setShadowOpacity(0.2);
  view->setNeedsDisplay();
}

void setupImageCoverShadowWithSetPath(ui::View* view) {
  setupImageCoverShadow(view);
  QPainterPath path;
  // Taken from the bounds as they are now, so give the view its final size before calling this.
  path.addRect(view->bounds());
  view->layer().setShadowPath(path);
}

void setupImageCoverShadowWithoutSetPath(ui::View* view) { setupImageCoverShadow(view); }

ui::Responder* getContainedViewController(const ui::View* view) {
  if (!view) return nullptr;
  // A view's next responder is its controller when it is a controller's root view, else
  // its superview; anything that is not a view is a controller.
  for (const ui::View* v = view->superview(); v; v = v->superview()) {
    ui::Responder* next = v->nextResponder();
    // The first next responder that is not a view ends the climb. Starting at the superview is
    // what leaves out the view's own controller; a view without a superview gives null.
    if (next && !qobject_cast<ui::View*>(next)) return next;
  }
  return nullptr;
}

ui::View* getSubviewWithClass(ui::View* view, const QMetaObject& type) {
  if (!view) return nullptr;
  // inherits() also accepts the class itself, so both exact and derived types match, and the
  // starting view is tested before its descendants.
  if (view->metaObject()->inherits(&type)) return view;
  // A match nested deep in the first subview wins over a second subview that matches directly.
  for (ui::View* sub : view->subviews()) {
    if (ui::View* found = getSubviewWithClass(sub, type)) return found;
  }
  return nullptr;
}

ui::ImageView* snapShotForView(ui::View* view) {
  // The same scale goes to the snapshot and to the image made from it, so that the picture's
  // pixels map back to the view's size in points. The view must not be null.
  const QImage picture = ui::snapshot(view, view->bounds().size(), Device::profile().scale, view->isOpaque());
  // The image view has no parent yet, so the caller has to place it in a view tree or delete it.
  auto* shot = new ui::ImageView(ui::Image(picture, Device::profile().scale));
  shot->setFrame(view->frame());
  shot->setAlpha(view->alpha());
  return shot;
}

void startAutoScrollBanner(ui::View* view, double interval) {
  // A cross-cast from the view to an interface that ui::View itself need not know; a view type
  // takes part by inheriting from both. A null view or one without the interface gives a null
  // handler, and the call does nothing.
  if (auto* handler = dynamic_cast<BannerHandling*>(view)) handler->startAutoScrollBanner(interval);
}
void stopAutoScrollBanner(ui::View* view) {
  if (auto* handler = dynamic_cast<BannerHandling*>(view)) handler->stopAutoScrollBanner();
}
void scrollToArea(ui::View* view, const QRectF& area) {
  // Found the same way as the banner interface, but independent of it: a view may implement either
  // one, both or neither.
  if (auto* handler = dynamic_cast<AreaScrolling*>(view)) handler->scrollToArea(area);
}
void scrollToTop(ui::View* view) {
  if (auto* handler = dynamic_cast<AreaScrolling*>(view)) handler->scrollToTop();
}

}  // namespace zq
