/*
 * Runs the app's root screen: four navigation controllers under a custom tab bar that stands in
 * for the hidden system one. viewDidLoad builds the pages, then the bar, then the observers, and
 * the badge checks come last because they need both. Taps on the bar arrive through blocks and
 * either change the tab or start the player. Notifications and player state changes come in
 * through registerNotificationEvent and end in badge updates, the bar's play state, or prompts
 * about networks and new versions. Blocks handed to alerts and to the bar hold a guarded pointer,
 * so a late answer finds null once the controller is gone.
 */
#include "app/ui/ZQTBViewController.h"

#include "API/ZQNetManager.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "account/ZQUserManager.h"
#include "app/ZQOnlineParams.h"
#include "app/ZQTools.h"
#include "app/ui/ZQFreeFlowVC.h"
#include "app/ui/ZQPushVCManager.h"
#include "app/ui/ZQTabbar.h"
#include "data/ZQDBManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "mine/ui/ZQAccountVC.h"
#include "mine/ui/ZQMineVC.h"
#include "models/ZQEntity.h"
#include "models/ZQEntityType.h"
#include "models/ZQListenCollection.h"
#include "models/ZQPlayAlbum.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQPlayItem.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkInfo.h"
#include "platform/outside/Analytics.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "player/ui/ZQPlaySoloVC.h"
#include "screen/ui/CheckNetwork.h"
#include "screen/ui/ZQCannedAlerts.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "social/ZQListenCollectionManager.h"
#include "social/ZQMessageCenter.h"
#include "store/ui/ZQAllOnlineViewController.h"
#include "store/ui/ZQDiscoveryVC.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QUrl>

namespace zq {

namespace {

// A counter in user defaults. refreshMineTabbarBadge shows the badge while it is above 0, and
// onBookUpdateStateChangeNotification lowers it by one when a book outside the three latest
// history rows changes.
const char* const kMoreHistoryPlayUpdateStateCountKey = "MoreHistoryPlayUpdateStateCountKey";
// What counts is whether this key exists, not its value: the discovery badge is shown while the
// key is absent.
const char* const kDiscoverBadgeShowKey = "DiscoverBadgeShowKey";
// A key in a notification's userInfo, not in user defaults; it carries the id of the book that
// changed.
const char* const kUserInfoFirstItemKey = "UserInfoFirstItemKey";
// Holds the date of the last version reminder, although the key speaks of a version.
const char* const kLastPopVersion = "last_pop_version";
// The newest version at the time of the last reminder. A still newer one may be offered before the
// interval is over.
const char* const kMidVersion = "mid_version";
const char* const kIphoneVersion = "IphoneVersion";

// The guarded pointer turns null by itself when the controller is destroyed, so shareCustomTBVC
// gives null afterwards instead of a dangling pointer.
QPointer<ZQTBViewController>& sharedController() {
  static QPointer<ZQTBViewController> controller;
  return controller;
}

// An online parameter read as an integer (0 when absent or not a number).
qint64 onlineInteger(const QString& key) { return ZQOnlineParams::value(key).value_or(QString()).trimmed().toLongLong(); }

}  // namespace

ZQTBViewController::ZQTBViewController(QObject* parent) : ui::TabBarController(parent) {
  tabBar()->setHidden(true);
}

ZQTBViewController::~ZQTBViewController() {
  // Clears the hook only if this is the shared controller. If another one has loaded its view
  // since, the hook belongs to that one and must stay.
  if (sharedController() == this) ZQAudioPlayManager::setOnlineListeningCheck(nullptr);
}

ZQTBViewController* ZQTBViewController::shareCustomTBVC() { return sharedController(); }

ZQAudioPlayManager& ZQTBViewController::playManager() const { return screensPlayManager(); }

void ZQTBViewController::viewDidLoad() {
  ui::TabBarController::viewDidLoad();
  if (ZQTools::getSystemVersion() >= 7.0f) ui::StatusBar::setStyle(ui::StatusBar::Style::Light, false);
  // Set when the view loads, not in the constructor, so shareCustomTBVC answers null until then.
  sharedController() = this;
  // The player's launch hook asks this controller whether online listening is allowed.
  QPointer<ZQTBViewController> self(this);
  ZQAudioPlayManager::setOnlineListeningCheck([self](std::function<void(bool)> answer) {
    if (self) checkNetworkIsAllowOnlineListening(self, std::move(answer));
  });
  // The order of these calls matters. The badge methods return early without the custom bar, and
  // checkUnreadMsg posts a notification that reaches the bar only if the observers are already
  // registered.
  createNavigationController();
  createCustomTabbar();
  registerNotificationEvent();
  checkUnreadMsg();
  refreshMineTabbarBadge();
  refreshDiscoverTabbarBadge();
  // Without a network the app starts on tab 1, the ZQMineVC page. The controller and the custom
  // bar are both set so that the page and the highlighted item agree.
  if (ZQNetManager::getNetworkStatus() == ZQNetworkNone) {
    setSelectedIndex(1);
    m_customTabbar->setSelectedIndex(1);
  }
}

void ZQTBViewController::createNavigationController() {
  // The order fixes the tab numbers used elsewhere: 0 for ZQAllOnlineViewController, 1 for
  // ZQMineVC, 2 for ZQDiscoveryVC and 3 for ZQAccountVC. Badge calls and ZQPushVCManager use these
  // numbers directly, so a change of order must be made there too.
  setViewControllers({new ui::NavigationController(new ZQAllOnlineViewController),
                      new ui::NavigationController(new ZQMineVC), new ui::NavigationController(new ZQDiscoveryVC),
                      new ui::NavigationController(new ZQAccountVC)});
}

void ZQTBViewController::createCustomTabbar() {
  // The bar is made once; a second call only refreshes its play state and cover.
  if (!m_customTabbar) {
    const QRectF b = view()->bounds();
    m_customTabbar = new ZQTabbar(QRectF(0, b.height() - kBarHeight, b.width(), kBarHeight));
    QPointer<ZQTBViewController> self(this);
    m_customTabbar->setSelectedBlock([self](int index) {
      if (self) self->setSelectedIndex(index);
    });
    m_customTabbar->setPlayItemTapBlock([self] {
      if (self) self->centerPlayButtonTap();
    });
    view()->addSubview(m_customTabbar);
  }
  detectPlayManagerPlayState();
}

void ZQTBViewController::viewDidAppear(bool animated) {
  ui::TabBarController::viewDidAppear(animated);
  // Remote control events are delivered to the first responder, so both calls are needed.
  // viewWillDisappear undoes them in the same order.
  Application::shared().beginReceivingRemoteControlEvents();
  becomeFirstResponder();
  // The view can appear many times, but the frame observer must be added once; a second one would
  // run the block twice per change.
  if (m_observingBarFrame) return;
  m_observingBarFrame = true;
  QPointer<ZQTBViewController> self(this);
  tabBar()->observeFrame(this, [self](const QRectF& oldFrame, const QRectF& newFrame) {
    if (!self || !self->m_customTabbar) return;
    ui::NavigationController* nav = self->currentSelectedNavigationController();
    // The custom bar follows the system bar only while the selected tab shows its root page. With
    // deeper pages on the stack its position is left to showTabBar and hiddenTabBar.
    if (!nav || nav->viewControllers().size() != 1) return;
    // A frame with a left edge other than 0 means the system bar is shifted sideways; the custom
    // bar does not copy that.
    if (newFrame == oldFrame || newFrame.left() != 0) return;
    // The custom bar sits 3 points higher than the system bar and takes over its width and height:
    // a top of 600 gives 597.
    self->m_customTabbar->setFrame(QRectF(newFrame.x(), newFrame.top() - 3, newFrame.width(), newFrame.height()));
  });
}

void ZQTBViewController::viewWillDisappear(bool animated) {
  ui::TabBarController::viewWillDisappear(animated);
  Application::shared().endReceivingRemoteControlEvents();
  resignFirstResponder();
}

// ---- tabs and pages ----

ui::NavigationController* ZQTBViewController::currentSelectedNavigationController() const {
  // An index outside the list yields null here, so callers have to check the result.
  return qobject_cast<ui::NavigationController*>(viewControllers().value(selectedIndex()));
}

ui::ViewController* ZQTBViewController::showedTopVC() const {
  ui::NavigationController* nav = currentSelectedNavigationController();
  return nav ? nav->topViewController() : nullptr;
}

// True when the page on screen shows the same content as `page`, even though they are two objects.
// The top page must be a ZQBaseVC, both must implement the comparison protocol, and isSameVC of
// the new page decides; if one of these fails the answer is false.
bool ZQTBViewController::isShowedAtTopWithVC(ui::ViewController* page) const {
  ui::ViewController* top = showedTopVC();
  if (!qobject_cast<ZQBaseVC*>(top)) return false;
  auto* topSame = dynamic_cast<ZQViewControllerEqualbeProtocol*>(top);
  auto* pageSame = dynamic_cast<ZQViewControllerEqualbeProtocol*>(page);
  return topSame && pageSame && pageSame->isSameVC(top);
}

void ZQTBViewController::showTabBar() {
  tabBar()->setHidden(true);
  // Done before the early return, so the play state and cover are refreshed even when the bar is
  // already in place.
  detectPlayManagerPlayState();
  if (m_isTabbarShow || !m_customTabbar) return;
  m_isTabbarShow = true;
  QRectF frame = m_customTabbar->frame();
  frame.moveTop(view()->bounds().height() - kBarHeight);
  ui::Animator::beginAnimations(QStringLiteral("showBarAnima"));
  ui::Animator::setAnimationDuration(0.3);
  ui::Animator::setAnimationCurve(ui::AnimationCurve::EaseInOut);
  m_customTabbar->setFrame(frame);
  ui::Animator::commitAnimations();
}

// The flag is cleared before the check for the bar, so the next showTabBar does not return early
// on an outdated value.
void ZQTBViewController::hiddenTabBar() {
  m_isTabbarShow = false;
  if (!m_customTabbar) return;
  QRectF frame = m_customTabbar->frame();
  // Moves the bar completely off screen: its top ends up one bar height plus 14 points below the
  // view's bottom edge. showTabBar sets it back to one bar height above that edge.
  frame.moveTop(view()->bounds().height() + kBarHeight + 14);
  ui::Animator::beginAnimations(QStringLiteral("hideBarAnima"));
  ui::Animator::setAnimationDuration(0.3);
  ui::Animator::setAnimationCurve(ui::AnimationCurve::Linear);
  m_customTabbar->setFrame(frame);
  ui::Animator::commitAnimations();
}

// ---- the player ----

void ZQTBViewController::detectPlayManagerPlayState() {
  if (!m_customTabbar) return;
  ZQAudioPlayManager& manager = playManager();
  // While the player is still loading its current page it does not count as playing, so the bar
  // then shows the cover from the history instead of the album's.
  const bool playing = manager.isAboutPlay() && manager.apm_state().get() != APM_StateLoadCurrPage;
  m_customTabbar->setIsPlaying(playing);
  if (playing) {
    // If something plays but has no album, the old cover stays; the history is consulted only when
    // nothing plays. With neither an album nor a history row the cover is not touched.
    if (const auto album = manager.apm_curPlayAlbum()) m_customTabbar->setRoateCoverWithURL(album->coverUrl);
  } else if (const auto history = ZQDBManager::shareDBManager().queryLastPlayHistoryData()) {
    m_customTabbar->setRoateCoverWithURL(history->cover);
  }
}

// Handles three cases: a player that is already active is just shown, a downloaded track starts
// without asking about the network, and anything else starts after the network check allows it. In
// the last two cases the player screen opens only if apm_play reports success.
void ZQTBViewController::centerPlayButtonTap() {
  ZQAudioPlayManager& manager = playManager();
  if (manager.isAboutPlay()) {
    presentSoloPlayerVCIfNeed();
    return;
  }
  if (manager.isPlayingDownLoadedTrack()) {
    if (manager.apm_play()) presentSoloPlayerVCIfNeed();
    return;
  }
  // The check answers through a callback, which may come after this controller has gone, hence the
  // guarded pointer.
  QPointer<ZQTBViewController> self(this);
  checkNetworkIsAllowOnlineListening(this, [self](bool allowed) {
    if (!self || !allowed) return;
    if (self->playManager().apm_play()) self->presentSoloPlayerVCIfNeed();
  });
}

void ZQTBViewController::presentSoloPlayerVCIfNeed() {
  // Keeps a second player from being presented over the one already shown; pushToFreeFlowVC uses
  // the same member to find the player's navigation stack.
  if (m_displayedSoloPlayVC) return;
  auto* solo = new ZQPlaySoloVC;
  presentViewController(new ui::NavigationController(solo), true);
  m_displayedSoloPlayVC = solo;
}

// Takes over the page: it is either pushed without animation or given up at the end. If the same
// book or programme is already on top, that screen scrolls to the new page's view index instead,
// so no duplicate lands on the stack.
void ZQTBViewController::dismissSoloPlayerVCAndPushVC(ui::ViewController* page) {
  if (!page) return;
  if (!isShowedAtTopWithVC(page)) {
    if (ui::NavigationController* nav = currentSelectedNavigationController()) {
      nav->pushViewController(page, false);
      return;
    }
  } else if (auto* book = qobject_cast<ZQBBookDetailVC*>(page)) {
    if (auto* top = qobject_cast<ZQBBookDetailVC*>(showedTopVC())) top->scrollToVisibleAreaByIndex(book->viewIndex());
  } else if (auto* programme = qobject_cast<ZQLProgrammeDetailVC*>(page)) {
    if (auto* top = qobject_cast<ZQLProgrammeDetailVC*>(showedTopVC()))
      top->scrollToVisibleAreaByIndex(programme->viewIndex());
  }
  // The page is not shown: nobody else holds it.
  if (!page->parent() && !page->parentViewController()) page->deleteLater();
}

// Goes through the router with a hand-made entity, so the reader opens at the place saved in the
// book's history. The id is stored as text because the entity keeps it that way, and source 0
// means no statistics event is sent.
void ZQTBViewController::dismissSoloPlayerVCAndPushToReaderWithBookId(qint64 bookId) {
  auto entity = std::make_shared<ZQEntity>();
  entity->et_type = ZQRouteReadReaderBook;
  entity->et_id = QString::number(bookId);
  ZQPushVCManager::pushToVCWithNav(currentSelectedNavigationController(), entity, 0, false);
}

// ---- badges ----

void ZQTBViewController::checkUnreadMsg() {
  if (!ZQUserManager::shareUserManager().clientIsLogin()) return;
  ZQMessageCenter& centre = ZQMessageCenter::shareMessageCenter();
  // Leaves without posting when the three counters are 0. A badge that is already showing is not
  // removed here; onHasNewUnreadMessageNotice does that when one of its notifications arrives.
  if (centre.unreadChatSession() == 0 && centre.unreadSystemNotice() == 0 && centre.unreadCommentNotice() == 0) return;
  // The flag is set before the notification so that observers already find it when they run.
  centre.setMessageIsNewUpdate(true);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQMessageCenterNotificationHasNewUnreadMessage));
}

// Looks for a reason to show the badge in three places, stopping at the first that has one: the
// three latest history rows, the stored counter, and the local listen collections. When nobody is
// logged in the badge stays as it is.
void ZQTBViewController::refreshMineTabbarBadge() {
  if (!m_customTabbar || !ZQUserManager::shareUserManager().clientIsLogin()) return;
  const auto recent = ZQDBManager::shareDBManager().queryUserPlayHistorysWithRecordCount(3);
  bool show = false;
  for (const auto& h : recent)
    if (h && h->entityType == ZQPlayerEntityBook && h->updateState != 0) show = true;
  // The counter is consulted only if there is some history, so a leftover count alone does not
  // show the badge.
  if (!show && !recent.isEmpty())
    show = UserDefaults::standard().integerForKey(QString::fromLatin1(kMoreHistoryPlayUpdateStateCountKey)) > 0;
  // Read last and only if needed, since it loads the whole list of local collections of type 1.
  // One collection with an update count above 0 is enough.
  if (!show)
    for (const auto& c : ZQListenCollectionManager::getAllListenCollectionsFromLocalWithType(1))
      if (c && c->updateCount > 0) show = true;
  if (show)
    m_customTabbar->showBadgeWithItemIndex(1);
  else
    m_customTabbar->hideBadgeWithItemIndex(1);
}

// Updates the stored state of the changed book, adjusts the counter for books outside the latest
// three rows, and then works out the badge again. The database call has to come before that last
// step, because the badge reads the same rows.
void ZQTBViewController::onBookUpdateStateChangeNotification(const Notification& notice) {
  if (notice.userInfo) {
    const qint64 bookId = notice.userInfo->value(QString::fromLatin1(kUserInfoFirstItemKey)).toLongLong();
    ZQDBManager::shareDBManager().refreshBookUpdateStateWithEntityId(bookId, 4);
    bool recent = false;
    for (const auto& h : ZQDBManager::shareDBManager().queryUserPlayHistorysWithRecordCount(3))
      if (h && h->entityId == bookId && h->entityType == ZQPlayerEntityBook) recent = true;
    // A book among the three latest rows is judged by its own row, so the counter is left alone
    // for it. For another book a count of 2 becomes 1, while 0 stays 0 and is not written.
    if (!recent) {
      UserDefaults& defaults = UserDefaults::standard();
      const QString key = QString::fromLatin1(kMoreHistoryPlayUpdateStateCountKey);
      const qint64 count = defaults.integerForKey(key);
      if (count > 0) {
        defaults.setInteger(count - 1, key);
        defaults.synchronize();
      }
    }
  }
  // Outside the check for userInfo, so a notification without a book id still refreshes the badge.
  refreshMineTabbarBadge();
}

void ZQTBViewController::refreshDiscoverTabbarBadge() {
  // This method only ever shows the badge. Once the key exists, even with the value false, it does
  // nothing.
  if (m_customTabbar && !UserDefaults::standard().contains(QString::fromLatin1(kDiscoverBadgeShowKey)))
    m_customTabbar->showBadgeWithItemIndex(2);
}

// Serves both message notifications. One counter other than 0 is enough to show the badge on tab
// 3, and it goes away when the three are 0.
void ZQTBViewController::onHasNewUnreadMessageNotice() {
  if (!m_customTabbar) return;
  ZQMessageCenter& centre = ZQMessageCenter::shareMessageCenter();
  if (centre.unreadChatSession() != 0 || centre.unreadSystemNotice() != 0 || centre.unreadCommentNotice() != 0)
    m_customTabbar->showBadgeWithItemIndex(3);
  else
    m_customTabbar->hideBadgeWithItemIndex(3);
}

void ZQTBViewController::registerNotificationEvent() {
  NotificationCenter& centre = NotificationCenter::defaultCenter();
  centre.addObserver(this, QString::fromLatin1(kLocalBookUpdateStateChangeNotification), nullptr,
                     [this](const Notification& n) { onBookUpdateStateChangeNotification(n); });
  centre.addObserver(this, QString::fromLatin1(kReachabilityChangedNotification), nullptr,
                     [this](const Notification&) { onNetworkStatusChangedNotification(); });
  centre.addObserver(this, QString::fromLatin1(kLoginUserChangeNotice), nullptr,
                     [this](const Notification&) { detectPlayManagerPlayState(); });
  centre.addObserver(this, QString::fromLatin1(kZQMessageCenterNotificationHasNewUnreadMessage), nullptr,
                     [this](const Notification&) { onHasNewUnreadMessageNotice(); });
  centre.addObserver(this, QString::fromLatin1(kZQMessageCenterUnreadMessageCountUpdated), nullptr,
                     [this](const Notification&) { onHasNewUnreadMessageNotice(); });
  centre.addObserver(this, QString::fromLatin1(kShowMobilNetworkListeningAlertNotification), nullptr,
                     [this](const Notification& n) { showNetworkChangeAlertView(n); });
  centre.addObserver(this, QString::fromLatin1(kOnlineConfigDidFinishedNotification), nullptr,
                     [this](const Notification&) { onlineConfigDidFinished(); });
  ZQAudioPlayManager& manager = playManager();
  // Remembered so that unregisterNotificationEvent removes the observers from the same manager
  // they were added to.
  m_observedManager = &manager;
  // A state change sets just the play flag. The cover is reloaded by the next observer, when
  // another item is chosen.
  manager.apm_state().observe(this, [this](const quint64&, const quint64&) {
    if (m_customTabbar && m_observedManager) m_customTabbar->setIsPlaying(m_observedManager->isAboutPlay());
  });
  manager.apm_subEntityId().observe(this, [this](const qint64&, const qint64&) { detectPlayManagerPlayState(); });
}

void ZQTBViewController::unregisterNotificationEvent() {
  NotificationCenter::defaultCenter().removeObserver(this);
  if (m_observedManager) {
    m_observedManager->apm_state().removeObserver(this);
    m_observedManager->apm_subEntityId().removeObserver(this);
  }
}

// ---- prompts ----

void ZQTBViewController::onlineConfigDidFinished() {
  // A parameter that is missing or not a number reads as 0, so the version check stays off until
  // the online configuration switches it on.
  if (onlineInteger(QStringLiteral("version_remind_switch")) != 0) autoCheckVersion();
}

// Decides whether to offer an update, from the date of the last reminder and the version it
// offered. Without a network or a known newest version it returns early, and the free flow prompts
// at the end are skipped as well.
void ZQTBViewController::autoCheckVersion() {
  if (ZQNetManager::getNetworkStatus() == ZQNetworkNone) return;
  UserDefaults& defaults = UserDefaults::standard();
  const std::optional<QVariant> last = defaults.objectForKey(QString::fromLatin1(kLastPopVersion));
  const QString newest = defaults.stringForKey(QString::fromLatin1(kIphoneVersion));
  const QString mid = defaults.stringForKey(QString::fromLatin1(kMidVersion));
  const QString installed = ZQTools::getBundleShortVersionString();
  const QDateTime now = Clock::current()->now();
  if (newest.isEmpty()) return;
  // Versions compare component by component as numbers, so 2.10.0 is newer than 2.9.0.
  const bool installedOlder = compareVersions(installed, newest) < 0;
  bool remind = false;
  // No usable date means there was no reminder yet, so an older installed version is reason
  // enough.
  if (!last || !last->toDateTime().isValid()) {
    remind = installedOlder;
  } else {
    const double elapsed = double(last->toDateTime().msecsTo(now)) / 1000.0;
    // The interval is given in days and turned into seconds: 3 days make 259200. A last reminder 4
    // days ago, 345600 seconds, is past it.
    const double interval = double(onlineInteger(QStringLiteral("version_remind_interval"))) * 24 * 3600;
    // After the interval an older installed version is reminded again. Within it, a reminder needs
    // a version newer than the one offered last: with 2.8.0 installed and 2.9.0 offered before,
    // 2.10.0 prompts at once, while 2.9.0 waits.
    if (elapsed > interval)
      remind = installedOlder;
    else
      remind = !mid.isEmpty() && compareVersions(mid, newest) < 0 && installedOlder;
  }
  if (remind) {
    popUpdateViewWithOlder(installed, newest);
    // Version and date are stored as soon as the prompt has been requested, whatever the user
    // answers, so declining also starts a new interval.
    defaults.setString(newest, QString::fromLatin1(kMidVersion));
    defaults.setDate(now, QString::fromLatin1(kLastPopVersion));
  }
  showFreeFlowAlertView();
}

void ZQTBViewController::popUpdateViewWithOlder(const QString& installed, const QString& newest) {
  ZQCannedAlerts::showUpdateAlertViewWithOlder(installed, newest, [](qint64 index, qint64) {
    if (index != 1) return;
    const QString address = Config::value(QStringLiteral("appStore.pageUrl"));
    if (address.isEmpty()) return;
    // The listed characters are left alone, so the address keeps its structure. As % is among
    // them, an existing "%20" is not encoded a second time, while a plain space becomes "%20".
    UrlOpener::open(QUrl(QString::fromLatin1(QUrl::toPercentEncoding(address, "!#$&'()*+,/:;=?@[]~%"))));
  });
}

void ZQTBViewController::pushFreeFlowWithChannel(quint64 channel) {
  if (ui::NavigationController* nav = currentSelectedNavigationController())
    nav->pushViewController(new ZQFreeFlowVC(channel), true);
}

// Asks for both prompts in turn, type 2 first. Button 1 opens the free flow page, with channel
// 10003 from the first prompt and 10002 from the second.
void ZQTBViewController::showFreeFlowAlertView() {
  QPointer<ZQTBViewController> self(this);
  ZQCannedAlerts::showAlertViewWithType(2, [self](qint64 index, qint64) {
    if (self && index == 1) self->pushFreeFlowWithChannel(10003);
  });
  ZQCannedAlerts::showAlertViewWithType(1, [self](qint64 index, qint64) {
    if (self && index == 1) self->pushFreeFlowWithChannel(10002);
  });
}

void ZQTBViewController::onNetworkStatusChangedNotification() {
  if (ZQNetManager::getNetworkStatus() == ZQNetworkNone)
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络！"), QStringLiteral("wifi_home"));
  // Runs on every change of the network, not just when it is lost; the tip above is for the
  // offline case alone.
  showAlertViewWithType(6);
}

// Handles types 6 and 4. Any other type leaves `shown` false and ends in the free flow tips.
void ZQTBViewController::showAlertViewWithType(quint64 type) {
  QPointer<ZQTBViewController> self(this);
  bool shown = false;
  if (type == 6) {
    shown = ZQCannedAlerts::showAlertViewWithType(6, [self](qint64 index, qint64 layout) {
      if (self && layout == 3 && index == 1) self->pushToFreeFlowVC();
    });
  } else if (type == 4) {
    // The meaning of a button depends on the layout. In layout 0 button 0 resumes and button 1
    // opens the free flow page; in layout 1 button 1 resumes. Other answers do nothing, so
    // playback stays paused.
    shown = ZQCannedAlerts::showAlertViewWithType(4, [self](qint64 index, qint64 layout) {
      if (!self) return;
      if (layout == 0) {
        if (index == 0) self->playManager().apm_play();
        else if (index == 1) self->pushToFreeFlowVC();
      } else if (layout == 1 && index == 1) {
        self->playManager().apm_play();
      }
    });
  }
  // Playback pauses only if an alert really came up, and the alert's block is what resumes it.
  // Otherwise the sound goes on and the free flow tips are checked instead.
  if (shown)
    playManager().apm_pause();
  else
    checkShowFreeFlowTips(this);
}

void ZQTBViewController::showNetworkChangeAlertView(const Notification& notice) {
  if (notice.userInfo && notice.userInfo->value(QString::fromLatin1(kShowLongTimeAlertViewKey)).toBool())
    showLongTimeListentingAlertView();
  // A local file plays without the network, so it needs no alert. Having no current item counts as
  // not local and does ask for the alert.
  const auto item = playManager().apm_curPlayItem();
  if (!item || !item->audioURL().isLocalFile()) showAlertViewWithType(4);
}

// Two prompts in a row: button 0 of the first leads to the network prompt, and other buttons end
// it there. If the network prompt does not come up, playback starts right away.
void ZQTBViewController::showLongTimeListentingAlertView() {
  QPointer<ZQTBViewController> self(this);
  ZQCannedAlerts::showAlertViewWithType(9, [self](qint64 index, qint64) {
    if (!self || index != 0) return;
    const bool shown = ZQCannedAlerts::showAlertViewWithType(4, [self](qint64 index, qint64 layout) {
      if (!self) return;
      ZQAudioPlayManager& manager = self->playManager();
      // Differs from the type 4 block in showAlertViewWithType: in these two layouts an answer
      // that neither plays nor opens the free flow page pauses explicitly, and the page is opened
      // with channel 10005.
      if (layout == 0) {
        if (index == 0) manager.apm_play();
        else if (index == 1) self->pushFreeFlowWithChannel(10005);
        else manager.apm_pause();
      } else if (layout == 1) {
        if (index == 1) manager.apm_play();
        else manager.apm_pause();
      }
    });
    if (!shown) self->playManager().apm_play();
  });
}

void ZQTBViewController::pushToFreeFlowVC() {
  auto* page = new ZQFreeFlowVC(10004);
  ui::ViewController* top = showedTopVC();
  // A book or programme detail screen on top is told before the push that another page is about to
  // cover it.
  if (auto* book = qobject_cast<ZQBBookDetailVC*>(top)) book->setDidPresentVC(true);
  if (auto* programme = qobject_cast<ZQLProgrammeDetailVC*>(top)) programme->setDidPresentVC(true);
  // While the player is displayed the page goes onto the player's own navigation stack; on the
  // tab's stack it would lie underneath the player.
  ui::NavigationController* nav = m_displayedSoloPlayVC ? m_displayedSoloPlayVC->navigationController()
                                                        : currentSelectedNavigationController();
  // Without a stack nobody would own the page, so it is deleted.
  if (nav)
    nav->pushViewController(page, true);
  else
    delete page;
}

}  // namespace zq
