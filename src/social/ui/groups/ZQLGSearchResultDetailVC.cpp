/*
 * Shows one group member as a single table: row 0 is the member, row 1 is a posts header or a
 * status view, and the posts follow from row 2. loadData replaces the posts and loadMoreData
 * appends to them; both hand the outcome to setViewType, whose stored state decides the row count,
 * the heights and what row 1 holds. Selecting the member row leads through a menu kind and a menu
 * action to the personal centre or to sendMemberChange. Table, footer and status views must exist
 * before the first loadData, so viewDidLoad calls it last.
 */
#include "social/ui/groups/ZQLGSearchResultDetailVC.h"

#include <QVariantMap>

#include "API/ZQAddOrDeleteGroupUserApi.h"
#include "API/ZQGetGroupContentListApi.h"
#include "API/ZQNetManager.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQListenerGroupMember.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "social/ZQFollowManager.h"
#include "social/ui/announcers/ZQAnnouncerRowFollow.h"
#include "social/ui/groups/ZQLGDynamicDetailVC.h"
#include "social/ui/groups/ZQListenerGroupTopVC.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/groups/ZQSectionHeaderCell.h"
#include "social/ui/groups/ZQLGActionCell.h"
#include "social/ui/groups/ZQLGBaseVC.h"
#include "social/ui/groups/ZQLGMemberListCell.h"
#include "social/ui/groups/ZQLGMemberRoles.h"
#include "social/ui/groups/ZQLGPostActions.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/controls/ZQFullScreenImageView.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

namespace {

constexpr double kLGSearchResultDetailRowHeight = 62;
// Used only while posts show; in the other states row 1 is far taller, as heightForRowAtIndexPath
// works out.
constexpr double kLGSearchResultDetailHeaderHeight = 44;
const QString kLGSearchResultDetailMemberId = QStringLiteral("LGSearchMemberCell");
const QString kLGSearchResultDetailHeaderId = QStringLiteral("ListenerGroupAllTopicCell");
const QString kLGSearchResultDetailPostId = QStringLiteral("ListenerGroupDynamicCell");
constexpr double kLGSearchResultDetailMenuWidth = 285;
constexpr double kLGSearchResultDetailMenuHeight = 45;

void lgSearchResultDetailTip(const QString& text) { ZQTranslucenceView::showTipsWithTitle(text, QString()); }

// Asks before a member change. The callback is moved into the dialog, so it can run after the
// calling method has returned and must hold whatever it needs.
void lgSearchResultDetailAlert(const QString& message, std::function<void()> confirmed) {
  auto* alert = new ZQAlertView(QStringLiteral("提示"), message, {QStringLiteral("取消"), QStringLiteral("确定")},
                                [confirmed = std::move(confirmed)](qint64 index) {
                                  // The index follows the order of the titles: 0 is "取消" and runs
                                  // nothing, 1 is "确定".
                                  if (index == 1 && confirmed) confirmed();
                                });
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(alert, 0);
}

}  // namespace

ZQLGSearchResultDetailVC::ZQLGSearchResultDetailVC(QObject* parent) : ZQBaseVC(parent) {
  setTitle(QStringLiteral("搜索成员"));
}

// The observers were registered with this page as their key, so one call drops them together.
ZQLGSearchResultDetailVC::~ZQLGSearchResultDetailVC() { NotificationCenter::defaultCenter().removeObserver(this); }

// Gives 0 while no group is set, and that 0 goes into the requests and the tracking parameters as
// it stands.
qint64 ZQLGSearchResultDetailVC::groupId() const { return m_curGroup ? m_curGroup->groupId : 0; }

// ---- set-up ----

void ZQLGSearchResultDetailVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  view()->setBackgroundColor(style::kPageBackground);
  addCustomNavigationBar(this);
  setVCTitle(this, title());
  // The callbacks below can outlive the page. The QPointer turns null when the page is destroyed,
  // so each callback tests it before touching a member.
  QPointer<ZQLGSearchResultDetailVC> self(this);
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self) self->onBackBarButtonItem();
  });
  // The bar must have been added already, as the table starts at its lower edge: a bar 64 high on
  // a screen 667 high leaves a table 603 high.
  const double top = customNavigationBar(this)->frame().height();
  const DeviceProfile& d = Device::profile();
  auto* table = new ui::TableView(ui::TableView::Style::Plain);
  table->setFrame(QRectF(0, top, d.width, d.height - top));
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setBackgroundColor(style::kPageBackground);
  table->setDataSource(this, this);
  table->setDelegate(this, this);
  view()->addSubview(table);
  m_tableView = table;
  // Comes before loadData, which switches to the loading state and makes the table ask for the
  // waiting view at once.
  setupStatusViews();
  // setViewType hides or shows this footer, so it too is attached before the first load.
  zq_addGifFooterWithRefreshingBlock(table, [self] {
    if (self) self->loadMoreData();
  });
  // The table was added after the bar, so the bar is raised above it again.
  bringNavigationBarToFront(this);

  auto& center = NotificationCenter::defaultCenter();
  center.addObserver(this, QString::fromLatin1(FollowManagerNotificationFollowStateDidChange), nullptr,
                     [self](const Notification& n) {
                       if (self) self->handlePersonCenterFollowStateChange(n);
                     });
  // Either notice fetches the first page again. When posts come back they replace the whole list,
  // so pages loaded further down are dropped and at most ten posts remain until the next pull.
  for (const char* name : {kNotificationDeleteDynamic, kLGLikeActionNotification})
    center.addObserver(this, QString::fromLatin1(name), nullptr, [self](const Notification&) {
      if (self) self->loadData();
    });
  // The post list is handed out as a pointer into this page, valid only while the page lives; once
  // it is gone the callback returns an empty list.
  lgFollowPostComments(this, [self] { return self ? QList<const ZQList<ZQLGDynamicFrame>*>{&self->m_topicData} : QList<const ZQList<ZQLGDynamicFrame>*>(); });
  loadData();
}

// Builds the three status views but adds none of them to the page here: row 1 hosts the one that
// fits the state through lgStatusRowCell.
void ZQLGSearchResultDetailVC::setupStatusViews() {
  const DeviceProfile& d = Device::profile();
  QPointer<ZQLGSearchResultDetailVC> self(this);
  const ZQLGStatusViews views = lgMakeStatusViews(QRectF(0, 0, d.width, d.height - 109),
                                                  QStringLiteral("这位成员还没有在本听友会发过话，太懒啦！"), [self] {
                                                    if (self) self->loadData();
                                                  },
                                                  this);
  // Only the vertical centre moves: on a screen 667 high it becomes (667 - 116) / 2 = 275.5, while
  // x stays as built.
  views.empty->setCenter(QPointF(views.empty->center().x(), (d.height - 116) / 2));
  m_errorView = views.error;
  m_waitingView = views.waiting;
  m_emptyView = views.empty;
}

void ZQLGSearchResultDetailVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  // The group arrives through setCurGroup after construction, so its id is read on appearance and
  // not in the constructor.
  pageTrackingState(this).trackingParams = QVariantList{groupId()};
}

// Switches the page between its states. Before viewDidLoad there is no table, and the call then
// only stores the state.
void ZQLGSearchResultDetailVC::setViewType(quint64 viewType) {
  // Stored before the reload, because the row count, the height of row 1 and its cell are all read
  // from it.
  m_viewType = viewType;
  // As on the group's pages, "load more" is offered under posts only.
  if (ZQRefreshFooter* f = m_tableView ? footer(m_tableView) : nullptr) f->setHidden(viewType != kViewContent);
  if (m_tableView) m_tableView->reloadData();
}

void ZQLGSearchResultDetailVC::onBackBarButtonItem() {
  ui::NavigationController* nav = navigationController();
  if (!nav) return;
  // Looks for the group screen from the bottom of the stack. If there is none, the loop ends
  // without a pop and the page closes by the single step below.
  if (m_autoPush) {
    for (ui::ViewController* vc : nav->viewControllers()) {
      if (qobject_cast<ZQListenerGroupTopVC*>(vc)) {
        nav->popToViewController(vc, true);
        return;
      }
    }
  }
  nav->popViewController(true);
}

bool ZQLGSearchResultDetailVC::checkLogin() { return checkloginWithVC(this); }

// ---- loading ----

QVariantMap ZQLGSearchResultDetailVC::postsParams(qint64 contentType, qint64 referId, const QString& opType) const {
  // contentType and referId mark where the page of posts starts. The first page sends 1, 0 and
  // "H"; a later one sends the type and id of the last post held, with "T". A missing member goes
  // out as userId 0.
  return {{QStringLiteral("type"), 100},
          {QStringLiteral("contentType"), contentType},
          {QStringLiteral("groupId"), groupId()},
          {QStringLiteral("userId"), m_member ? m_member->aId : 0},
          {QStringLiteral("size"), kPageSize},
          {QStringLiteral("referId"), referId},
          {QStringLiteral("opType"), opType}};
}

// Fetches the first page, on opening as well as for each refresh. A refresh over loaded posts is
// quiet: they stay on screen until the reply.
void ZQLGSearchResultDetailVC::loadData() {
  const QVariantMap params = postsParams(1, 0, QStringLiteral("H"));
  // The waiting view appears only when there are no posts to keep or the last state was an error.
  if (m_viewType == kViewError || m_topicData.isEmpty()) setViewType(kViewLoading);
  // A next page on its way belongs to the posts this page replaces: its reply is dropped, so
  // the footer stops loading now.
  if (ZQRefreshFooter* f = m_tableView ? footer(m_tableView) : nullptr) f->endRefreshing();
  // The callbacks keep this copy. If the counter goes from 4 to 5 here, a late reply that captured
  // 4 fails the comparison and changes neither the posts nor the state.
  const quint64 generation = ++m_generation;
  auto api = std::make_shared<ZQGetGroupContentListApi>(params);
  QPointer<ZQLGSearchResultDetailVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, generation](ZQRequest& request) {
        if (!self || generation != self->m_generation) return;
        const ZQList<ZQLGDynamicFrame> page = ZQLGBaseVC::postsOfReply(request);
        if (page.isEmpty()) {
          self->setViewType(kViewEmpty);
          return;
        }
        self->m_topicData = page;
        if (ZQRefreshFooter* f = footer(self->m_tableView)) {
          // A short page is taken as the last: 7 posts end the footer, while 10 leave it open even
          // when nothing follows. In that case the next pull gets an empty page and ends it.
          if (page.size() < kPageSize)
            f->endRefreshingWithNoMoreData();
          else
            f->resetNoMoreData();
        }
        // Runs after m_topicData is replaced, since the reload counts its rows from that list.
        self->setViewType(kViewContent);
      },
      [self, generation](ZQRequest&) {
        // The error view is for a page without posts; when a refresh fails over a loaded list, the
        // list stays as it was.
        if (self && generation == self->m_generation && self->m_topicData.isEmpty()) self->setViewType(kViewError);
      });
}

// Appends the next page. The footer is already in its loading state when this runs, so each way
// out for a current request has to end it.
void ZQLGSearchResultDetailVC::loadMoreData() {
  QPointer<ZQLGSearchResultDetailVC> self(this);
  if (ZQNetManager::getNetworkStatus() == 0) {
    dispatchMain([self] {
      if (!self) return;
      if (ZQRefreshFooter* f = footer(self->m_tableView)) f->endRefreshing();
      ZQLGBaseVC::showNetworkTip();
    });
    return;
  }
  // The last post held is the paging mark. With no posts, or a last frame without a post, type and
  // id are both sent as 0.
  const auto last = m_topicData.isEmpty() ? nullptr : m_topicData.last()->dynamic();
  const QVariantMap params =
      postsParams(last ? qint64(last->contentType) : 0, last ? last->contentId : 0, QStringLiteral("T"));
  auto api = std::make_shared<ZQGetGroupContentListApi>(params);
  // Taken without raising it: a next page belongs to the current first page. If loadData runs in
  // the meantime the reply is dropped, and loadData has already stopped the footer.
  const quint64 generation = m_generation;
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, generation](ZQRequest& request) {
        if (!self || generation != self->m_generation) return;
        const ZQList<ZQLGDynamicFrame> page = ZQLGBaseVC::postsOfReply(request);
        ZQRefreshFooter* f = footer(self->m_tableView);
        if (f) f->endRefreshing();
        // Nothing follows, so the list and the state stay untouched and no reload is needed; only
        // the footer changes.
        if (page.isEmpty()) {
          if (f) f->endRefreshingWithNoMoreData();
          return;
        }
        self->m_topicData = self->m_topicData + page;
        if (f) {
          if (page.size() < kPageSize)
            f->endRefreshingWithNoMoreData();
          else
            f->resetNoMoreData();
        }
        self->setViewType(kViewContent);
      },
      [self, generation](ZQRequest&) {
        // A failure of an outdated request is ignored as well, so it cannot put an error over
        // newer posts.
        if (!self || generation != self->m_generation) return;
        ZQRefreshFooter* f = footer(self->m_tableView);
        if (f) f->endRefreshing();
        if (self->m_topicData.isEmpty())
          self->setViewType(kViewError);
        else if (f)
          f->endRefreshingWithNoMoreData();
      });
}

// ---- table ----

int ZQLGSearchResultDetailVC::numberOfRowsInSection(ui::TableView*, int) {
  // The member row and row 1 exist in every state. Ten posts make 12 rows; while a status shows
  // there are 2, even if posts are still held.
  return m_viewType != kViewContent ? 2 : 2 + int(m_topicData.size());
}

double ZQLGSearchResultDetailVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  if (path.row == 0) return kLGSearchResultDetailRowHeight;
  // A status view takes nearly the whole screen below the member, for example 667 - 160 = 507.
  if (path.row == 1) return m_viewType == kViewContent ? kLGSearchResultDetailHeaderHeight : Device::profile().height - 160;
  // Row 5 stands for post 3. A row past the end of the list gets height 0 and no out-of-range
  // read.
  const int i = path.row - 2;
  return i < m_topicData.size() ? m_topicData.at(i)->cellHeight : 0;
}

ui::TableViewCell* ZQLGSearchResultDetailVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  if (path.row == 0) {
    auto* cell = qobject_cast<ZQLGMemberListCell*>(table->dequeueReusableCell(kLGSearchResultDetailMemberId));
    if (!cell) cell = new ZQLGMemberListCell(ui::TableViewCell::Style::Default, kLGSearchResultDetailMemberId);
    cell->setType(2);
    cell->setMember(m_member);
    cell->setCellDelegate(this, this);
    // Noted each time row 0 is made, because a reload may bring a different cell into use.
    m_memberCell = cell;
    return cell;
  }
  if (path.row == 1) {
    if (m_viewType != kViewContent) {
      // The content state was excluded above, so whatever is neither error nor loading falls to
      // the empty view.
      ui::View* status = m_viewType == kViewError     ? static_cast<ui::View*>(m_errorView.data())
                         : m_viewType == kViewLoading ? static_cast<ui::View*>(m_waitingView.data())
                                                      : static_cast<ui::View*>(m_emptyView.data());
      return lgStatusRowCell(status);
    }
    auto* header = qobject_cast<ZQSectionHeaderCell*>(table->dequeueReusableCell(kLGSearchResultDetailHeaderId));
    if (!header) header = new ZQSectionHeaderCell(ui::TableViewCell::Style::Default, kLGSearchResultDetailHeaderId);
    header->titleLabel()->setText(QStringLiteral("%1的帖子").arg(m_member ? m_member->nickName : QString()));
    header->setButtonHidden(true);
    return header;
  }
  auto* cell = qobject_cast<ZQLGDynamicCell*>(table->dequeueReusableCell(kLGSearchResultDetailPostId));
  if (!cell) cell = new ZQLGDynamicCell(ui::TableViewCell::Style::Default, kLGSearchResultDetailPostId);
  cell->setDelegate(this, this);
  cell->setShowTopIcon(false);
  cell->setDynamicFrame(m_topicData.at(path.row - 2));
  // Comes after setDynamicFrame, so the mark ends up hidden whatever setting the frame did to it.
  cell->recommendIcon()->setHidden(true);
  return cell;
}

void ZQLGSearchResultDetailVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, true);
  if (path.row == 0) {
    handleSelectMemberWithIndexPath(path);
    return;
  }
  // A row that holds no post, such as the header, makes the cast null, so didSelectPostCell has to
  // accept null.
  didSelectPostCell(qobject_cast<ZQLGDynamicCell*>(table->cellForRowAtIndexPath(path)));
}

// ---- the member row ----

void ZQLGSearchResultDetailVC::didTapAnnouncerAvatarWithCell(ZQAnnouncerListCell* cell) {
  // All of this is tested before the personal centre is created, so no controller is left without
  // a navigation stack to take it.
  if (!cell || !cell->cellData() || !navigationController()) return;
  auto* centre = new ZQPersonalCenterVC(1);
  centre->setCurAnnouncer(cell->cellData());
  navigationController()->pushViewController(centre, true);
}

void ZQLGSearchResultDetailVC::didTapFollowImageWithCell(const std::shared_ptr<ZQAnnouncer>& record,
                                                         ZQAnnouncerListCell* cell) {
  // Offline nothing is sent: the record goes to putBackAskedFollowState, then the tip shows.
  if (ZQNetManager::getNetworkStatus() == 0) {
    putBackAskedFollowState(record);
    ZQLGBaseVC::showNetworkTip();
    return;
  }
  // A refusal puts back both the record and the row, and says why.
  followFromAnnouncerRow(this, record, cell, QStringLiteral("取消关注"));
}

void ZQLGSearchResultDetailVC::handlePersonCenterFollowStateChange(const Notification& notification) {
  const std::shared_ptr<ZQAnnouncer> changed = announcerOfFollowNotification(notification);
  // The notice is sent for follow changes of other announcers too; only the one whose id matches
  // the page's member counts.
  if (!changed || !m_member || changed->aId != m_member->aId) return;
  // A full member record replaces the page's own, so later menus use its memberType. A menu
  // already open keeps the record it captured.
  if (auto member = std::dynamic_pointer_cast<ZQListenerGroupMember>(changed))
    m_member = member;
  else
    // A plain announcer record (from a personal centre) carries no office: only its state.
    m_member->isFollow = changed->isFollow;
  if (m_tableView) m_tableView->reloadData();
}

// The menu depends on three things: the viewer's role in the group, the member's office and
// whether the row is the viewer's own. Where no menu applies, the personal centre opens directly.
void ZQLGSearchResultDetailVC::handleSelectMemberWithIndexPath(const ui::IndexPath& path) {
  const auto member = m_member;
  if (!member) return;
  const bool own = member->aId == ZQUserManager::shareUserManager().activeUserId();
  // Without a group the viewer's role counts as 0.
  const ZQLGMemberMenuKind kind = lgMemberMenuKind(m_curGroup ? m_curGroup->role : 0, member->memberType, own);
  if (kind == ZQLGMemberMenuKind::None) {
    showMemeberDetailWithMember(member);
    return;
  }
  showMenuViewAtIndexPath(path, lgMemberMenuItems(kind, QStringLiteral("查看主页")));
}

void ZQLGSearchResultDetailVC::showMenuViewAtIndexPath(const ui::IndexPath& path, const QStringList& items) {
  if (!m_tableView) return;
  const QRectF row = m_tableView->rectForRowAtIndexPath(path);
  // Beside the member row, never over it: under it, as the row heads the list, unless the
  // list is pulled down far enough to leave room above.
  ZQLGMenuPlacement place{0, row.top() - m_tableView->contentOffset().y() + 45 + 50};
  // The row and the visible list are converted to the same coordinates, and the list is clipped to
  // the screen, so the menu is placed against what can be seen.
  const QRectF screen(QPointF(0, 0), Device::profile().screenSize());
  // With no answer from lgMenuBesideRow the preset position stands: a row at the top of an
  // unscrolled list gives y = 0 - 0 + 95.
  if (const auto beside =
          lgMenuBesideRow(m_tableView->convertRectTo(row, nullptr),
                          m_tableView->convertRectTo(m_tableView->bounds(), nullptr) & screen,
                          kLGSearchResultDetailMenuHeight))
    place = *beside;
  // Centred across the screen: a width of 375 leaves (375 - 285) / 2 = 45 on each side.
  const QRectF frame((Device::profile().width - kLGSearchResultDetailMenuWidth) / 2, place.y,
                     kLGSearchResultDetailMenuWidth, kLGSearchResultDetailMenuHeight);
  QPointer<ZQLGSearchResultDetailVC> self(this);
  const auto member = m_member;
  // An index alone does not name an action, since menus differ in length. The item count is
  // captured to be decoded together with it.
  const qsizetype count = items.size();
  auto* menu = new ZQLGMenuView(frame, items, place.direction, [self, member, count](qint64 index) {
    if (!self || !member) return;
    // memberType is read at the tap, not when the menu was built.
    switch (lgMemberMenuAction(int(count), index, member->memberType)) {
      case ZQLGMemberAction::Remove: self->removeFromGroupWithMember(member); break;
      case ZQLGMemberAction::Appoint: self->setupVicePresidentWithMember(member, false); break;
      case ZQLGMemberAction::Dismiss: self->setupVicePresidentWithMember(member, true); break;
      case ZQLGMemberAction::View: self->showMemeberDetailWithMember(member); break;
    }
  });
  menu->setDelegate(this, this);
  // The QPointer does not own the menu and clears itself when the menu is destroyed.
  m_menuView = menu;
  menu->show();
}

void ZQLGSearchResultDetailVC::showMemeberDetailWithMember(const std::shared_ptr<ZQListenerGroupMember>&) {
  if (!navigationController()) return;
  auto* centre = new ZQPersonalCenterVC(1);
  centre->setCurAnnouncer(m_member);
  navigationController()->pushViewController(centre, true);
}

// Sends one change of the member's place in the group: the callers use opType 3 to appoint, 4 to
// dismiss and 5 to remove. The member must not be null, which the callers check. The callbacks do
// not refer to the page, so the outcome is still reported after it has closed.
void ZQLGSearchResultDetailVC::sendMemberChange(const std::shared_ptr<ZQListenerGroupMember>& member, int opType,
                                                std::function<void()> accepted) {
  auto api = std::make_shared<ZQAddOrDeleteGroupUserApi>(QVariantMap{{QStringLiteral("groupId"), groupId()},
                                                                     {QStringLiteral("userId"), member->aId},
                                                                     {QStringLiteral("opType"), opType}});
  api->startWithProcessedCompletionBlockWithSuccess(
      [member, accepted = std::move(accepted)](ZQRequest&) {
        if (accepted) accepted();
      },
      [member](ZQRequest& request) {
        // A failure without an error of its own falls back to the default network error, so there
        // is a message to show.
        const ZQErrorPtr error = request.error() ? request.error() : ZQError::defaultNetworkError();
        lgSearchResultDetailTip(error->errorMessage());
      });
}

// Appointing asks for confirmation first; dismissing is sent at once.
void ZQLGSearchResultDetailVC::setupVicePresidentWithMember(const std::shared_ptr<ZQListenerGroupMember>& member,
                                                            bool isCancel) {
  if (!member) return;
  if (ZQNetManager::getNetworkStatus() == 0) {
    ZQLGBaseVC::showNetworkTip();
    return;
  }
  QPointer<ZQLGSearchResultDetailVC> self(this);
  // Shared by both directions and run only once the service has accepted, so a refusal leaves the
  // record and the row as they were. Record and notice are updated even if the page has closed by
  // then; only the table reload needs it.
  auto changed = [self, member, isCancel] {
    lgSearchResultDetailTip(isCancel ? QStringLiteral("已取消设置副会长") : QStringLiteral("副会长设置成功"));
    // After an accepted change the record holds 2 for a vice president and 3 for a plain member.
    // It is held by shared pointer, so other holders of the same record see the new office too.
    member->memberType = isCancel ? 3 : 2;
    if (self && self->m_tableView) self->m_tableView->reloadData();
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kLGMemberStatusChangeNotice));
  };
  if (isCancel) {
    sendMemberChange(member, 4, changed);
    return;
  }
  lgSearchResultDetailAlert(QStringLiteral("确定把该用户设为副会长?"), [self, member, changed] {
    // If the page closes while the question is up, confirming sends nothing.
    if (self) self->sendMemberChange(member, 3, changed);
  });
}

void ZQLGSearchResultDetailVC::removeFromGroupWithMember(const std::shared_ptr<ZQListenerGroupMember>& member) {
  if (!member) return;
  if (ZQNetManager::getNetworkStatus() == 0) {
    ZQLGBaseVC::showNetworkTip();
    return;
  }
  QPointer<ZQLGSearchResultDetailVC> self(this);
  lgSearchResultDetailAlert(QStringLiteral("被移出后的成员不能再加入听友会,确定把该用户移出听友会?"), [self, member] {
    if (!self) return;
    // The success callback captures the member and not the page, because the page is already on
    // its way out when the reply arrives.
    self->sendMemberChange(member, 5, [member] {
      lgSearchResultDetailTip(QStringLiteral("已经将%1移出听友会").arg(member->nickName));
      NotificationCenter::defaultCenter().post(QString::fromLatin1(kLGMemberStatusChangeNotice), nullptr,
                                               QVariantMap{{QStringLiteral("delete"), 1}});
    });
    // The page closes at once, before the service answers.
    self->setAutoPush(true);
    // Needs autoPush set just before: it makes the back step return to the group screen, past any
    // search or member list in between.
    self->onBackBarButtonItem();
  });
}

}  // namespace zq
