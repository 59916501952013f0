/*
 * Turns a link, a launch ad or a player error into what the user sees next. A link is parsed into
 * m_specialAd, tried as direct playback, then pushed as a screen; the value stays pending so that
 * enterNextViewWithLaunchAd can use it when the cover closes without an opened ad. viewDidLoad
 * subscribes to application and player events, picks the cover, then listens for either cover
 * window being hidden. Delayed and stored callbacks hold QPointers and test them, because the
 * screen or navigation stack may be gone when they run. The ad poll counter is shared by the
 * process, while the other state belongs to the object.
 */
#include "app/ui/ZQAppMainVC.h"

#include "ads/ZQOpenAdManager.h"
#include "app/ZQTools.h"
#include "base/ZQObjEnhance.h"
#include "models/ZQLaunchAd.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/outside/Analytics.h"
#include "account/CheckAccountLogin.h"
#include "platform/foundation/DataFileTroubles.h"
#include "screen/ui/CheckNetwork.h"
#include "screen/ui/ZQCannedAlerts.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include "API/ZQError.h"
#include "API/ZQNetManager.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "app/ui/ZQAppDelegate.h"
#include "app/ui/ZQFreeFlowVC.h"
#include "app/ui/ZQPushVCManager.h"
#include "app/ui/ZQTBViewController.h"
#include "base/InternalNullExtention.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQEntity.h"
#include "models/ZQEntityType.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "social/ui/groups/ZQLGDynamicDetailVC.h"
#include "social/ui/collections/ZQListenCollectionDetailVC.h"
#include "social/ui/groups/ZQListenerGroupTopVC.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"

#include <QPointer>
#include <QUrl>
#include <limits>
#include <utility>

namespace zq {

namespace {

// Compared with the start of the link only, whereas kEntityMarker may stand anywhere in the text.
const QString kFreeFlowPrefix = QStringLiteral("dunecast://flowfree");
const QString kEntityMarker = QStringLiteral("dunecast://bookstore?");
// Time given to the animated pop before the next screen is pushed on the same stack.
constexpr qint64 kPopWaitMs = 1000;
constexpr qint64 kFreeFlowWaitMs = 1000;
constexpr unsigned kPartnerCarrier = 1;

// Absent parameters read as 0, so callers can test a number without first testing the optional.
qint64 integerOf(const std::optional<QVariantMap>& parameters, const QString& key) {
  if (!parameters) return 0;
  return leadingInteger(parameters->value(key).toString(), std::numeric_limits<qint64>::min(),
                        std::numeric_limits<qint64>::max());
}

// Undoes percent escapes only: "A%26B" becomes "A&B", while a plus sign stays a plus sign.
QString decoded(const QString& text) { return QUrl::fromPercentEncoding(text.toUtf8()); }

// The screen class popped first when it is the visible top screen, for link types 0–5.
bool isPopClassOf(qint64 linkType, ui::ViewController* top) {
  // An empty stack has no top screen, so there is nothing to pop.
  if (!top) return false;
  switch (linkType) {
    case 0: return qobject_cast<ZQBBookDetailVC*>(top) != nullptr;
    case 1: return qobject_cast<ZQLProgrammeDetailVC*>(top) != nullptr;
    case 2: return qobject_cast<ZQPersonalCenterVC*>(top) != nullptr;
    case 3: return qobject_cast<ZQListenCollectionDetailVC*>(top) != nullptr;
    case 4: return qobject_cast<ZQListenerGroupTopVC*>(top) != nullptr;
    case 5: return qobject_cast<ZQLGDynamicDetailVC*>(top) != nullptr;
    default: return false;
  }
}

// Link entity types routed at once, and their route types.
std::optional<qint64> routeTypeOf(qint64 linkType) {
  // The two numberings differ, so a link number must pass through here before it is stored in
  // et_type: link type 3 becomes route type 13, for example.
  switch (linkType) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 4;
    case 3: return 13;
    case 4: return 9;
    case 6: return 21;
    case 7: return 23;
    case 8: return 19;
    case 9: return 22;
    case 10: return 31;
    case 13: return 27;
    case 14: return 50;
    case 15: return 42;
    // Types 5, 11 and 12 and numbers outside 0 to 15 end here. Type 5 has its own push in
    // pushVCWithTopVisibleVC; the others open nothing.
    default: return std::nullopt;
  }
}

}  // namespace

ZQAppMainVC::ZQAppMainVC(QObject* parent) : ui::ViewController(parent) {}

ZQAppMainVC::~ZQAppMainVC() = default;


// Links can ask for the tabs before they are on show, so creation is separate from showTabBarVC.
// The child relation made here is also what ZQAppShell follows from the tabs back to this screen.
ZQTBViewController* ZQAppMainVC::tabBarVC() {
  if (!m_tabBarVC) {
    m_tabBarVC = new ZQTBViewController();
    addChildViewController(m_tabBarVC);
  }
  return m_tabBarVC;
}

ui::ViewController* ZQAppMainVC::childViewControllerForStatusBarStyle() const {
  // isViewLoaded is tested before view(), so a status bar query does not ask for the view of tabs
  // that have not loaded it. Without a superview the tabs are not in place yet and this screen's
  // own style applies.
  if (!m_tabBarVC || !m_tabBarVC->isViewLoaded() || !m_tabBarVC->view()->superview()) return nullptr;
  return m_tabBarVC;
}

void ZQAppMainVC::showTabBarVC() {
  ZQTBViewController* tabs = tabBarVC();
  ui::View* tabsView = tabs->view();
  // Shown after this screen appeared (when a launch cover goes), the tabs and their first
  // screen hear their own appearance; before, this screen's appearance reaches them.
  const bool appearsNow = isVisible() && tabsView->superview() != view();
  // The begin and end calls must enclose the insertion of the view. On a repeated call the view
  // already sits here, appearsNow is false and no second appearance is reported.
  if (appearsNow) tabs->beginAppearanceTransition(true, false);
  tabsView->setFrame(view()->bounds());
  view()->addSubview(tabsView);
  tabs->didMoveToParentViewController(this);
  if (appearsNow) tabs->endAppearanceTransition();
}

// ---- app links ----

void ZQAppMainVC::jumpToAppEntityDetailFromOutsideWithUrl(const QString& link) {
  // Order pages are handled first and leave m_specialAd as it was, so a pending entity link
  // survives them.
  if (link.startsWith(kFreeFlowPrefix)) {
    pushToFreeFlowVCWithUrl(link);
    return;
  }
  // Replaces an earlier pending link, also with nullopt when the text has no marker.
  m_specialAd = parseUrlStrInfoWithWebViewLinkUrl(link);
  // Playback goes before the push: a link it accepts opens the player and no item screen.
  if (pushSoloPlayerWithDataSource(m_specialAd)) return;
  // With type 1 nothing is pushed now; the parameters wait in m_specialAd for
  // enterNextViewWithLaunchAd.
  if (integerOf(m_specialAd, QStringLiteral("type")) == 1) return;
  tabBarVC()->hiddenTabBar();
  pushVCWithTopVisibleVC(safeGetTabBarVCSelectedNavTopVC(), safeGetTabBarVCSelectedNavVC(), m_specialAd);
}

// Nullopt means no marker, an empty map means a marker with nothing after it;
// pushVCWithTopVisibleVC ignores both. For "id=5&entityTitle=A%26B" the split gives two pieces,
// and decoding then yields id "5" and entityTitle "A&B". Decoding before the split would cut the
// title at its ampersand.
std::optional<QVariantMap> ZQAppMainVC::parseUrlStrInfoWithWebViewLinkUrl(const QString& link) {
  // The marker in the text as received, or in it decoded once (an app link carried
  // escaped inside another address).
  QString rest;
  qsizetype at = link.indexOf(kEntityMarker);
  if (at >= 0) {
    rest = link.mid(at + kEntityMarker.size());
  } else {
    const QString once = decoded(link);
    at = once.indexOf(kEntityMarker);
    if (at < 0) return std::nullopt;
    rest = once.mid(at + kEntityMarker.size());
  }
  QVariantMap parameters;
  if (rest.isEmpty()) return parameters;
  for (const QStringView parameter : QStringView(rest).split(u'&')) {
    const qsizetype firstEq = parameter.indexOf(u'=');
    if (firstEq < 0) {
      const QString text = decoded(parameter.toString());
      // A piece without an equals sign is stored as both key and value. As with the insert below,
      // a repeated key keeps its last value.
      parameters.insert(text, text);
      continue;
    }
    // The key ends at the first equals sign and the value starts after the last one, so "a=b=c"
    // gives key "a" and value "c".
    const qsizetype lastEq = parameter.lastIndexOf(u'=');
    parameters.insert(decoded(parameter.left(firstEq).toString()), decoded(parameter.mid(lastEq + 1).toString()));
  }
  return parameters;
}

void ZQAppMainVC::pushVCWithTopVisibleVC(ui::ViewController* top, ui::NavigationController* nav,
                                         const std::optional<QVariantMap>& parameters) {
  if (!parameters || parameters->isEmpty()) return;
  auto entity = std::make_shared<ZQEntity>();
  entity->setEt_id(parameters->value(QStringLiteral("id")).toString());
  if (parameters->contains(QStringLiteral("entityTitle")))
    entity->setEt_name(parameters->value(QStringLiteral("entityTitle")).toString());
  const qint64 linkType = integerOf(parameters, QStringLiteral("entityType"));
  // The number is turned round: type 0 selects view index 1, and other types select 0. Only link
  // types 0 and 1 use it.
  const int viewIndex = integerOf(parameters, QStringLiteral("type")) == 0 ? 1 : 0;
  const auto routeType = routeTypeOf(linkType);
  if (routeType) entity->et_type = *routeType;

  if (linkType >= 0 && linkType <= 5) {
    qint64 wait = 0;
    // With a book detail on top and link type 0, that screen is popped and the new one follows
    // 1000 ms later. With another kind on top the wait is 0.
    if (nav && isPopClassOf(linkType, top)) {
      nav->popViewController(true);
      wait = kPopWaitMs;
    }
    // The stack may be destroyed during the wait, so it is held weakly and tested in the callback.
    QPointer<ui::NavigationController> target(nav);
    // Read before the delay because parameters is a reference: enterNextViewWithLaunchAd passes a
    // local that is gone when the callback runs. The entity is kept alive by the captured shared
    // pointer.
    const qint64 contentId = integerOf(parameters, QStringLiteral("id"));
    dispatchAfter(wait, [target, entity, linkType, viewIndex, contentId] {
      if (!target) return;
      if (linkType <= 1) {
        ZQPushVCManager::pushToBookOrPragramDetialVCWithNav(target, entity, viewIndex);
      } else if (linkType <= 4) {
        ZQPushVCManager::pushToVCWithNav(target, entity, 0);
      } else {
        target->pushViewController(new ZQLGDynamicDetailVC(contentId), true);
      }
    });
    return;
  }
  // Types above 5 neither pop nor wait, and those without a route type are dropped.
  if (routeType) ZQPushVCManager::pushToVCWithNav(nav, entity, 0);
}

bool ZQAppMainVC::pushSoloPlayerWithDataSource(const std::optional<QVariantMap>& parameters) {
  const qint64 sonId = integerOf(parameters, QStringLiteral("sonId"));
  // Zero means that no single audio is named; the false result lets the caller go on to push a
  // screen.
  if (sonId == 0) return false;
  const qint64 id = integerOf(parameters, QStringLiteral("id"));
  const qint64 linkType = integerOf(parameters, QStringLiteral("entityType"));
  ZQAudioPlayManager& player = screensPlayManager();
  // Only types 0 and 1 can be played directly. A link of type 3 with a sonId returns false and is
  // routed as an ordinary item.
  if (linkType == 0)
    player.apm_playWithEntityId(id, ZQPlayerEntityBook, sonId, 0, 0);
  else if (linkType == 1)
    player.apm_playProgrammeWithId(id, sonId);
  else
    return false;
  // The player page is reached through the delegate's root screen. Without one, playback has still
  // been started and the result is still true.
  if (ZQAppDelegate* app = ZQAppDelegate::shared(); app && app->mainVC())
    app->mainVC()->tabBarVC()->presentSoloPlayerVCIfNeed();
  return true;
}

void ZQAppMainVC::pushToFreeFlowVCWithUrl(const QString& link) {
  // For other carriers the link ends here, with no page and no message.
  if (ZQNetManager::shareManager().currentCarrierType() != kPartnerCarrier) return;
  QPointer<ui::NavigationController> nav(safeGetTabBarVCSelectedNavVC());
  const QString query = QUrl(link).query(QUrl::FullyEncoded);
  quint64 channel = 0;
  // The channel is read only when cid is the first query item: "?cid=12" passes "12" to
  // leadingUnsigned. Otherwise it stays 0 and the page opens with channel 0.
  if (query.startsWith(QLatin1String("cid="))) channel = leadingUnsigned(QStringView(query).mid(4));
  dispatchAfter(kFreeFlowWaitMs, [nav, channel] {
    if (nav) nav->pushViewController(new ZQFreeFlowVC(channel), true);
  });
}

ui::NavigationController* ZQAppMainVC::safeGetTabBarVCSelectedNavVC() {
  ZQTBViewController* tabs = tabBarVC();
  const QList<ui::ViewController*> screens = tabs->viewControllers();
  if (screens.isEmpty()) return nullptr;
  int index = tabs->selectedIndex();
  // An index outside the list falls back to the first tab. The cast yields null when that tab's
  // screen is not a navigation controller, so callers must accept null.
  if (index < 0 || index >= screens.size()) index = 0;
  return qobject_cast<ui::NavigationController*>(screens.at(index));
}

ui::ViewController* ZQAppMainVC::safeGetTabBarVCSelectedNavTopVC() {
  ui::NavigationController* nav = safeGetTabBarVCSelectedNavVC();
  return nav ? nav->topViewController() : nullptr;
}

// ---- launch cover and player alerts ----

namespace {
// The ad poll's tick count, for the whole process.
int& adPollCounter() {
  static int counter = 0;
  return counter;
}
// The key of the player's launch configuration (run once per root screen).
const char kPlayerLaunchKey = 0;
// Seconds between 1 January 1970 and the reference date, 1 January 2001 (UTC).
constexpr qint64 kReferenceDateOffset = 978307200;
// The spelling is part of the stored data: with another one, the time saved earlier would no
// longer be found.
const char* const kUpdateUmParamKey = "upadteUmParamKey";
const char* const kMarkedAppNewLaunchKey = "MarkedAppNewLaunchKey";
}  // namespace

int ZQAppMainVC::adPollCount() { return adPollCounter(); }

void ZQAppMainVC::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  NotificationCenter& centre = NotificationCenter::defaultCenter();
  centre.addObserver(this, QString::fromLatin1(kApplicationWillEnterForegroundNotification), nullptr,
                     [this](const Notification& n) { applicationWillEnterForeground(n); });
  centre.addObserver(this, QString::fromLatin1(kApplicationDidEnterBackgroundNotification), nullptr,
                     [this](const Notification& n) { applicationDidEnterBackground(n); });
  centre.addObserver(this, QString::fromLatin1(kApplicationDidBecomeActiveNotification), nullptr,
                     [this](const Notification& n) { applicationDidBecomeActive(n); });
  centre.addObserver(this, QString::fromLatin1(kDataFileTroubleNotice), nullptr,
                     [this](const Notification&) { tellDataFileTroubles(); });
  screensPlayManager().apm_state().observe(this, [this](const quint64&, const quint64&) { playStateDidChange(); });
  // Must come before loadLauchView, which sets the flag when an ad is ready.
  m_needShowLaunchOpenAd = false;
  loadLauchView();
  // Shared by both cover windows, since either may be the first to go. Later hides tell about data
  // files again, but the player configuration stays limited to one run by its key, whose address
  // identifies it.
  const auto coverHidden = [this](bool hidden) {
    if (!hidden) return;
    tellDataFileTroubles();
    objEnhance_ExecuteOnce(this, [] { screensPlayManager().configurePlayerAtLaunch(); }, &kPlayerLaunchKey);
  };
  ZQOpenAdWindow::shareInstance()->observeHidden(this, coverHidden);
  ZQLaunchGuideWindow::shareInstance()->observeHidden(this, coverHidden);
}

void ZQAppMainVC::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  // While the guide is up the tabs wait for willHideGuideWindow. Under the ad window they are put
  // in place at once.
  if (!m_guideWindow || m_guideWindow->isHidden()) showTabBarVC();
}

void ZQAppMainVC::viewDidAppear(bool animated) {
  ui::ViewController::viewDidAppear(animated);
  // The countdown for a ready ad starts when the screen has appeared, not while it loads. Clearing
  // the flag keeps later appearances from starting it again.
  if (m_needShowLaunchOpenAd) ZQOpenAdWindow::shareInstance()->beginCountdownOpenAdShowTime();
  m_needShowLaunchOpenAd = false;
  tellDataFileTroubles();
}

void ZQAppMainVC::tellDataFileTroubles() {
  // Returning here loses nothing: viewDidAppear and the hiding of a cover call this method again.
  if (!isViewLoaded() || !isVisible()) return;
  if (m_guideWindow && !m_guideWindow->isHidden()) return;
  if (!ZQOpenAdWindow::shareInstance()->isHidden()) return;
  QPointer<ZQAppMainVC> self(this);
  ZQCannedAlerts::showDataFileTroublesAlertWithTapAction([self](qint64 index, qint64) {
    if (!self) return;
    if (index == 1) checkloginWithVC(self->tabBarVC());
    // Reports that came while the alert was up.
    self->tellDataFileTroubles();
  });
}

void ZQAppMainVC::loadLauchView() {
  switch (ZQTools::getCurAppLaunchState()) {
    // State 3 prepares the ad window, states 1 and 2 show the guide, and other states show no
    // cover. The window is prepared even without an ad; polling then supplies one or gives up.
    case 3: {
      const auto ad = ZQOpenAdManager::shareInstance().currentShowOpenAd();
      ZQOpenAdWindow::shareInstance()->prepareShowOpenAd(ad, enterBlock());
      if (ad)
        m_needShowLaunchOpenAd = true;
      else
        cycleRefreshAdViewAgain();
      break;
    }
    case 1:
    case 2:
      m_guideWindow = ZQLaunchGuideWindow::shareInstance();
      m_guideWindow->setDelegate(this, this);
      m_guideWindow->showGuideViews();
      break;
    default:
      break;
  }
}

ZQOpenAdWindow::EnterBlock ZQAppMainVC::enterBlock() {
  // The ad window keeps this block, so it must not rely on the screen still existing.
  QPointer<ZQAppMainVC> self(this);
  return [self](const std::shared_ptr<ZQLaunchAd>& ad) {
    if (self) self->enterNextViewWithLaunchAd(ad);
  };
}

void ZQAppMainVC::cycleRefreshAdViewAgain() {
  QPointer<ZQAppMainVC> self(this);
  dispatchAfter(1000, [self] {
    if (!self) return;
    // Ticks 1 to 4 without an ad schedule another; tick 5 satisfies the test for more than 4,
    // resets the counter and passes null, about five seconds after the first call.
    ++adPollCounter();
    if (const auto ad = ZQOpenAdManager::shareInstance().currentShowOpenAd()) {
      self->refreshAdViewAgain(ad);
    } else if (adPollCounter() > 4) {
      adPollCounter() = 0;
      self->refreshAdViewAgain(nullptr);
    } else {
      self->cycleRefreshAdViewAgain();
    }
  });
}

// A null ad is allowed here: the countdown runs for it too, which is how the poll lets go of the
// cover.
void ZQAppMainVC::refreshAdViewAgain(const std::shared_ptr<ZQLaunchAd>& ad) {
  ZQOpenAdWindow* window = ZQOpenAdWindow::shareInstance();
  window->refreshViewShowWithAd(ad);
  window->beginCountdownOpenAdShowTime();
}

// The tabs are inserted before the guide is gone, so they are already there when it uncovers this
// screen.
void ZQAppMainVC::willHideGuideWindow(ZQLaunchGuideWindow*) { showTabBarVC(); }

// Ends the guide's hold on viewWillAppear and tellDataFileTroubles, which both test this pointer.
void ZQAppMainVC::didHideGuideWindow(ZQLaunchGuideWindow*) { m_guideWindow = nullptr; }

void ZQAppMainVC::enterNextViewWithLaunchAd(const std::shared_ptr<ZQLaunchAd>& ad) {
  ui::NavigationController* nav = safeGetTabBarVCSelectedNavVC();
  // An opened ad takes precedence and leaves a pending link in m_specialAd for the next hand-off.
  if (ad) {
    ZQPushVCManager::pushToVCWithNav(nav, ZQLaunchAd::convertToEntityFromAd(ad), 0);
  } else if (m_specialAd) {
    // A link is opened again at most at the next hand-off, never on later returns.
    const std::optional<QVariantMap> link = std::exchange(m_specialAd, std::nullopt);
    pushVCWithTopVisibleVC(nav ? nav->topViewController() : nullptr, nav, link);
  }
  UserDefaults::standard().setInteger(0, QString::fromLatin1(kMarkedAppNewLaunchKey));
  UserDefaults::standard().synchronize();
}

void ZQAppMainVC::applicationWillEnterForeground(const Notification&) {
  ZQOpenAdManager& ads = ZQOpenAdManager::shareInstance();
  // On a return the cover appears only if it is due and an ad is at hand; there is no polling as
  // at launch.
  if (!ads.checkIsTimeToShowOpenAd()) return;
  const auto ad = ads.currentShowOpenAd();
  if (!ad) return;
  ZQOpenAdWindow* window = ZQOpenAdWindow::shareInstance();
  window->prepareShowOpenAd(ad, enterBlock());
  window->beginCountdownOpenAdShowTime();
}

void ZQAppMainVC::applicationDidEnterBackground(const Notification&) {}

void ZQAppMainVC::applicationDidBecomeActive(const Notification&) {
  ZQOpenAdManager::shareInstance().requestOpenAdDataSource();
  checkNeedUpdateUMParam();
}

void ZQAppMainVC::checkNeedUpdateUMParam() {
  UserDefaults& defaults = UserDefaults::standard();
  const qint64 last = defaults.integerForKey(QString::fromLatin1(kUpdateUmParamKey));
  // Counted from the reference date, like the stored value: Unix time 978393600 gives 86400. Both
  // sides of the subtraction below must use the same origin.
  const qint64 now = Clock::current()->now().toSecsSinceEpoch() - kReferenceDateOffset;
  // Leaves the stored time alone, so the next activation with a network can still refresh.
  if (ZQNetManager::getNetworkStatus() == ZQNetworkNone) return;
  // Zero counts as not refreshed yet. With last at 1000, a refresh is skipped at 87399 and made at
  // 87400.
  if (last != 0 && now - last < 86400) return;
  Analytics::shared().updateOnlineConfig();
  defaults.setInteger(now, QString::fromLatin1(kUpdateUmParamKey));
  defaults.synchronize();
}

void ZQAppMainVC::playStateDidChange() {
  ZQAudioPlayManager& manager = screensPlayManager();
  const quint64 state = manager.apm_state().get();
  // Reaching play or pause ends the earlier failure, so a later one gets its own replay.
  if (state == APM_StatePlay || state == APM_StatePause) m_replayedAfterNetworkFailure = false;
  if (state != APM_StateError) return;
  const ZQAPMErrorPtr error = manager.apm_error();
  // A missing error becomes code -1 and ends in the last branch, with an empty message.
  const qint64 code = error ? error->amp_errorCode : -1;
  const QString message = error ? error->errorMessage : QString();
  QPointer<ZQAppMainVC> self(this);
  if (code == 7) {
    checkNetworkIsAllowOnlineListening(this, [](bool allowed) {
      if (allowed) screensPlayManager().apm_play();
    });
  } else if (code == 6) {
    // Read now because the check below answers through a callback, by which time the player may
    // hold other details.
    const bool needReplay = manager.apm_errAttachInfo().value(QStringLiteral("needReplay")).toBool();
    // The replay is made once: with the network up, a second failure means that the
    // service cannot be reached, and playing it again and again would only start the
    // sound by itself whenever the service comes back.
    const bool replayed = std::exchange(m_replayedAfterNetworkFailure, false);
    checkNetworkIsAllowOnlineListening(this, [self, needReplay, replayed, message, error](bool allowed) {
      ZQAudioPlayManager& player = screensPlayManager();
      // The user may have stopped or asked for something else in the meantime.
      const bool stillFailed = player.apm_state().get() == APM_StateError && player.apm_error() == error;
      // Asked again in the callback, before the permission is looked at. Without a network the
      // original message is shown, and only if a replay was wanted.
      if (!ZQNetManager::networkIsAvailable()) {
        if (needReplay && self) self->showPlayFailureAlert(message);
        return;
      }
      if (!allowed || !needReplay || !stillFailed || !self) return;
      // The first failure plays again and sets the flag. If that replay fails, exchange returns
      // true and clears the flag, so the alert is shown instead; a failure after that starts
      // afresh.
      if (!replayed) {
        player.apm_play();
        // Set after the play: a replay that starts afresh passes the paused state first.
        if (self && player.isAboutPlay()) self->m_replayedAfterNetworkFailure = true;
        return;
      }
      self->showPlayFailureAlert(ZQError::defaultNetworkErrorMessage());
    });
  } else if (code == 2 || code == 3) {
    // For these codes the alert is left out while the full-screen player is displayed.
    if (!tabBarVC()->displayedSoloPlayVC()) showPlayFailureAlert(message);
  } else {
    showPlayFailureAlert(message);
  }
}

void ZQAppMainVC::showPlayFailureAlert(const QString& message) {
  // One alert at a time: a message arriving while one exists is dropped. The QPointer becomes null
  // when the alert is destroyed, which lets the next one through.
  if (m_alertView) return;
  auto* alert = new ZQAlertView(QStringLiteral("播放失败"), message, {QStringLiteral("确定")}, [](qint64) {});
  m_alertView = alert;
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(alert, 0);
}

}  // namespace zq
