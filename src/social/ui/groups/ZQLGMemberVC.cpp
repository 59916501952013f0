/*
 * Shows a group's information and its members in one table of two sections, and lets officers act
 * on a member. Setting the group fills the information rows and requests the first page; the
 * footer then appends further pages to the same list. The view type decides whether the second
 * section shows members or a single loading or error row. A tap leads either to a pushed page or
 * to the menu, whose choices go through one request helper and then change the shared member
 * object or reload the list. Callbacks hold the page weakly, since requests, dialogs and notices
 * can outlast it.
 */
#include "social/ui/groups/ZQLGMemberVC.h"

#include "API/ZQAddOrDeleteGroupUserApi.h"
#include "API/ZQGetGroupUserListApi.h"
#include "API/ZQNetManager.h"
#include "account/ZQUserManager.h"
#include "base/Date.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQListenerGroupMember.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "social/ZQFollowManager.h"
#include "social/ui/announcers/ZQAnnouncerRowFollow.h"
#include "social/ui/groups/ZQListenerGroupTopVC.h"
#include "social/ui/groups/ZQGroupMembersArt.h"
#include "social/ui/groups/ZQLGGroupInfoCell.h"
#include "social/ui/groups/ZQLGBaseVC.h"
#include "social/ui/groups/ZQLGListSupport.h"
#include "social/ui/groups/ZQLGMemberListCell.h"
#include "social/ui/groups/ZQLGMemberRoles.h"
#include "social/ui/groups/ZQLGSearchCell.h"
#include "social/ui/groups/ZQLGSearchResultDetailVC.h"
#include "social/ui/groups/ZQLGSearchVC.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/rows/ZQRecommendSectionHeaderCell.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

namespace {
const QString kLGMemberHeaderId = QStringLiteral("RecommendSectionHeaderCell");
const QString kLGMemberBlankId = QStringLiteral("LGBlankCellIdentifier");
constexpr double kLGMemberHeaderHeight = 44, kLGMemberRowHeight = 62, kLGMemberInfoPadding = 28;

void lgMemberTip(const QString& text) { ZQTranslucenceView::showTipsWithTitle(text, QString()); }

// A confirmation on a dimmed overlay as large as the screen: "取消" closes it, "确定" runs `confirmed`.
void lgMemberConfirm(const QString& title, const QString& message, std::function<void()> confirmed) {
  auto* alert = new ZQAlertView(title, message, {QStringLiteral("取消"), QStringLiteral("确定")},
                                [confirmed](qint64 index) {
                                  // The index follows the order of the titles above: 0 is "取消" and
                                  // does nothing here, 1 is "确定".
                                  if (index == 1 && confirmed) confirmed();
                                });
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(alert, 0);
}
}  // namespace

ZQLGMemberVC::ZQLGMemberVC(QObject* parent) : ZQLGBaseVC(parent) { registerGroupMembersArt(); }

ZQLGMemberVC::~ZQLGMemberVC() {
  NotificationCenter::defaultCenter().removeObserver(this);
  // The menu is created without a parent, so deleting the page would not take it along; it is
  // dismissed here while `m_menuView` still points to it. The pointer is null if the menu has
  // already been deleted.
  if (m_menuView) m_menuView->dismiss();
}

void ZQLGMemberVC::viewDidLoad() {
  ZQLGBaseVC::viewDidLoad();
  QPointer<ZQLGMemberVC> self(this);
  auto& center = NotificationCenter::defaultCenter();
  center.addObserver(this, QString::fromLatin1(FollowManagerNotificationFollowStateDidChange), nullptr,
                     [self](const Notification& n) {
                       if (self) self->handleFollowStateChange(announcerOfFollowNotification(n));
                     });
  // The notice carries nothing that is read here, so the whole first page is requested again. Both
  // observers are registered under `this`, which lets the destructor remove them with one call.
  center.addObserver(this, QString::fromLatin1(kLGMemberStatusChangeNotice), nullptr, [self](const Notification&) {
    if (self) self->reloadDataWithError(nullptr);
  });
  setupUI();
}

// Serves as the height of the state row and of the waiting and error views placed in it, so the
// two must stay equal. A screen 812 high gives 812 - 44 - 20 - 45 = 703.
double ZQLGMemberVC::stateRowHeight() const { return Device::profile().height - 44 - 20 - 45; }

void ZQLGMemberVC::setupUI() {
  const double w = Device::profile().width;
  ui::TableView* table = tableView();
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setBackgroundColor(style::kPageBackground);
  auto* head = new ui::View;
  head->setFrame(QRectF(0, 0, w, 10));
  head->setBackgroundColor(style::kPageBackground);
  table->setTableHeaderView(head);
  const QRectF stateFrame(0, 0, w, stateRowHeight());
  ZQLoadingWaitingView* waiting = ZQLoadingWaitingView::initLGWaitingViewWithFrame(stateFrame);
  waiting->setBackgroundColor(style::kPageBackground);
  // The page owns both state views, because they are reused each time a state row is built and
  // must not depend on a table cell for their lifetime.
  waiting->setParent(this);
  setWaitingView(waiting);
  // A first page that fails with no member held shows why, with a way to try again.
  QPointer<ZQLGMemberVC> self(this);
  ZQErrorView* error = lgNetworkErrorView(stateFrame, [self] {
    if (self) self->loadListenerGroupMemberListWithCompletion(nullptr);
  });
  error->setParent(this);
  setErrorView(error);
}

void ZQLGMemberVC::setGroupDetail(const std::shared_ptr<ZQListenerGroupDetail>& detail) {
  m_groupDetail = detail;
  if (detail) refreshDetailWithDetail(*detail);
  loadListenerGroupMemberListWithCompletion(nullptr);
}

// The two lists run in parallel: entry i belongs to table row i + 1 of the first section. Adding
// or moving an entry means changing the row numbers in the height and cell methods as well.
// `createTime` is divided by 1000 to get seconds, so 1700000000000 is formatted as second
// 1700000000.
void ZQLGMemberVC::refreshDetailWithDetail(const ZQListenerGroupDetail& detail) {
  m_titleData = {QStringLiteral("听友会名称"), QStringLiteral("创建时间"), QStringLiteral("听友会分类"),
                 QStringLiteral("听友会介绍")};
  m_infoData = {detail.groupName, formatSecondsToStringWithformat(QStringLiteral("yyyy-MM-dd"), detail.createTime / 1000.0),
                detail.typeName, detail.groupDesc};
}

// The completion runs after a failure too, with the error dropped. Callers that must tell the two
// apart use `reloadDataWithError`.
void ZQLGMemberVC::reloadDataWithCompletion(std::function<void()> completion) {
  reloadDataWithError([completion](const ZQErrorPtr&) {
    if (completion) completion();
  });
}

void ZQLGMemberVC::reloadDataWithError(std::function<void(const ZQErrorPtr&)> completion) {
  loadListenerGroupMemberListWithCompletion(std::move(completion));
}

void ZQLGMemberVC::loadListenerGroupMemberListWithCompletion(std::function<void(const ZQErrorPtr&)> completion) {
  // The result is dropped on purpose: asking for the view gets it loaded, so that `setupUI` has
  // made the waiting and error views before the view type is changed. `setGroupDetail` may come
  // before the page is ever shown.
  view();
  if (!m_groupDetail) return;
  // Loading takes over the section only when there is nothing to show or the error was showing. A
  // refresh with members on screen leaves them there until the answer arrives.
  if (m_memberData.isEmpty() || viewType() == kViewError) setViewType(kViewLoading);
  const bool tablet = Device::profile().isTablet();
  const int size = tablet ? kTabletFirstPageSize : kPageSize;
  auto api = ZQGetGroupUserListApi::initListenerGroupMemberListWithGroupId(m_groupDetail->groupId, size, 0,
                                                                           QStringLiteral("H"));
  QPointer<ZQLGMemberVC> self(this);
  api->startWithParsedCompletionBlockWithSuccess(
      [self, api, completion, tablet, size](ZQRequest&) {
        if (!self) return;
        // The list is replaced, not merged, so members from later pages are gone after a reload.
        // An answer without a list counts as an empty one and still shows the content state, with
        // just the header and search rows.
        self->m_memberData = api->memberList.value_or(ZQList<ZQListenerGroupMember>{});
        self->setViewType(kViewContent);
        if (ZQRefreshFooter* f = footer(self->tableView())) {
          // Only a tablet closes the footer after the first page: 13 members out of 20 asked for
          // means there are no more. On other devices the footer stays open even after 7 of 10,
          // and the next page asked for settles it in `loadMoreMembers`.
          if (tablet && self->m_memberData.size() < size) f->endRefreshingWithNoMoreData();
          else f->resetNoMoreData();
        }
        if (completion) completion(nullptr);
      },
      [self, completion](ZQRequest& request) {
        if (!self) return;
        // A failed refresh keeps the members already held, and then only the completion learns of
        // it.
        if (self->m_memberData.isEmpty()) self->setViewType(kViewError);
        // A null error means success to the completion, so a failure without an error of its own
        // is given the default network error.
        if (completion) completion(request.error() ? request.error() : ZQError::defaultNetworkError());
      });
}

void ZQLGMemberVC::addFootRefresh() {
  // The footer is installed once, however often this is called. Outside the content state it
  // starts hidden, as there is no member list to extend.
  if (m_footerInstalled) return;
  m_footerInstalled = true;
  QPointer<ZQLGMemberVC> self(this);
  zq_addGifFooterWithRefreshingBlock(tableView(), [self] {
    if (self) self->loadMoreMembers();
  });
  if (viewType() != kViewContent) {
    if (ZQRefreshFooter* f = footer(tableView())) f->setHidden(true);
  }
}

void ZQLGMemberVC::loadMoreMembers() {
  QPointer<ZQLGMemberVC> self(this);
  if (!ZQNetManager::networkIsAvailable()) {
    dispatchMain([self] {
      if (!self) return;
      if (ZQRefreshFooter* f = footer(self->tableView())) f->endRefreshing();
      ZQLGBaseVC::showNetworkTip();
    });
    return;
  }
  if (!m_groupDetail) return;
  // The last held member's `activeTime` tells the server where to continue, so the list must keep
  // the order in which the pages came; sorting it locally would move the starting point. With no
  // member held, 0 is sent, as for a first page.
  const qint64 referId = m_memberData.isEmpty() ? 0 : m_memberData.last()->activeTime;
  auto api = ZQGetGroupUserListApi::initListenerGroupMemberListWithGroupId(m_groupDetail->groupId, kPageSize, referId,
                                                                           QStringLiteral("T"));
  api->startWithParsedCompletionBlockWithSuccess(
      [self, api](ZQRequest&) {
        if (!self) return;
        const auto page = api->memberList.value_or(ZQList<ZQListenerGroupMember>{});
        self->m_memberData.append(page);
        self->tableView()->reloadData();
        if (ZQRefreshFooter* f = footer(self->tableView())) {
          // The running refresh is ended first, then the footer is set for the next pull. A page
          // of 9 or fewer is the last one, while a full 10 keeps the footer open, so a list of
          // exactly 20 needs one more, empty page to close it.
          f->endRefreshing();
          if (page.size() < kPageSize) f->endRefreshingWithNoMoreData();
          else f->resetNoMoreData();
        }
      },
      [self](ZQRequest&) {
        dispatchMain([self] {
          if (!self) return;
          if (ZQRefreshFooter* f = footer(self->tableView())) f->endRefreshing();
        });
      });
}

// Section 0 has a header, four information rows and a blank strip. In the content state section 1
// puts a header and the search row before the members, so member i is at row i + 2 and 7 members
// make 9 rows. In the other states it has one row.
int ZQLGMemberVC::numberOfRowsInSection(ui::TableView*, int section) {
  if (section == 0) return 6;
  return viewType() == kViewContent ? int(m_memberData.size()) + 2 : 1;
}

double ZQLGMemberVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  if (path.section == 0) {
    switch (path.row) {
      case 0: return kLGMemberHeaderHeight;
      case 1:
      case 3:
      // Rows 1, 3 and 4 hold text that may wrap, so their height is measured from it: row 3 uses
      // entry 2, the category. `value` gives an empty string when the group is not set yet, so the
      // rows can be measured before then.
      case 4: return ZQLGGroupInfoCell::infoTextHeight(m_infoData.value(path.row - 1)) + kLGMemberInfoPadding;
      case 2: return kLGMemberHeaderHeight;
      default: return 10;
    }
  }
  if (viewType() != kViewContent) return stateRowHeight();
  if (path.row == 0) return kLGMemberHeaderHeight;
  return kLGMemberRowHeight;
}

ui::TableViewCell* ZQLGMemberVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  const auto header = [table](const QString& title) {
    // `qobject_cast` gives null for an empty reuse queue as well as for a cell of another class,
    // and both cases end in a new cell. The title is set every time because a reused header may
    // come from the other section.
    auto* cell = qobject_cast<ZQRecommendSectionHeaderCell*>(table->dequeueReusableCell(kLGMemberHeaderId));
    if (!cell) cell = new ZQRecommendSectionHeaderCell(ui::TableViewCell::Style::Default, kLGMemberHeaderId, false);
    cell->setTitleText(title);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    return cell;
  };
  if (path.section == 0) {
    if (path.row == 0) return header(QStringLiteral("听友会资料"));
    if (path.row == 5) {
      ui::TableViewCell* cell = table->dequeueReusableCell(kLGMemberBlankId);
      if (!cell) cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, kLGMemberBlankId);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
      cell->contentView()->setBackgroundColor(style::kPageBackground);
      return cell;
    }
    auto* cell = qobject_cast<ZQLGGroupInfoCell*>(table->dequeueReusableCell(QString::fromLatin1(ZQLGGroupInfoCell::kIdentifier)));
    if (!cell) cell = new ZQLGGroupInfoCell(ui::TableViewCell::Style::Default, QString::fromLatin1(ZQLGGroupInfoCell::kIdentifier));
    const int i = path.row - 1;
    const bool multiLine = path.row != 2;
    cell->setupTitle(m_titleData.value(i), m_infoData.value(i), multiLine, path.row != 4);
    // The cell is given the same height the table uses for this row, taken from the one method
    // that computes it, so the two cannot drift apart.
    if (path.row == 1 || path.row == 3) cell->adjectBottomWithHeight(heightForRowAtIndexPath(table, path));
    return cell;
  }
  if (viewType() != kViewContent) {
    ui::View* state = viewType() == kViewError ? static_cast<ui::View*>(errorView()) : waitingView();
    // The state view is made once and shown again in a new status row, so it is unhidden in case
    // an earlier change of state left it hidden.
    if (state) state->setHidden(false);
    return lgStatusRowCell(state);
  }
  if (path.row == 0) return header(QStringLiteral("听友会成员"));
  if (path.row == 1) {
    auto* cell = qobject_cast<ZQLGSearchCell*>(table->dequeueReusableCell(QString::fromLatin1(ZQLGSearchCell::kIdentifier)));
    if (!cell) cell = new ZQLGSearchCell;
    return cell;
  }
  const QString id = QString::fromLatin1(ZQLGMemberListCell::kIdentifier);
  auto* cell = qobject_cast<ZQLGMemberListCell*>(table->dequeueReusableCell(id));
  if (!cell) cell = new ZQLGMemberListCell(ui::TableViewCell::Style::Default, id);
  cell->setType(2);
  cell->setMember(m_memberData.value(path.row - 2));
  cell->setCellDelegate(this, this);
  // The last member gets the whole line and the others a partial one. The choice is made on every
  // pass, since a reused cell may have been the last row before and a new page moves the end of
  // the list.
  if (path.row - 2 == m_memberData.size() - 1) cell->showBottomWholeLine();
  else cell->showBottomPartLine();
  return cell;
}

void ZQLGMemberVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath&) {
  if (auto* header = qobject_cast<ZQRecommendSectionHeaderCell*>(cell)) header->setShowBottomLine(true);
}

void ZQLGMemberVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, false);
  // While the list is loading or in error, taps do nothing, even on the information rows. After
  // that the cell's class decides, not its row number, so headers and information rows fall
  // through without effect.
  if (viewType() != kViewContent) return;
  ui::TableViewCell* cell = table->cellForRowAtIndexPath(path);
  if (qobject_cast<ZQLGMemberListCell*>(cell)) {
    handleSelectMemberWithIndexPath(path);
  } else if (qobject_cast<ZQLGSearchCell*>(cell)) {
    auto* search = new ZQLGSearchVC;
    search->setCurGroup(m_groupDetail);
    pushFromGroupScreen(search);
  }
}

// Takes over `screen`: it is either pushed or deleted when no navigation controller is found, so
// callers must not touch it afterwards. The group screen's flag is set before the push because it
// has to be in place when the page gets covered.
void ZQLGMemberVC::pushFromGroupScreen(ui::ViewController* screen) {
  ui::ViewController* parent = parentViewController();
  // The group screen treats the push as being covered, not left.
  if (auto* group = qobject_cast<ZQListenerGroupTopVC*>(parent)) group->setDidClickBackItem(false);
  if (ui::NavigationController* nav = lgHostNavigation(this)) nav->pushViewController(screen, true);
  else delete screen;
}

void ZQLGMemberVC::scrollViewDidScroll(ui::ScrollView*) {
  if (auto* group = qobject_cast<ZQListenerGroupTopVC*>(parentViewController())) group->subViewControllerDidScroll(this);
}

void ZQLGMemberVC::scrollViewDidEndDecelerating(ui::ScrollView*) {
  if (auto* group = qobject_cast<ZQListenerGroupTopVC*>(parentViewController())) {
    group->subViewControllerDidEndDecelerating(this);
  }
}

void ZQLGMemberVC::handleSelectMemberWithIndexPath(const ui::IndexPath& path) {
  auto* cell = qobject_cast<ZQLGMemberListCell*>(tableView()->cellForRowAtIndexPath(path));
  if (!cell || !cell->member()) return;
  const auto member = cell->member();
  const bool own = member->aId == ZQUserManager::shareUserManager().activeUserId();
  // Without a group the role counts as 0, which gives no menu and opens the member's page. A
  // president tapping a member of type 3 gets three items; a vice-president tapping the same
  // member gets two.
  const ZQLGMemberMenuKind kind = lgMemberMenuKind(m_groupDetail ? m_groupDetail->role : 0, member->memberType, own);
  if (kind == ZQLGMemberMenuKind::None) {
    showSearchDetailWithMember(member);
    return;
  }
  showMenuViewAtIndexPath(path, lgMemberMenuItems(kind, QStringLiteral("查看详情")));
}

void ZQLGMemberVC::showSearchDetailWithMember(const std::shared_ptr<ZQListenerGroupMember>& member) {
  auto* page = new ZQLGSearchResultDetailVC;
  page->setMember(member);
  page->setCurGroup(m_groupDetail);
  page->setAutoPush(true);
  pushFromGroupScreen(page);
}

void ZQLGMemberVC::showMenuViewAtIndexPath(const ui::IndexPath& path, const QStringList& items) {
  auto* cell = qobject_cast<ZQLGMemberListCell*>(tableView()->cellForRowAtIndexPath(path));
  if (!cell || items.isEmpty()) return;
  const auto member = cell->member();
  ui::TableView* table = tableView();
  const QRectF row = table->rectForRowAtIndexPath(path);
  // T: where the row stands on the screen that holds the page, less one row. The page
  // scrolls inside the group screen under its header, so the row's place is measured
  // through the views rather than from the list's offset alone.
  ui::ViewController* parent = parentViewController();
  const ui::View* host = parent ? parent->view() : view();
  const double top = table->convertPointTo(row.topLeft(), host).y() - row.height();
  ZQLGMenuPlacement place = lgMemberMenuPlacement(top, row.height(), view()->bounds().height());
  // Only this fallback position is in page coordinates and needs the 64. For a row 62 high
  // standing at 200, `top` is 138, the placement gives 112 pointing down, and the menu lands at
  // 176. The position beside the row, when there is one, replaces it and is already in window
  // coordinates.
  place.y += 64;
  // The menu goes beside the row it acts on, never over it, where the visible part of the
  // page leaves room.
  const QRectF screen(QPointF(0, 0), Device::profile().screenSize());
  if (const auto beside = lgMenuBesideRow(table->convertRectTo(row, nullptr),
                                          view()->convertRectTo(view()->bounds(), nullptr) & screen, kMenuHeight))
    place = *beside;
  const QRectF frame((Device::profile().width - kMenuWidth) / 2, place.y, kMenuWidth, kMenuHeight);
  QPointer<ZQLGMemberVC> self(this);
  // The member is captured, not the row, so the choice still applies to the person tapped if the
  // table reloads while the menu is open. The office is read when the button is pressed; the item
  // count tells the two-button menu from the three-button one.
  auto* menu = new ZQLGMenuView(frame, items, place.direction, [self, items, member](qint64 index) {
    if (!self || !member) return;
    switch (lgMemberMenuAction(int(items.size()), index, member->memberType)) {
      case ZQLGMemberAction::Remove: self->removeFromGroupWithMember(member); break;
      case ZQLGMemberAction::Appoint: self->setupVicePresidentWithMember(member, false); break;
      case ZQLGMemberAction::Dismiss: self->setupVicePresidentWithMember(member, true); break;
      case ZQLGMemberAction::View: self->showSearchDetailWithMember(member); break;
    }
  });
  menu->setDelegate(this, this);
  m_menuView = menu;
  menu->show();
}

// Sends one change of membership or office; this page uses `opType` 3 to appoint, 4 to dismiss and
// 5 to remove. `accepted` runs only on success and is called unchecked, so it must not be empty.
// As a null member returns early, `accepted` may use the member freely. A refusal shows the
// request's error message and changes nothing locally.
void ZQLGMemberVC::changeMember(const std::shared_ptr<ZQListenerGroupMember>& member, int opType,
                                std::function<void()> accepted) {
  if (!m_groupDetail || !member) return;
  auto api = std::make_shared<ZQAddOrDeleteGroupUserApi>(QVariantMap{
      {QStringLiteral("groupId"), m_groupDetail->groupId}, {QStringLiteral("userId"), member->aId},
      {QStringLiteral("opType"), opType}});
  api->startWithParsedCompletionBlockWithSuccess([accepted](ZQRequest&) { accepted(); },
                                                 [](ZQRequest& request) {
                                                   lgMemberTip(request.error() ? request.error()->errorMessage()
                                                                               : QString());
                                                 });
}

void ZQLGMemberVC::setupVicePresidentWithMember(const std::shared_ptr<ZQListenerGroupMember>& member, bool isCancel) {
  if (!ZQNetManager::networkIsAvailable()) return ZQLGBaseVC::showNetworkTip();
  QPointer<ZQLGMemberVC> self(this);
  if (isCancel) {
    // Dismissing sends its request at once, while appointing asks for confirmation first. Both
    // then write the new office into the shared member object and redraw, without asking the
    // server for the list again. The tip and the new office do not need the page, so they are
    // applied even if it has gone; only the redraw checks for it.
    changeMember(member, 4, [self, member] {
      lgMemberTip(QStringLiteral("已取消设置副会长"));
      member->memberType = 3;
      if (self) self->tableView()->reloadData();
    });
    return;
  }
  lgMemberConfirm(QStringLiteral("提示"), QStringLiteral("确定把该用户设为副会长?"), [self, member] {
    if (!self) return;
    self->changeMember(member, 3, [self, member] {
      lgMemberTip(QStringLiteral("副会长设置成功"));
      member->memberType = 2;
      if (self) self->tableView()->reloadData();
    });
  });
}

void ZQLGMemberVC::removeFromGroupWithMember(const std::shared_ptr<ZQListenerGroupMember>& member) {
  if (!ZQNetManager::networkIsAvailable()) return ZQLGBaseVC::showNetworkTip();
  QPointer<ZQLGMemberVC> self(this);
  lgMemberConfirm(QStringLiteral("提示"), QStringLiteral("被移出后的成员不能再加入听友会,确定把该用户移出听友会?"),
                  [self, member] {
                    if (!self) return;
                    self->changeMember(member, 5, [self, member] {
                      lgMemberTip(QStringLiteral("已经将%1移出听友会").arg(member->nickName));
                      if (!self) return;
                      // The list is fetched again instead of dropping the member locally, which
                      // also takes it back to its first page. The delegate is told right after the
                      // request starts, so `memberData()` may still contain the removed member at
                      // that moment.
                      self->reloadDataWithError(nullptr);
                      if (ZQLGMemberVCDelegate* d = self->memberVCDelegate()) d->LGMemberVC_removeMember(self, member);
                    });
                  });
}

void ZQLGMemberVC::didTapFollowImageWithCell(const std::shared_ptr<ZQAnnouncer>& announcer, ZQAnnouncerListCell* cell) {
  if (!ZQNetManager::networkIsAvailable()) {
    // Offline no follow request is started, so the state the tap asked for is put back before the
    // tip appears.
    putBackAskedFollowState(announcer);
    return ZQLGBaseVC::showNetworkTip();
  }
  auto* row = qobject_cast<ZQLGMemberListCell*>(cell);
  if (!row || !row->member()) return;
  followFromAnnouncerRow(this, row->member(), row, QStringLiteral("取消关注"));
}

void ZQLGMemberVC::didTapAnnouncerAvatarWithCell(ZQAnnouncerListCell* cell) {
  const ui::IndexPath path = tableView()->indexPathForCell(cell);
  // A tap on the avatar takes the same path as a tap on the row, officer menu included. A cell
  // that is no longer in the table has no valid path and is ignored.
  if (path.isValid()) didSelectRowAtIndexPath(tableView(), path);
}

void ZQLGMemberVC::handleFollowStateChange(const std::shared_ptr<ZQAnnouncer>& announcer) {
  if (!announcer) return;
  QPointer<ZQLGMemberVC> self(this);
  // The update runs on the main queue because it touches the table, and the page is checked again
  // there since it may have gone in the meantime. Members are matched by `aId`, not by object, as
  // the notice may carry another object for the same user. Without a match nothing is redrawn.
  dispatchMain([self, announcer] {
    if (!self) return;
    for (const auto& member : self->m_memberData) {
      if (member->aId != announcer->aId) continue;
      // The row shows whether the viewer follows the member.
      member->isFollow = announcer->isFollow;
      self->tableView()->reloadData();
      return;
    }
  });
}

}  // namespace zq
