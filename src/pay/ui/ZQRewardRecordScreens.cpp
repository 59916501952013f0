/*
 * Free functions that the record lists call with their own controller, table or template cell;
 * nothing is kept here between calls. The row height comes from filling a spare cell and asking
 * its constraints, so it follows the layout of ZQRewardRecordCell without repeating its numbers.
 */
#include "pay/ui/ZQRewardRecordScreens.h"

#include "API/ZQNetManager.h"
#include "models/ZQAnnouncer.h"
#include "pay/ui/ZQRewardRecordCell.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "screen/ui/CustomNavigationBar.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

// The table is returned without being added to the controller's view, which is left to the caller.
// Its frame is computed once from the view's current bounds, so those should be final by then.
ui::TableView* makeRewardRecordTable(ui::ViewController* vc, ui::TableViewDataSource* dataSource,
                                     ui::TableViewDelegate* delegate, std::function<void()> loadMore) {
  const double top = customBarHeight();
  const QRectF b = vc->view()->bounds();
  auto* table = new ui::TableView(ui::TableView::Style::Grouped);
  table->setFrame(QRectF(b.x(), top, b.width(), b.height() - top));
  table->setDataSource(dataSource, vc);
  table->setDelegate(delegate, vc);
  table->setBackgroundColor(style::kPageBackground);
  table->setSeparatorColor(style::kSeparator);
  table->setSeparatorInset(ui::EdgeInsets{0, 60, 0, 0});
  zq_addGifFooterWithRefreshingBlock(table, std::move(loadMore));
  return table;
}

bool rewardRecordsStopLoadMoreOffline(ui::TableView* table) {
  if (ZQNetManager::getNetworkStatus() != ZQNetworkNone) return false;
  ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络!"), QStringLiteral("wifi_home"));
  // Ends the footer's running state, as no request will follow to end it.
  if (ZQRefreshFooter* f = footer(table)) f->endRefreshing();
  return true;
}

double rewardRecordFittedHeight(ZQRewardRecordCell* templateCell, ui::TableView* table,
                                const std::shared_ptr<ZQRewardRecord>& record) {
  const double w = table->bounds().width();
  // The width must be set before setDataSource, which derives the name and wrapping widths from
  // the content's bounds. The height of 100 is just a starting value and not the result.
  templateCell->setFrame(QRectF(0, 0, w, 100));
  templateCell->contentView()->setFrame(QRectF(0, 0, w, 100));
  templateCell->setDataSource(record);
  return templateCell->contentView()->systemLayoutSizeFittingSize(QSizeF(w, -1)).height();
}

// Does nothing without a controller or a navigation controller. The announcer is filled with just
// these four fields of the record.
void pushRewardSupporterCentre(ui::ViewController* vc, const ZQRewardRecord& record) {
  ui::NavigationController* nav = vc ? vc->navigationController() : nullptr;
  if (!nav) return;
  auto announcer = std::make_shared<ZQAnnouncer>();
  announcer->aId = qint64(record.userId);
  announcer->nickName = record.userNick;
  announcer->cover = record.userCover;
  announcer->flag = qint64(record.userFlag);
  auto* centre = new ZQPersonalCenterVC(1);
  centre->setCurAnnouncer(announcer);
  nav->pushViewController(centre, true);
}

}  // namespace zq
