/*
 * Connects a delegate to the pull-down header of a scroll view. Both setters hand their value to
 * the base class first and then try to attach, so the scroll view and the delegate may arrive in
 * either order. The remaining calls look the header up on the scroll view each time and do nothing
 * when it has none.
 */
#include "widgets/ui/status/ZQRefreshHeadView.h"

#include "platform/ui/ScrollView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq {

ZQRefreshHeadView* ZQRefreshHeadView::head() { return new ZQRefreshHeadView; }

void ZQRefreshHeadView::attach() {
  if (!m_scrollView || !delegate()) return;
  // The callback can run after this controller is destroyed, so it holds a guarded pointer and
  // asks for the delegate afresh on every refresh.
  QPointer<ZQRefreshHeadView> self(this);
  zq_addLegendHeaderWithRefreshingTarget(m_scrollView, this, [self](QObject* sender) {
    if (self && self->delegate()) self->delegate()->refreshDidBegining(sender);
  });
}

void ZQRefreshHeadView::setDelegate(ZQRefreshViewDelegate* delegate, QObject* owner) {
  ZQRefreshBaseView::setDelegate(delegate, owner);
  attach();
}

void ZQRefreshHeadView::setScrollView(ui::ScrollView* scrollView) {
  ZQRefreshBaseView::setScrollView(scrollView);
  attach();
}

void ZQRefreshHeadView::setEnable(bool enable) {
  ZQRefreshBaseView::setEnable(enable);
  if (ZQRefreshHeader* h = header(m_scrollView)) h->setHidden(!enable);
}

void ZQRefreshHeadView::beginRefreshing() {
  if (ZQRefreshHeader* h = header(m_scrollView)) h->beginRefreshing();
}

void ZQRefreshHeadView::endRefreshing() {
  if (ZQRefreshHeader* h = header(m_scrollView)) h->endRefreshing();
}

void ZQRefreshHeadView::removeFromSuperview() { zq_removeHeader(m_scrollView); }

}  // namespace zq
