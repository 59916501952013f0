#pragma once
// Horizontal paging scroll views of screens whose pages are one screen wide. A touch in
// the first 16 whole points of a page is taken neither by the scroll view nor by its
// content, so the views and gestures behind it (the navigation controller's edge swipe
// back) get it; elsewhere the topmost subview under the finger takes it.
#include "platform/ui/ScrollView.h"

namespace zq {

class ZQScrollView : public ui::ScrollView {
 public:
  using ui::ScrollView::ScrollView;
  ui::View* hitTest(const QPointF& point, ui::TouchEvent* event) override;
};

// The listen tab's container: the edge is kept free only on the first page, and a hidden,
// non-interactive or nearly transparent scroll view takes no touch at all.
class ZQSlideScrollView : public ui::ScrollView {
 public:
  using ui::ScrollView::ScrollView;
  ui::View* hitTest(const QPointF& point, ui::TouchEvent* event) override;
};

}  // namespace zq
