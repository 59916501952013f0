#pragma once
// Pages side by side (or stacked) in a scroll view, each as large as the scroll view,
// through a content view and layout constraints; the drag start and the horizontal
// direction derived from it; activating single constraints.
#include <QList>
#include <QPointF>
#include <memory>

namespace zq::ui {
class View;
class ScrollView;
class LayoutConstraint;
}  // namespace zq::ui

namespace zq {

enum ZQScrollDirection { ZQScrollDirectionNone = 0, ZQScrollDirectionLeft = 2, ZQScrollDirectionRight = 3 };

// The content view holding the pages, made and added on first read. Its size follows the
// pages and sets the scroll view's content size.
ui::View* zq_contentView(ui::ScrollView* scrollView);
bool hasZq_contentView(const ui::ScrollView* scrollView);
QList<ui::View*> zq_scrollViewSubViews(const ui::ScrollView* scrollView);
// Stores the list and adds the views not yet in the content view to it, in order.
void setZq_ScrollViewSubViews(ui::ScrollView* scrollView, const QList<ui::View*>& views);
void zq_displaySubviewsHorizontal(ui::ScrollView* scrollView, const QList<ui::View*>& views);
void zq_displaySubviewsVertical(ui::ScrollView* scrollView, const QList<ui::View*>& views);
// Each view a page of the scroll view's size, one after the other; an empty list does
// nothing. Repeated calls add their constraints beside the earlier ones.
void zq_addContentViewConstraintHorizontal(ui::ScrollView* scrollView, bool horizontal, const QList<ui::View*>& views);
// One more page to the right of the content view's last subview (lay out at least one
// page first; without one nothing happens).
void zq_addHorizontalSubView(ui::ScrollView* scrollView, ui::View* view);

QPointF startDraggingPoint(const ui::ScrollView* scrollView);
void setStartDraggingPoint(ui::ScrollView* scrollView, const QPointF& point);
int scrollDirection(const ui::ScrollView* scrollView);
void setScrollDirection(ui::ScrollView* scrollView, int direction);
void recordStartDraggingPoint(ui::ScrollView* scrollView);
// 2 when the horizontal offset grew since the drag start, 3 when it shrank, unchanged
// when equal.
void judeScrollDirection(ui::ScrollView* scrollView);

// The view layer installs a constraint by activating it, whatever the view.
void zq_addConstraint(ui::View* view, const std::shared_ptr<ui::LayoutConstraint>& constraint);
void zq_removeConstraint(ui::View* view, const std::shared_ptr<ui::LayoutConstraint>& constraint);

}  // namespace zq
