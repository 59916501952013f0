/*
 * Carries a list page from the end of a load to its next visible state. Success and failure each
 * choose the page's state and end both refresh controls, and success also sets the footer and
 * reloads the rows. The remaining functions attach the controls and prepare the view shown when
 * there is nothing to list.
 */
#include "screen/ui/ZQListPageStates.h"

#include "API/ZQNetManager.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseEntityListVC.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq {

namespace {
void endRefreshing(ui::TableView* table) {
  // Either control may be absent, so each is tested by itself.
  if (ZQRefreshHeader* h = header(table)) h->endRefreshing();
  if (ZQRefreshFooter* f = footer(table)) f->endRefreshing();
}
}  // namespace

void listPageLoadSucceeded(ZQBaseEntityListVC* page, ui::TableView* table, bool empty, bool hasMoreData) {
  page->showEntityViewWithOption(empty ? 3 : 1);
  // The ordinary end comes first, so that the footer's no-more-data state set below is the last
  // word.
  endRefreshing(table);
  if (ZQRefreshFooter* f = footer(table)) {
    if (hasMoreData) f->resetNoMoreData();
    else f->endRefreshingWithNoMoreData();
  }
  table->reloadData();
}

void listPageLoadFailed(ZQBaseEntityListVC* page, ui::TableView* table, const ZQErrorPtr& error, bool empty) {
  // Status 0 selects the no-network tip whatever the error says; otherwise a null error falls back
  // to the default message.
  if (ZQNetManager::getNetworkStatus() != 0)
    ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : ZQError::defaultNetworkErrorMessage());
  else
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络!"), QStringLiteral("wifi_home"));
  if (empty) page->showEntityViewWithOption(2);
  endRefreshing(table);
}

void addListPageRefresh(ui::TableView* table, std::function<void()> more, std::function<void()> refresh) {
  zq_addGifFooterWithRefreshingBlock(table, std::move(more));
  zq_addLegendHeaderWithRefreshingBlock(table, std::move(refresh));
}

void setupListPageEmptyView(ZQErrorView* empty, double viewHeight, std::function<void()> retry) {
  if (!empty) return;
  empty->setErrorMessage(QStringLiteral("获取数据失败"), QStringLiteral("请检查移动或WIFI网络，或去阅读已下载的内容"));
  empty->reloadButton()->setHidden(false);
  empty->setButtonTouchEventBlock(std::move(retry));
  // Half of the height left after the fixed deductions becomes the vertical centre: for 568 from
  // system 7 on, 568 - 44 - 36 - 20 = 468 and the centre is at 234. The horizontal centre is kept.
  double y = viewHeight - 44 - 36;
  if (Device::systemVersionAtLeast(QStringLiteral("7.0"))) y -= 20;
  empty->setCenter(QPointF(empty->center().x(), y / 2));
}

}  // namespace zq
