/*
 * Runs the account tab: a header, a list of rows built from the user's state, and the screens that
 * both lead to. Notifications and two server requests change the state, and each handler then
 * refreshes the header, the list or both. setupData decides which rows exist, while
 * configureItemCell fills their subtitles and marks from the current fields, so a change of user
 * needs both a rebuild and a reload, but a change of text only a reload. The view and its
 * observers are set up in viewDidLoad; the announcer guide is followed from construction on.
 */
#include "mine/ui/ZQAccountVC.h"

#include <QUrl>
#include <QVersionNumber>

#include "API/ZQFreeFlowManager.h"
#include "API/ZQNetManager.h"
#include "API/ZQUserExtralInfoApi.h"
#include "API/ZQUserFinishTaskApi.h"
#include "account/ZQUserManager.h"
#include "account/requests/ZQAccountOperations.h"
#include "account/ui/login/ZQLoginViewController.h"
#include "account/ui/login/ZQRegisterViewController.h"
#include "account/ui/profile/ZQPersonalInfoVC.h"
#include "app/ZQOnlineParams.h"
#include "app/ZQTools.h"
#include "data/ZQDBManager.h"
#include "mine/ui/ZQAboutUsVC.h"
#include "mine/ui/ZQAccountArt.h"
#include "mine/ui/ZQAccountHeaderView.h"
#include "mine/ui/ZQAccountIndicateView.h"
#include "mine/ui/ZQHelpAndFeedBackVC.h"
#include "mine/ui/settings/ZQSettingVC.h"
#include "mine/ui/tab/ZQMineItemCell.h"
#include "models/ReplyReading.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQAnnouncerRewardRecordVC.h"
#include "pay/ui/ZQPurchase.h"
#include "pay/ui/ZQSignButton.h"
#include "pay/ui/ZQStandingListVC.h"
#include "pay/ui/ZQTicketVC.h"
#include "pay/ui/ZQVipMemberVC.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/outside/Analytics.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"
#include "reader/payment/ui/ZQRRechargeVC.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "screen/ui/ZQShell.h"
#include "search/ui/ZQNewSearchViewController.h"
#include "social/ZQMessageCenter.h"
#include "social/ui/messages/ZQMsgMyMessageVC.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/announcers/ZQRecommendAnnVC.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/controls/ZQBadge.h"
#include "widgets/ui/controls/ZQRectButton.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
const QString kAccountGapCell = QStringLiteral("gapCell");
const QString kAccountItemCell = QStringLiteral("itemCell");
// Names one online parameter with two uses: setupData reads it as the switch for the trial row,
// and tryNewVersionUrl passes its raw value on in the query.
const char* const kAccountTryNewVersion = "try_newVersion_enter";
const char* const kAccountNewFans = "ZQMessageCenterNotificationNewFansNotification";
const char* const kAccountNewFansRead = "ZQNotifacationNewFansHasRead";
// Key in the new-fans notice's user info; a notice without it reads as 0 and so clears the fans
// badge.
const char* const kAccountNewFansCountKey = "kNoticeUnreadFansNoticeCountKey";
// The one carrier type for which the free-flow row opens its screen; with any other value the tap
// shows an alert.
constexpr quint64 kAccountUnicom = 1;

// Percent-encoding leaves only ASCII, so the Latin-1 conversion loses nothing. For example "a+b&c"
// becomes "a%2Bb%26c" and stays a single query value.
QString accountEscaped(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// Points at string literals, so a row can be copied freely. The title is UTF-8 and the icon name
// plain ASCII, which is why setupData converts them differently.
struct AccountRow {
  const char* title;
  const char* icon;
};
// A kind without a case, kGapRow among them, yields an empty title. That empty title is how the
// table methods below recognise a gap, so a new kind needs its entry here or it shows up as an
// untappable gap.
AccountRow accountRow(qint64 kind) {
  switch (kind) {
    case ZQAccountVC::kVipRow: return {"开通VIP会员", "icon_account_member"};
    case ZQAccountVC::kWalletRow: return {"我的钱包", "icon_account_wallet"};
    case ZQAccountVC::kTicketRow: return {"我的听读券", "icon_account_ticket"};
    case ZQAccountVC::kPointsRow: return {"我的积分", "icon_account_integral"};
    case ZQAccountVC::kFreeFlowRow: return {"免流量服务", "icon_account_flow"};
    case ZQAccountVC::kRewardRow: return {"听友打赏", "icon_account_reward"};
    case ZQAccountVC::kTryVersionRow: return {"申请体验新版本", "icon_account_version"};
    case ZQAccountVC::kHelpRow: return {"帮助反馈", "icon_account_feedback"};
    case ZQAccountVC::kReviewRow: return {"好评支持", "icon_account_favorable_comment"};
    case ZQAccountVC::kAboutRow: return {"关于我们", "icon_account_about"};
    case ZQAccountVC::kSettingsRow: return {"设置", "icon_account_fsettings"};
    default: return {"", ""};
  }
}

// Folds "no active user" and "the anonymous user" into null, so callers need a single check before
// they read user fields.
std::shared_ptr<ZQUser> accountLoggedInUser() {
  std::shared_ptr<ZQUser> user = ZQUserManager::shareUserManager().activeUser();
  return user && user->userId != kAnonymousUserId ? user : nullptr;
}

}  // namespace

ZQAccountVC::ZQAccountVC(QObject* parent) : ZQBaseVC(parent) {
  setTitle(QStringLiteral("帐号"));
  // The chooser follows logins from the start, before the tab is first shown.
  NotificationCenter& center = NotificationCenter::defaultCenter();
  // One login may post both notices; the second call then finds m_recommendAnnVC set and does
  // nothing, so no second guide is stacked on the first.
  for (const char* name : {kLoginUserChangeNotice, kZQNotifyLoginSuccess})
    center.addObserver(this, QString::fromLatin1(name), nullptr, [this](const Notification&) { showAnnouncerGuideIfNeeded(); });
  center.addObserver(this, QString::fromLatin1(kNotifyGuideEnterApp), nullptr,
                     [this](const Notification&) { removeAnnouncerGuide(); });
}

// The guide's view sits in the window and not in this screen's view, so it has to be taken down
// here or it would stay on top after the screen is gone.
ZQAccountVC::~ZQAccountVC() { removeAnnouncerGuide(); }

ZQRecommendAnnVC* ZQAccountVC::recommendAnnVC() const { return m_recommendAnnVC; }

void ZQAccountVC::showAnnouncerGuideIfNeeded() {
  const ZQUserManager& users = ZQUserManager::shareUserManager();
  const auto user = users.activeUser();
  // A guide that is already up ends the call here, as does a user whose isShowGuide is off.
  // Without a key window nothing is created either, so a later login notice can try again.
  if (!users.clientIsLogin() || !user || !user->isShowGuide || m_recommendAnnVC) return;
  ui::Window* window = ui::Window::keyWindow();
  if (!window) return;
  m_recommendAnnVC = new ZQRecommendAnnVC(this);
  window->addSubview(m_recommendAnnVC->view());
}

// Can be called repeatedly: without a guide it returns at once. Clearing the pointer is what lets
// showAnnouncerGuideIfNeeded put up a new one later.
void ZQAccountVC::removeAnnouncerGuide() {
  if (!m_recommendAnnVC) return;
  m_recommendAnnVC->view()->removeFromSuperview();
  // Deletion waits for the event loop, so a notice posted from the guide's own code can still
  // return into a live object.
  m_recommendAnnVC->deleteLater();
  m_recommendAnnVC = nullptr;
}

bool ZQAccountVC::isLogin() const { return ZQUserManager::shareUserManager().activeUserId() != kAnonymousUserId; }

// Any fee type from kFeeTypeVip upwards reads as a renewal; a lower one, or nobody logged in,
// reads as opening a membership.
QString ZQAccountVC::vipStateString() const {
  const std::shared_ptr<ZQUser> user = accountLoggedInUser();
  return user && user->feeType >= ZQUser::kFeeTypeVip ? QStringLiteral("续费") : QStringLiteral("开通");
}

// ---- building ----

ui::TableView* ZQAccountVC::tableView() {
  // Built on first use, because notification handlers reach the table through this method too.
  // Building it also builds the header, which becomes the table's header view and scrolls with the
  // rows.
  if (!m_tableView) {
    const QSizeF screen = Device::profile().screenSize();
    m_tableView = new ui::TableView(ui::TableView::Style::Plain);
    m_tableView->setFrame(QRectF(0, customBarHeight(), screen.width(), screen.height() - 52 - 64));
    m_tableView->setDataSource(this, this);
    m_tableView->setDelegate(this, this);
    m_tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    m_tableView->setBackgroundColor(style::kPageBackground);
    m_tableView->setTableHeaderView(headerView());
  }
  return m_tableView;
}

ZQAccountHeaderView* ZQAccountVC::headerView() {
  if (!m_headerView) {
    m_headerView = new ZQAccountHeaderView(Device::profile().width);
    // The header keeps these closures, so they hold a guarded pointer and do nothing once this
    // screen is destroyed.
    QPointer<ZQAccountVC> self(this);
    m_headerView->setClickHeader([self] {
      if (self) self->clickHeader();
    });
    m_headerView->setClickTabButton([self](ZQRectButton* sender) {
      if (self) self->clickTabButton(sender);
    });
    m_headerView->signButton()->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { onSignButtonTap(); });
  }
  return m_headerView;
}

// The order matters. The art is registered before any cell looks up an icon, and the observers are
// in place before checkUnreadMessageOrFans, whose count notices are posted during the call and
// would otherwise be missed.
void ZQAccountVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  registerAccountArt();
  initNavigationBar();
  view()->setBackgroundColor(style::kWhite);
  view()->addSubview(tableView());
  // The table was added after the bar and would lie above it without this.
  bringNavigationBarToFront(this);
  setupData();
  registerNotification();
  m_needUpdateUserInfo = true;
  m_unreadHelpMsgCount = 0;
  checkUnreadMessageOrFans();
}

void ZQAccountVC::initNavigationBar() {
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("帐号"));
  m_searchBarItem = ZQNavigationBarPlayingButton::instanceSearchItemWithFrame(
      QRectF(0, 0, 50, 30), [](ZQNavigationBarPlayingButton*, ui::NavigationController* nav) {
        // The controller handed to the closure may be null, in which case no search screen is
        // created.
        if (nav) nav->pushViewController(new ZQNewSearchViewController, true);
      });
  m_searchBarItem->setNavigationController(navigationController());
  setRightNaviPlayingBarItem(this, m_searchBarItem);
}

// Builds three parallel lists in which one index describes one row, then replaces the old lists
// together. It does not touch the table, so callers reload it afterwards. With nobody logged in
// and no free-flow entrance the result is 13 rows: gap, VIP, wallet, gap, ticket, points, gap,
// help, review, about, gap, settings, gap.
void ZQAccountVC::setupData() {
  QStringList titles, icons;
  QList<qint64> kinds;
  // The only way rows are added, so that title, icon and kind cannot get out of step.
  auto add = [&](qint64 kind) {
    const AccountRow row = accountRow(kind);
    titles << QString::fromUtf8(row.title);
    icons << QString::fromLatin1(row.icon);
    kinds << kind;
  };
  add(kGapRow), add(kVipRow), add(kWalletRow);
  add(kGapRow), add(kTicketRow), add(kPointsRow);
  // The free-flow, reward and trial rows share one block, and only the first of them present adds
  // the gap. With free flow and reward both shown the order is gap, free flow, reward; with reward
  // alone it is gap, reward.
  bool needGap = true;
  if (ZQFreeFlowManager::shareManager().showFreeFlowEntrance()) {
    add(kGapRow), add(kFreeFlowRow);
    needGap = false;
  }
  const std::shared_ptr<ZQUser> user = accountLoggedInUser();
  if (user && (user->isAnnounce() || user->isVerifyAnn() || user->isCommunityAnn())) {
    if (needGap) add(kGapRow);
    add(kRewardRow);
    needGap = false;
  }
  const QString tryParam = ZQOnlineParams::value(QString::fromLatin1(kAccountTryNewVersion)).value_or(QString());
  bool numeric = false;
  // Text that is not a number, or a missing parameter, fails the conversion and keeps the trial
  // row out, as "0" does. Surrounding spaces are tolerated, so " 3 " switches it on.
  const qint64 tryValue = tryParam.trimmed().toLongLong(&numeric);
  // The user check comes first because the last condition reads the e-mail through that pointer.
  // The trial page's address carries the e-mail, so a user without one gets no row.
  if (user && numeric && tryValue != 0 && systemVersionAtLeast(Device::profile().systemVersion, QStringLiteral("8.0")) &&
      !user->email.isEmpty()) {
    if (needGap) add(kGapRow);
    add(kTryVersionRow);
  }
  add(kGapRow), add(kHelpRow), add(kReviewRow), add(kAboutRow);
  add(kGapRow), add(kSettingsRow), add(kGapRow);
  m_cellTitles = titles;
  m_cellImags = icons;
  m_cellTypes = kinds;
}

// Compares segment by segment as numbers. "10.0" is therefore at least "8.0", whereas a plain
// string comparison would put it below because '1' sorts before '8'.
bool ZQAccountVC::systemVersionAtLeast(const QString& version, const QString& minimum) {
  return QVersionNumber::compare(QVersionNumber::fromString(version), QVersionNumber::fromString(minimum)) >= 0;
}

// Handlers that can change which rows exist call setupData before the reload; those that only
// change texts or badges skip it.
void ZQAccountVC::registerNotification() {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  QPointer<ZQAccountVC> self(this);
  auto on = [&](const char* name, std::function<void(const Notification&)> handler) {
    center.addObserver(this, QString::fromLatin1(name), nullptr, std::move(handler));
  };
  on(kLoginUserChangeNotice, [this](const Notification&) { handleForLoginNotification(); });
  on(kZQNotifyLoginSuccess, [this](const Notification&) { handleForLoginNotification(); });
  // Registration can bring in a new user, so the rows are rebuilt here just as after a login.
  on(kZQNotifyRegisterSuccess, [this](const Notification&) {
    headerView()->updateHeader();
    setupData();
    tableView()->reloadData();
  });
  // The membership line (开通/续费) and the header's member mark follow the balances.
  on(kUserBalanceChangeNotice, [this](const Notification&) {
    headerView()->updateHeader();
    tableView()->reloadData();
  });
  // The notice carries the total, which replaces the badge's number and is not added to it.
  on(kAccountNewFans, [this](const Notification& n) {
    const QVariantMap info = n.userInfo.value_or(QVariantMap());
    headerView()->fansButton()->setBadgeCount(info.value(QString::fromLatin1(kAccountNewFansCountKey)).toLongLong());
  });
  on(kZQMessageCenterUnreadMessageCountUpdated, [this](const Notification&) { handleMessageCountChange(); });
  on(kZQMessageCenterNotificationHasNewUnreadMessage, [this](const Notification&) { handleMessageCountChange(); });
  on(kAccountNewFansRead, [this](const Notification&) { headerView()->fansButton()->setBadgeCount(0); });
  // Setting the flag first makes updateUserInfo fetch even when the user manager sees no need to.
  // The header and rows are redrawn at once from the data at hand and again when the replies
  // arrive.
  on(kZQMyAccoutInfoChangedNotification, [this](const Notification&) {
    m_needUpdateUserInfo = true;
    updateUserInfo();
    updateExtralInfo();
    headerView()->updateHeader();
    tableView()->reloadData();
  });
  // No row's presence depends on a purchase, so redrawing the header and the membership subtitle
  // is enough.
  on(kZQPaySuccessNotification, [this](const Notification&) {
    headerView()->updateHeader();
    tableView()->reloadData();
  });
  on(kFeedbackCheckFinishedNotification, [this](const Notification& n) { handleFeedbackCheck(n); });
}

// ---- appearing ----

void ZQAccountVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  headerView()->signButton()->doAnimation();
  if (ui::NavigationController* nav = navigationController()) nav->setNavigationBarHidden(true, false);
  ZQShell::shared().showTabBar();
  m_needUpdateUserInfo = true;
  updateUserInfo();
  updateExtralInfo();
  tableView()->reloadData();
  // The stored key is written only when the guide is touched, so a guide that was never touched
  // comes back on a later appearance.
  if (!UserDefaults::standard().objectForKey(QString::fromLatin1(kAccountViewIndicateViewDidShow))) setupIndicatePage();
  ZQPurchase::sharePurchase().refreshFailureTradeNoState();
  Analytics::shared().checkNewReplies(Config::value(QStringLiteral("analytics.appKey")));
}

// Fetches the active user's record and swaps it in. The request goes out when either the manager
// or m_needUpdateUserInfo asks for it, and never for the anonymous user. The flag is lowered only
// after a reply has been applied, so a failed request leaves it raised for the next call.
void ZQAccountVC::updateUserInfo() {
  ZQUserManager& users = ZQUserManager::shareUserManager();
  if (!(users.checkPersonCenterNeedGetUserInfo() || m_needUpdateUserInfo) || !isLogin()) return;
  // Kept by the closure as the identity the reply is checked against. If user 7 asked and user 9
  // is active when the answer comes, the answer is dropped.
  const std::shared_ptr<ZQUser> asked = users.activeUser();
  if (!asked) return;
  QPointer<ZQAccountVC> self(this);
  ZQAccountOperations::shareDataManger().getUserInfoWithUserId(
      asked->userId,
      [self, asked](const std::shared_ptr<ZQUser>& fetched) {
        ZQUserManager& manager = ZQUserManager::shareUserManager();
        // A reply for someone who is no longer the active user is dropped.
        if (!self || !fetched || fetched->userId != asked->userId || manager.activeUserId() != asked->userId) return;
        // Works on a copy, so the fetched object stays as it was. Two fields are carried over from
        // local records: the book count from the user who asked, and the token from the user
        // active now, since it may have been renewed while the request was under way.
        auto record = std::make_shared<ZQUser>(*fetched);
        record->bookCount = asked->bookCount;
        if (const auto current = manager.activeUser()) record->token = current->token;
        // The record must be active before the header and the table are refreshed, because both
        // read the active user.
        manager.setActiveUser(record);
        ZQDBManager::shareDBManager().modifyUser(*record, 0);
        self->headerView()->updateHeader();
        self->tableView()->reloadData();
        self->m_needUpdateUserInfo = false;
      },
      [](const ZQErrorPtr&) {});
}

// Refreshes the sign-in button, the ticket subtitle and the points subtitle. While nobody is
// logged in it sends no request: the button stops taking taps, returns to state 0, and the ticket
// text is emptied.
void ZQAccountVC::updateExtralInfo() {
  const bool in = ZQUserManager::shareUserManager().clientIsLogin();
  ZQSignButton* sign = headerView()->signButton();
  sign->setUserInteractionEnabled(in);
  if (!in) {
    sign->setSignState(0);
    m_readingTicket.clear();
    return;
  }
  auto api = std::make_shared<ZQUserExtralInfoApi>();
  QPointer<ZQAccountVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self](ZQRequest& request) {
        if (!self) return;
        const std::shared_ptr<ZQUserExtralInfo> info = static_cast<ZQUserExtralInfoApi&>(request).extralInfo;
        if (!info) return;
        // Expiring coupons win over those waiting to be collected. With 2 expiring and 5 to
        // collect the row says "2张即将过期"; the 5 appear only once nothing is about to expire.
        if (info->expiredCouponCount != 0) {
          self->m_readingTicket = QStringLiteral("%1张即将过期").arg(info->expiredCouponCount);
        } else if (info->receivedCouponCount != 0) {
          self->m_readingTicket = QStringLiteral("%1张可领取").arg(info->receivedCouponCount);
        } else {
          self->m_readingTicket.clear();
        }
        self->m_integralString = info->pointDisplayBehavior == 1 ? QStringLiteral("做任务，赚积分，兑换会员")
                                                                 : QStringLiteral("即将清零，去兑换");
        self->headerView()->signButton()->setSignState(info->sign);
        self->tableView()->reloadData();
      },
      nullptr);
}

// Covers the key window with the guide unless one is still showing. A guide that was touched is
// merely hidden, so the test looks at visibility as well as at the pointer.
void ZQAccountVC::setupIndicatePage() {
  ui::Window* window = ui::Window::keyWindow();
  if (!window) return;
  if (m_indicatePageView && !m_indicatePageView->isHidden()) return;
  m_indicatePageView = new ZQAccountIndicateView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  m_indicatePageView->setDidTouchBlock([] {
    UserDefaults& defaults = UserDefaults::standard();
    // Stores the very key that viewWillAppear checks, and does so at the touch itself without
    // waiting for the fade.
    defaults.setBool(true, QString::fromLatin1(kAccountViewIndicateViewDidShow));
    defaults.synchronize();
  });
  window->addSubview(m_indicatePageView);
  window->makeKeyAndVisible();
}

// ---- counts ----

void ZQAccountVC::checkUnreadMessageOrFans() {
  if (ZQUserManager::shareUserManager().activeUserId() == kAnonymousUserId) return;
  ZQMessageCenter& centre = ZQMessageCenter::shareMessageCenter();
  // Posts at once the count notices this screen follows.
  centre.checkUnreadMessage();
  const qint64 sum = centre.unreadSystemNotice() + centre.unreadCommentNotice() + centre.unreadChatSession();
  // Here a sum of 0 leaves the badge alone; for example 1 notice, 2 comments and 0 chats show 3.
  // Clearing the badge is left to handleMessageCountChange.
  if (sum > 0) headerView()->messageButton()->setBadgeCount(sum);
}

// Counts afresh from the database and sets the badge even to 0, which is how it disappears once
// everything is read. The three separate numbers are kept because messageSegmentToOpen chooses by
// them.
void ZQAccountVC::handleMessageCountChange() {
  const qint64 user = ZQUserManager::shareUserManager().activeUserId();
  ZQDBManager& db = ZQDBManager::shareDBManager();
  m_unreadCommentCount = db.getUnreadCommentCountWithActiveUserId(user);
  m_unreadNotificationCount = db.getUnreadSysMsgCountWithActiveUserId(user);
  m_unreadLetterCount = db.getUnreadChatCountWithActiveUserId(user);
  headerView()->messageButton()->setBadgeCount(m_unreadCommentCount + m_unreadNotificationCount + m_unreadLetterCount);
}

// A notice without a list, or with an empty one, changes nothing. Otherwise the list's size
// replaces the earlier count: notices with 2 and then 3 replies leave 3, not 5.
void ZQAccountVC::handleFeedbackCheck(const Notification& notification) {
  if (!notification.userInfo) return;
  const QVariant replies = notification.userInfo->value(QStringLiteral("newReplies"));
  if (replies.typeId() != QMetaType::QVariantList) return;
  const qsizetype count = replies.toList().size();
  if (count <= 0) return;
  m_unreadHelpMsgCount = quint64(count);
  tableView()->reloadData();
}

// The rows depend on who is logged in, so the lists must be rebuilt before the reload reads them.
void ZQAccountVC::handleForLoginNotification() {
  headerView()->updateHeader();
  setupData();
  tableView()->reloadData();
}

// ---- the list ----

double ZQAccountVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  // A row index outside the list gives an empty title and so the gap height, without an
  // out-of-range access.
  return m_cellTitles.value(path.row).isEmpty() ? kGapHeight : kItemHeight;
}

ui::TableViewCell* ZQAccountVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  // Gaps and items use separate reuse identifiers, so a dequeued gap cell never has to be turned
  // into an item cell.
  if (m_cellTitles.value(path.row).isEmpty()) {
    ui::TableViewCell* gap = table->dequeueReusableCell(kAccountGapCell);
    if (!gap) {
      gap = new ui::TableViewCell(ui::TableViewCell::Style::Default, kAccountGapCell);
      gap->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    }
    gap->contentView()->setBackgroundColor(style::kPageBackground);
    return gap;
  }
  auto* cell = qobject_cast<ZQMineItemCell*>(table->dequeueReusableCell(kAccountItemCell));
  if (!cell) {
    cell = new ZQMineItemCell(ui::TableViewCell::Style::Value1, kAccountItemCell);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
  }
  configureItemCell(cell, path.row);
  return cell;
}

void ZQAccountVC::configureItemCell(ZQMineItemCell* cell, int row) {
  // A reused cell starts clean: the subtitle and the mark as the cell makes them.
  ui::Label* desc = cell->descLabel();
  desc->setFont(ZQMineItemCell::defaultDescFont());
  desc->setTextColor(ZQMineItemCell::defaultDescColor());
  desc->setText(QString());
  cell->itemNewIcon()->setHidden(true);
  cell->itemNewIcon()->setBadgeStr(QStringLiteral("new"));
  const ui::TextMetrics& metrics = ui::TextMetrics::shared();
  // Only what differs from the defaults set above belongs in a case. A kind without one, such as
  // settings, keeps an empty subtitle and a hidden mark.
  switch (m_cellTypes.value(row)) {
    case kVipRow: desc->setText(vipStateString()); break;
    case kWalletRow: desc->setText(QStringLiteral("充值")); break;
    case kTicketRow:
      desc->setFont(metrics.font(style::kFootnoteFontSize));
      desc->setTextColor(style::kOrange);
      desc->setText(m_readingTicket);
      break;
    case kPointsRow:
      desc->setFont(metrics.font(style::kFootnoteFontSize));
      desc->setTextColor(style::kOrange);
      desc->setText(integralString());
      break;
    case kFreeFlowRow:
      desc->setText(QStringLiteral("在线收听免流量"));
      // The mark stays until the stored flag is set, which happens when the row is tapped with the
      // accepted carrier type.
      cell->itemNewIcon()->setHidden(UserDefaults::standard().boolForKey(QString::fromLatin1(kHideFreeFlowNewFlagKey)));
      break;
    case kTryVersionRow:
      desc->setText(QStringLiteral("有奖哦"));
      cell->itemNewIcon()->setHidden(false);
      break;
    case kHelpRow:
      desc->setFont(metrics.font(style::kFootnoteFontSize));
      // Replaces the default "new" with the number of unread replies; at 0 the mark stays hidden.
      if (m_unreadHelpMsgCount > 0) {
        cell->itemNewIcon()->setBadgeNum(qint64(m_unreadHelpMsgCount));
        cell->itemNewIcon()->setHidden(false);
      }
      break;
    case kAboutRow: desc->setText(QStringLiteral("V%1").arg(ZQTools::getBundleShortVersionString())); break;
    default: break;
  }
  const ui::Image icon = ui::ImageStore::named(m_cellImags.value(row));
  cell->adjustIconFrameWithImg(icon);
  cell->leftImageView()->setImage(icon);
  cell->settingTitle()->setText(m_cellTitles.value(row));
}

// Separator lines belong between neighbouring items only. In gap, VIP, wallet, gap the VIP row
// gets a line, and the wallet row gets none because a gap follows. Gap cells fail the cast and are
// left alone.
void ZQAccountVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& path) {
  auto* item = qobject_cast<ZQMineItemCell*>(cell);
  if (!item) return;
  const bool last = path.row == m_cellTitles.size() - 1;
  const bool beforeGap = !last && m_cellTitles.value(path.row + 1).isEmpty();
  item->setShowLine(!last && !beforeGap);
  item->setWholeBottomLine(false);
}

// The selection is cleared first, without animation, so the row is not still highlighted on
// return. Rows that need an account present the login screen instead; the user has to tap again
// after logging in.
void ZQAccountVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, false);
  if (m_cellTitles.value(path.row).isEmpty()) return;
  switch (m_cellTypes.value(path.row)) {
    case kVipRow: push(new ZQVipMemberVC); break;
    case kWalletRow: {
      if (!isLogin()) {
        presentLoginVC();
        break;
      }
      ZQShell& shell = ZQShell::shared();
      // Both the stacks and this screen's navigation controller can be absent; the recharge screen
      // is then still created and handed to push.
      if (shell.readerNavigationStacks() && navigationController()) {
        shell.readerNavigationStacks()->pushNavigationController(navigationController());
      }
      auto model = ZQRViewModel::create<ZQRRechargeVM>(shell.readerServices());
      auto* recharge = new ZQRRechargeVC(model);
      // The model decides on the bottom bar, and the flag has to be set before the push for it to
      // apply to that transition.
      if (model->shouldHideBottomBarWhenPush()) recharge->setHidesBottomBarWhenPushed(true);
      push(recharge);
      break;
    }
    case kTicketRow:
      if (isLogin()) push(new ZQTicketVC);
      else presentLoginVC();
      break;
    case kPointsRow: push(new ZQStandingListVC); break;
    case kFreeFlowRow:
      if (ZQNetManager::shareManager().currentCarrierType() == kAccountUnicom) {
        // Hides the mark on the cell directly since nothing is reloaded here; the stored flag
        // below keeps it hidden when the cell is configured again. A row without a cell on display
        // is skipped.
        if (auto* item = qobject_cast<ZQMineItemCell*>(table->cellForRowAtIndexPath(path))) item->itemNewIcon()->setHidden(true);
        UserDefaults& defaults = UserDefaults::standard();
        defaults.setBool(true, QString::fromLatin1(kHideFreeFlowNewFlagKey));
        defaults.synchronize();
        auto* flow = ZQShell::shared().freeFlowScreen(kFreeFlowChannel, false);
        push(flow);
      } else {
        auto* alert = new ZQAlertView(QStringLiteral("提示"), QStringLiteral("非联通号码不能开通"), {QStringLiteral("知道了")}, nullptr);
        auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
        overlay->showView(alert, 0);
      }
      break;
    case kRewardRow: push(new ZQAnnouncerRewardRecordVC); break;
    case kTryVersionRow: didSelectTryNewVersion(); break;
    case kHelpRow: {
      auto* help = new ZQHelpAndFeedBackVC;
      // With unread replies the help screen opens on segment 1 and the count is cleared. The row's
      // badge itself goes with the next reload, which viewWillAppear does on return.
      if (m_unreadHelpMsgCount > 0) {
        m_unreadHelpMsgCount = 0;
        help->setDefaultSegmentSelectedIndex(1);
      }
      push(help);
      break;
    }
    case kReviewRow: {
      const QString address = ZQTools::getSystemVersion() >= 7.0f ? Config::value(QStringLiteral("appStore.pageUrl"))
                                                                  : Config::value(QStringLiteral("appStore.reviewUrl"));
      // '%' is among the characters left as they are, so an address that is already encoded is not
      // encoded twice: "%20" stays "%20" and does not become "%2520".
      UrlOpener::open(QUrl::fromEncoded(QUrl::toPercentEncoding(address, ":/?&=%")));
      break;
    }
    case kAboutRow: push(new ZQAboutUsVC); break;
    case kSettingsRow: push(new ZQSettingVC); break;
    default: break;
  }
}

// ---- navigation ----

void ZQAccountVC::push(ui::ViewController* vc) {
  if (ui::NavigationController* nav = navigationController()) nav->pushViewController(vc, true);
  else delete vc;
}

// Login gets a navigation controller of its own, so its steps do not mix with this tab's stack.
void ZQAccountVC::presentLoginVC() {
  presentViewController(new ui::NavigationController(new ZQLoginViewController), true);
}

void ZQAccountVC::clickHeader() {
  if (isLogin()) push(new ZQPersonalInfoVC);
  else presentLoginVC();
}

void ZQAccountVC::clickTabButton(ZQRectButton* sender) {
  if (!sender) return;
  switch (sender->tag()) {
    case ZQAccountHeaderView::kDynamicTag:
    case ZQAccountHeaderView::kAttentionTag: pushToPersonCenterWithTag(sender->tag()); break;
    case ZQAccountHeaderView::kFansTag:
      // The push comes before the badge is cleared, because pushToPersonCenterWithTag reads the
      // badge to pass on the number of new fans. In the reverse order it would always pass 0.
      pushToPersonCenterWithTag(sender->tag());
      sender->setBadgeCount(0);
      break;
    case ZQAccountHeaderView::kMessageTag: pushToMessageCenterWihtButton(sender); break;
    default: break;
  }
}

// Shows the user's own page by wrapping the account in an announcer that carries just the id and
// nickname. Tags 101, 102 and 103 select index 1, 2 and 3; without a logged-in user the login
// screen is presented instead.
void ZQAccountVC::pushToPersonCenterWithTag(qint64 tag) {
  const std::shared_ptr<ZQUser> user = accountLoggedInUser();
  if (!user) {
    presentLoginVC();
    return;
  }
  auto announcer = std::make_shared<ZQAnnouncer>();
  announcer->aId = user->userId;
  announcer->nickName = user->nickname;
  auto* centre = new ZQPersonalCenterVC(1);
  centre->setCurAnnouncer(announcer);
  if (tag == ZQAccountHeaderView::kFansTag) centre->setSelectedIndex(3);
  else if (tag == ZQAccountHeaderView::kAttentionTag) centre->setSelectedIndex(2);
  else if (tag == ZQAccountHeaderView::kDynamicTag) centre->setSelectedIndex(1);
  centre->setNewFansCount(headerView()->fansButton()->badgeCount());
  push(centre);
}

// Picks the segment with something unread, trying letters (0), notifications (1) and comments (2)
// in that order. With 0 letters, 2 notifications and 5 comments it returns 1. It returns 0 when
// nothing is unread, and 1 while nobody is logged in.
qint64 ZQAccountVC::messageSegmentToOpen() const {
  if (!isLogin()) return 1;
  if (m_unreadLetterCount >= 1) return 0;
  if (m_unreadNotificationCount >= 1) return 1;
  if (m_unreadCommentCount >= 1) return 2;
  return 0;
}

void ZQAccountVC::pushToMessageCenterWihtButton(ZQRectButton*) {
  // The segment is worked out before the notice below is posted, since this screen's own handler
  // for that notice recounts the three numbers.
  push(new ZQMsgMyMessageVC(messageSegmentToOpen()));
  ZQMessageCenter::shareMessageCenter().setMessageIsNewUpdate(false);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQMessageCenterNotificationHasNewUnreadMessage));
}

// All six values go into a single arg call on purpose. Escaped text contains sequences such as
// "%2B", and chained calls would take the "%2" in it for a place marker and insert the next value
// there.
QString ZQAccountVC::tryNewVersionUrl() const {
  const std::shared_ptr<ZQUser> user = accountLoggedInUser();
  const QString active = ZQOnlineParams::value(QString::fromLatin1(kAccountTryNewVersion)).value_or(QString());
  // Every value is escaped, so that "+" or "&" in the token or the e-mail keep the query
  // whole; the session token comes from the secure store.
  return Config::value(QStringLiteral("host.mobileWeb")) +
         QStringLiteral("/exp?uid=%1&obtToken=%2&active=%3&version=%4&platform=iOS&email=%5&referer=dozly")
             .arg(accountEscaped(QString::number(user ? user->userId : kAnonymousUserId)),
                  accountEscaped(ZQUserManager::shareUserManager().token()), accountEscaped(active),
                  accountEscaped(ZQTools::getBundleShortVersionString()), accountEscaped(user ? user->email : QString()));
}

void ZQAccountVC::didSelectTryNewVersion() {
  auto* web = ZQShell::shared().webScreen(tryNewVersionUrl(), false);
  push(web);
}

// ---- sign-in ----

void ZQAccountVC::onSignButtonTap() {
  // State 0 means not signed in yet today; in other states the tap sends nothing.
  if (headerView()->signButton()->signState() == 0) doDailySignTask();
}

// Reports the sign-in task and, on success, shows the popup and moves the button to state 1. On
// failure only the progress display is dismissed, so the state is still 0 and the user can tap
// again.
void ZQAccountVC::doDailySignTask() {
  auto api = std::make_shared<ZQUserFinishTaskApi>();
  api->taskId = kSignTaskId;
  api->reqId = qint64(read::nowSeconds());
  QPointer<ZQAccountVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self](ZQRequest& request) {
        const auto& result = static_cast<ZQUserFinishTaskApi&>(request).taskResult;
        // The points the sign-in earned count at once, on every screen that shows them.
        if (result && result->point > 0) ZQUserManager::shareUserManager().addUserPoints(result->point);
        if (self) {
          ZQDailySignVC* popup = ZQDailySignVC::dailySignVC();
          // A reply without a result still counts as signed in; the popup then gets an empty map.
          popup->setupData(result ? result->attchDict : QMap<QString, QString>());
          popup->showInDelegateVC(self.data(), self.data());
          self->headerView()->signButton()->setSignState(1);
        }
        ui::ProgressHud::dismiss();
      },
      [](ZQRequest&) { ui::ProgressHud::dismiss(); });
  // Covers the time until either closure above dismisses it, so both of them have to do so.
  ui::ProgressHud::show(QStringLiteral("正在签到"), ui::ProgressHud::MaskType::Clear);
}

void ZQAccountVC::missionButtonDidTap(ui::Button*) { push(new ZQStandingListVC); }

}  // namespace zq
