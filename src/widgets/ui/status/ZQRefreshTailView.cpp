/*
 * Connects a delegate to the load-more footer of a scroll view. Both setters pass their value to
 * the base class before trying to attach, because attach reads what the base holds. Enabling, the
 * more flag and starting or ending a refresh are passed on to whatever footer the scroll view has
 * at that moment, and have no footer to act on before it is attached.
 */
#include "widgets/ui/status/ZQRefreshTailView.h"

#include "platform/ui/ScrollView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

ZQRefreshTailView* ZQRefreshTailView::tail() { return new ZQRefreshTailView; }

void ZQRefreshTailView::attach() {
  if (!m_scrollView || !delegate()) return;
  // The footer's callback may outlive this controller, so it goes through a guarded pointer.
  QPointer<ZQRefreshTailView> self(this);
  zq_addGifFooterWithRefreshingTarget(m_scrollView, this, [self](QObject* sender) {
    if (self && self->delegate()) self->delegate()->refreshDidBegining(sender);
  });
}

void ZQRefreshTailView::setDelegate(ZQRefreshViewDelegate* delegate, QObject* owner) {
  ZQRefreshBaseView::setDelegate(delegate, owner);
  attach();
}

void ZQRefreshTailView::setScrollView(ui::ScrollView* scrollView) {
  ZQRefreshBaseView::setScrollView(scrollView);
  attach();
  addGifImages(m_scrollView);
}

void ZQRefreshTailView::setEnable(bool enable) {
  ZQRefreshBaseView::setEnable(enable);
  if (ZQRefreshFooter* f = footer(m_scrollView)) f->setHidden(!enable);
}

void ZQRefreshTailView::setMore(bool more) {
  ZQRefreshBaseView::setMore(more);
  ZQRefreshFooter* f = footer(m_scrollView);
  if (!f) return;
  if (more) f->resetNoMoreData();
  else f->endRefreshingWithNoMoreData();
}

void ZQRefreshTailView::beginRefreshing() {
  if (ZQRefreshFooter* f = footer(m_scrollView)) f->beginRefreshing();
}

void ZQRefreshTailView::endRefreshing() {
  if (ZQRefreshFooter* f = footer(m_scrollView)) f->endRefreshing();
}

void ZQRefreshTailView::removeFromSuperview() { zq_removeFooter(m_scrollView); }

}  // namespace zq
