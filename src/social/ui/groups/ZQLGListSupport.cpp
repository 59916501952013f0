/*
 * Helpers for the loading states of list pages, plus the lookup of their navigation stack. The
 * failure tip and the pull-to-refresh both test the network first, so being offline gives the same
 * tip either way.
 */
#include "social/ui/groups/ZQLGListSupport.h"

#include "API/ZQNetManager.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "social/ui/groups/ZQLGBaseVC.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

#include <QPointer>

namespace zq {

void lgShowFailureTip(const ZQErrorPtr& error) {
  if (!ZQNetManager::networkIsAvailable()) return ZQLGBaseVC::showNetworkTip();
  ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : QString(), QString());
}

ZQErrorView* lgNetworkErrorView(const QRectF& frame, std::function<void()> reload) {
  ZQErrorView* view = ZQErrorView::errorViewWithFrame(frame);
  view->setFrame(frame);
  view->setBackgroundColor(style::kPageBackground);
  view->setErrorMessage(QStringLiteral("网络连接失败"), QStringLiteral("无法连接到网络，请检查当前网络设置"));
  view->setReloadButtonTitie(QStringLiteral("重新加载"));
  view->setButtonTouchEventBlock(std::move(reload));
  view->setHidden(true);
  return view;
}

void lgAddPullToRefresh(ui::ScrollView* list, std::function<void()> reload) {
  // The block can run after the list has been destroyed; the guard then turns null and no header
  // is looked up.
  QPointer<ui::ScrollView> guard(list);
  zq_addLegendHeaderWithRefreshingBlock(list, [guard, reload] {
    if (ZQNetManager::networkIsAvailable()) {
      if (reload) reload();
      // The header is still refreshing here; ending it is left to the reload.
      return;
    }
    ZQLGBaseVC::showNetworkTip();
    if (ZQRefreshHeader* h = guard ? header(guard) : nullptr) h->endRefreshing();
  });
}

ui::NavigationController* lgHostNavigation(ui::ViewController* page) {
  if (!page) return nullptr;
  ui::ViewController* parent = page->parentViewController();
  // The parent's stack comes first; a parent without one falls back to the page's own, and the
  // result may still be null.
  ui::NavigationController* nav = parent ? parent->navigationController() : nullptr;
  return nav ? nav : page->navigationController();
}

}  // namespace zq
