/*
 * Lists exchangeable items by group and carries an exchange from the button tap to the service's
 * answer. loadData fetches the groups and showGroups puts them in m_dataSource, which the table
 * methods read. Items sit on even rows with spacer rows between them, and itemAtIndexPath is the
 * one place that turns a row into an item. A tap on a cell's button goes through the login and
 * balance checks to a pop-up, whose button leads to the delegate or to sendExchangeRequest.
 */
#include "pay/ui/ZQExchangeListVC.h"

#include <QPointer>

#include "API/ZQError.h"
#include "API/ZQExchangeListApi.h"
#include "API/ZQExchangeStuffApi.h"
#include "account/ZQUserManager.h"
#include "account/ui/login/ZQLoginViewController.h"
#include "base/ImageWebCache.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQExchangeTipHUD.h"
#include "pay/ui/ZQMissionSectionHeaderView.h"
#include "pay/ui/ZQMissionsArt.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "screen/ui/ZQShell.h"

namespace zq {

namespace {
const QString kExchangeCellId = QStringLiteral("ZQPointsExchangeCell");
const QString kExchangeHeaderId = QStringLiteral("ZQMissionSectionHeaderView");
const QString kExchangeSpacerId = QStringLiteral("ZQExchangeSpacerCell");
}  // namespace

ZQExchangeListVC::ZQExchangeListVC(QObject* parent) : ZQPointsChildVC(parent) { registerMissionsArt(); }

ZQExchangeListVC::~ZQExchangeListVC() = default;

ZQExchangeTipHUD* ZQExchangeListVC::tipHUD() const { return m_tipHUD; }

void ZQExchangeListVC::setupTableView(ui::TableView* table) {
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->registerCellClass<ZQPointsExchangeCell>(kExchangeCellId);
  table->registerHeaderFooterClass<ZQMissionSectionHeaderView>(kExchangeHeaderId);
  table->registerCellClass<ui::TableViewCell>(kExchangeSpacerId);
}

// ---- loading ----

void ZQExchangeListVC::loadData() {
  // Only an empty list asks for the covering loading state; a reload leaves the present rows in
  // view, and they also stay if it fails.
  if (m_dataSource.isEmpty()) callParentVCMethodLoadStart();
  auto api = std::make_shared<ZQExchangeListApi>();
  QPointer<ZQExchangeListVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self](ZQRequest& request) {
        if (!self) return;
        // The container expects the content size to be synced before it hears of the finish, and
        // showGroups does that.
        self->showGroups(static_cast<ZQExchangeListApi&>(request).groups);
        self->callParentVCMethodLoadFinish();
      },
      [self](ZQRequest&) {
        if (self) self->callParentVCMethodLoadErrorOccur();
      });
}

void ZQExchangeListVC::showGroups(ZQList<ZQExchangeItemGroup> groups) {
  m_dataSource = std::move(groups);
  tableView()->reloadData();
  syncParentContentSize();
}

// ---- table ----

int ZQExchangeListVC::rowsForItemCount(qsizetype count) {
  // A spacer goes between items but not after the last: 3 items give 5 rows, with items on 0, 2
  // and 4. Zero needs its own case, as 2 * 0 - 1 would be -1.
  if (count <= 1) return int(std::max<qsizetype>(0, count));
  return int(2 * count - 1);
}

// Gives null for spacer rows, for paths outside the data and for null groups, so callers need only
// one check. Row 4 is item 2; row 3 is a spacer. Negative rows are tested apart because -2 % 2 is
// also 0.
std::shared_ptr<ZQExchangeItem> ZQExchangeListVC::itemAtIndexPath(const ui::IndexPath& path) const {
  if (path.section < 0 || path.section >= m_dataSource.size() || !m_dataSource.at(path.section)) return nullptr;
  if (path.row < 0 || path.row % 2 != 0) return nullptr;
  const ZQList<ZQExchangeItem>& items = m_dataSource.at(path.section)->items;
  const int index = path.row / 2;
  return index < items.size() ? items.at(index) : nullptr;
}

int ZQExchangeListVC::numberOfRowsInSection(ui::TableView*, int section) {
  if (section < 0 || section >= m_dataSource.size() || !m_dataSource.at(section)) return 0;
  return rowsForItemCount(m_dataSource.at(section)->items.size());
}

ui::TableViewCell* ZQExchangeListVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  ui::TableViewCell* cell = nullptr;
  const std::shared_ptr<ZQExchangeItem> item = itemAtIndexPath(path);
  if (item) {
    auto* exchange = table->dequeueReusableCell<ZQPointsExchangeCell>(kExchangeCellId, path);
    if (exchange) bindDataToCell(*item, exchange, path);
    cell = exchange;
  }
  // Reached for spacer rows and for any row without an item, so the table still gets a cell.
  if (!cell) {
    cell = table->dequeueReusableCell(kExchangeSpacerId, path);
    cell->setBackgroundColor(table->backgroundColor());
    cell->contentView()->setBackgroundColor(table->backgroundColor());
  }
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  if (cell->backgroundView()) cell->backgroundView()->setBackgroundColor(table->backgroundColor());
  return cell;
}

void ZQExchangeListVC::bindDataToCell(const ZQExchangeItem& item, ZQPointsExchangeCell* cell, const ui::IndexPath& path) {
  cell->setDelegate(this, this);
  // exchangeButtonDidTap finds the item again through this stored path, so it must be renewed at
  // every binding of a reused cell.
  cell->setIndexPath(path);
  cell->title()->setText(item.itemName);
  cell->pointLabel()->setText(QString::number(item.point));
  zq_setImageWithURL(cell->ticketImageView(), item.itemCover, ui::ImageStore::named(QStringLiteral("icon_redeem_ticket")));
  cell->setNeedsLayout();
}

double ZQExchangeListVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  // Goes by parity alone and must agree with the even-row rule in itemAtIndexPath.
  return path.row % 2 == 0 ? ZQPointsExchangeCell::kHeight : kSpacerHeight;
}

double ZQExchangeListVC::heightForHeaderInSection(ui::TableView*, int) { return ZQMissionSectionHeaderView::kHeight; }

ui::View* ZQExchangeListVC::viewForHeaderInSection(ui::TableView* table, int section) {
  auto* header = table->dequeueReusableHeaderFooterView<ZQMissionSectionHeaderView>(kExchangeHeaderId);
  if (header && section >= 0 && section < m_dataSource.size() && m_dataSource.at(section)) {
    header->title()->setText(m_dataSource.at(section)->groupName);
  }
  return header;
}

void ZQExchangeListVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  const std::shared_ptr<ZQExchangeItem> item = itemAtIndexPath(path);
  if (!item) return;
  table->deselectRowAtIndexPath(path, true);
  auto* help = ZQShell::shared().webScreen(item->itemDetailUrl, false);
  if (ui::NavigationController* nav = navigationController()) nav->pushViewController(help, true);
  else delete help;
}

// ---- exchanging ----

void ZQExchangeListVC::exchangeButtonDidTap(ZQPointsExchangeCell* cell) {
  if (!cell) return;
  ZQUserManager& users = ZQUserManager::shareUserManager();
  if (!users.clientIsLogin()) {
    // The container page presents the login when there is one. The tap is not resumed after login;
    // the user taps again.
    ui::ViewController* from = parentViewController() ? parentViewController() : this;
    from->presentViewController(new ui::NavigationController(new ZQLoginViewController()), true);
    return;
  }
  const std::shared_ptr<ZQExchangeItem> item = itemAtIndexPath(cell->indexPath());
  if (!item) return;
  m_selectedItem = item;
  const std::shared_ptr<ZQUser> user = users.activeUser();
  // No active user counts as a balance of 0.
  const qint64 balance = user ? user->newPoint : 0;
  QPointer<ZQExchangeListVC> self(this);
  ZQExchangeTipHUD* hud = nullptr;
  // An exact balance is enough: 100 points buy a 100-point item, 99 lead to the tasks instead.
  if (balance < item->point) {
    hud = ZQExchangeTipHUD::tipHUDWithTitle(QStringLiteral("积分兑换"), QStringLiteral("你当前的积分余额不够，不能兑换"),
                                            QString(), QStringLiteral("去做任务赚积分"), this, [self] {
                                              if (self) self->onDoMissionAction();
                                            });
  } else {
    // The pop-up keeps the item it was opened for: a reload of the list while it shows
    // must not change or lose what "确认兑换" exchanges.
    hud = ZQExchangeTipHUD::tipHUDWithTitle(
        QStringLiteral("积分兑换"), QStringLiteral("你即将消耗%1积分兑换%2").arg(item->point).arg(item->itemName),
        QStringLiteral("积分兑换后不可取消和退回"), QStringLiteral("确认兑换"), this, [self, item] {
          if (self) self->onPointExchangeAction(item);
        });
  }
  m_tipHUD = hud;
  hud->show();
}

void ZQExchangeListVC::onDoMissionAction() {
  if (ZQExchangeListVCDelegate* d = m_delegate.get()) d->startDoMission(this);
}

void ZQExchangeListVC::onPointExchangeAction(const std::shared_ptr<ZQExchangeItem>& item) {
  // Sent before the reset, so the item is still held even if the reference passed in were
  // m_selectedItem itself.
  sendExchangeRequest(item);
  m_selectedItem.reset();
}

void ZQExchangeListVC::sendExchangeRequest(const std::shared_ptr<ZQExchangeItem>& item) {
  if (!item) return;
  auto api = std::make_shared<ZQExchangeStuffApi>();
  api->stuffId = item->itemId;
  api->pointsRequired = item->point;
  // The current time with six decimals, such as "1700000000.250000", made anew for each request.
  api->uniqueId = QString::asprintf("%f", Clock::current()->nowSeconds());
  ui::ProgressHud::show(QStringLiteral("正在兑换"));
  QPointer<ZQExchangeListVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, item](ZQRequest&) {
        ui::ProgressHud::showSuccess(QStringLiteral("兑换成功"));
        // The message shows even if the page is gone, but the points change only on a living page.
        // The captured item keeps the price at hand after a reload of the list.
        if (self) self->changeDisplayedPoints(item->point, true);
      },
      [](ZQRequest& request) {
        // An answer without an error object shows an empty text.
        ui::ProgressHud::showInfo(request.error() ? request.error()->errorMessage() : QString());
      });
}

}  // namespace zq
