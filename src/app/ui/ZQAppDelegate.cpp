#include "app/ui/ZQAppDelegate.h"

#include "API/ZQBaseUrlManager.h"
#include "API/ZQBookAudiosApi.h"
#include "API/ZQFreeFlowManager.h"
#include "API/ZQGetBookByIdsApi.h"
#include "API/ZQHTTPConfig.h"
#include "API/ZQNetManager.h"
#include "API/ZQOptimalBaseUrl.h"
#include "API/ZQProxyManager.h"
#include "API/ZQRequestAgent.h"
#include "PlayAudio/PlayerManager/AudioHistorySave.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "account/ZQThirdPlatformManager.h"
#include "account/ZQUDIDTools.h"
#include "account/ZQUserManager.h"
#include "account/requests/ZQAccountOperations.h"
#include "account/requests/ZQPlayHistorySync.h"
#include "account/ui/login/ZQLoginViewController.h"
#include "account/ui/security/ZQSocialBindingVC.h"
#include "ads/ZQOpenAdManager.h"
#include "ads/ui/ZQAdsManager.h"
#include "app/ZQHotPatchManager.h"
#include "app/ZQOnlineParams.h"
#include "app/ZQStrategyStore.h"
#include "app/ZQTools.h"
#include "app/ui/ZQAppMainVC.h"
#include "app/ui/ZQTBViewController.h"
#include "base/InternalNullExtention.h"
#include "data/ZQCacheHelper.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQDataManager.h"
#include "data/ZQImageCacheManager.h"
#include "data/ZQKeyValueStore.h"
#include "data/ZQKeyValueStoreHelper.h"
#include "data/ZQSimpleDBCache.h"
#include "download/DownloadFiles.h"
#include "download/ZQDisasterRecoveryManager.h"
#include "download/ZQNewDownloadManager.h"
#include "mine/ZQSettingManager.h"
#include "mine/ui/ZQHelpAndFeedBackVC.h"
#include "models/FreeFlowUrl.h"
#include "models/ZQDownloadState.h"
#include "models/ZQLaunchAd.h"
#include "models/ZQPlayItem.h"
#include "models/ZQSection.h"
#include "pay/ZQPayManager.h"
#include "pay/ui/ZQPurchase.h"
#include "pay/ui/ZQRewardViewController.h"
#include "pay/ui/ZQVipMemberPresenter.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpTransport.h"
#include "platform/net/NetworkInfo.h"
#include "platform/outside/Analytics.h"
#include "platform/ui/FirstFrame.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "reader/bookshelf/ZQRBoughtBookStoreHelper.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/framework/network/ZQRRequest.h"
#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"
#include "reader/payment/ui/ZQRRechargePresenter.h"
#include "reader/reading/ZQRReaderServices.h"
#include "screen/ui/WindowAdaptation.h"
#include "social/ZQMessageCenter.h"
#include "social/ZQUserCollectionSync.h"
#include "social/ui/share/ZQLGShareManager.h"
#include "social/ui/messages/ZQNotificationBarView.h"
#include "social/ui/share/ZQShareManager.h"
#include "tracking/ZQTrackableViewController.h"
#include "tracking/ZQUserTrackManager.h"
#include "tracking/report/ZQStatisticsManager.h"
#include "tracking/report/ZQUserTrackHTTPClient.h"
#include "widgets/ui/ZQCommonArt.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QFileInfo>
#include <mutex>
#include <limits>

namespace zq {

namespace {

constexpr qint64 kDownloadCheckIntervalMs = 3000;
constexpr int kAnalyticsReportPolicy = 6;
const QString kAnalyticsChannel = QStringLiteral("91");

// Cleared by the first feedback-check notice that carries user information.
bool g_feedbackFlag = true;

QString analyticsAppKey() { return Config::value(QStringLiteral("analytics.appKey")); }
QString qqAppId() { return Config::value(QStringLiteral("qq.appId")); }
QString weChatAppId() { return Config::value(QStringLiteral("wechat.appId")); }
QString weiboAppKey() { return Config::value(QStringLiteral("weibo.appKey")); }

// The first stored strategy value of a mark, as the caches and the tracking read it.
std::optional<QString> firstStrategyValue(const QString& mark) {
  const ZQStrategyList list = ZQStrategyStore::shareStrategyStore().quaryStrategyWithStrategyMark(mark);
  if (list.isEmpty() || !list.first()) return std::nullopt;
  return list.first()->incDecValue;
}

// ---- the cache cleaning of the first launch after an upgrade ----
void cleanAfterUpgrade() {
  ZQDataManager::shareDataManger().cleanCache();
  if (auto store = ZQKeyValueStoreHelper::store()) {
    for (const char* table : {"HomeBanner", "HomeCategory", "HomeRecommend"})
      store->modifyTableDataCrateTimeToClearCache(QString::fromLatin1(table));
    store->clearTable(QStringLiteral("LaunchAd"));
  }
  ZQCacheHelper::cleanBookCityRecommendData();
  ZQCacheHelper::cleanBookCityRankingData();
  auto& defaults = UserDefaults::standard();
  defaults.removeObjectForKey(QStringLiteral("LAST_GET_STRATEGY_DATE"));
  defaults.synchronize();
}

}  // namespace

ZQAppDelegate::ZQAppDelegate(QObject* parent) : QObject(parent) {}

ZQAppDelegate::~ZQAppDelegate() {
  NotificationCenter::defaultCenter().removeObserver(this);
  if (m_checkDownloadStateTimer) m_checkDownloadStateTimer->invalidate();
  if (Application::shared().delegate() == this) Application::shared().setDelegate(nullptr);
  if (m_window) ui::ViewController::setRootViewController(m_window, nullptr);
  delete m_window.data();
}

ZQAppDelegate* ZQAppDelegate::shared() { return dynamic_cast<ZQAppDelegate*>(Application::shared().delegate()); }

// ---- start-up wiring ----

void ZQAppDelegate::installStartupWiring() {
  // The user session: device registration, strategies, collection sync, and the work of
  // the first launch after an upgrade.
  ZQAccountOperations::installSessionServices();
  ZQUserCollectionSync::installSessionServices();
  ZQPlayHistorySync::installSessionServices();
  {
    ZQSessionServices services = ZQUserManager::shareUserManager().services();
    services.cleanAfterUpgrade = cleanAfterUpgrade;
    services.coverUpdateAfterUpgrade = [] { ZQDataManager::shareDataManger().getCoverForDownLoadAndRecordWhenDatabaseUpdate(); };
    ZQUserManager::shareUserManager().setServices(std::move(services));
  }
  // Step 21 of the main database's migration adds the bought-book table's stamp column
  // (registered without opening the database, whose existence marks an upgrade).
  ZQDBOperation::setDefaultBoughtBookStoreMigration(
      [] { return ZQRBoughtBookStoreHelper::updateBoughtBookStoreTableToVersion1(); });
  ZQRReaderServices::install();

  // The data facade's requests.
  ZQDataManager::shareDataManger().setBookCoversRequester([](const QVariantMap& params, auto completion) {
    auto request = std::make_shared<ZQGetBookByIdsApi>(params);
    request->startWithProcessedCompletionBlockWithSuccess(
        [completion](ZQRequest& done) { completion(done.responseJSONObject()); },
        [completion](ZQRequest&) { completion(std::nullopt); });
  });
  ZQDataManager::setSectionPageFetcher([](qint64 bookId, qint64 pageNum, qint64 sort, auto success, auto failure) {
    auto request = std::make_shared<ZQBookAudiosApi>(QVariantMap{{QStringLiteral("bookId"), bookId},
                                                                 {QStringLiteral("pageNum"), pageNum},
                                                                 {QStringLiteral("pageSize"), ZQDataManager::kSectionPageSize},
                                                                 {QStringLiteral("sortType"), sort}});
    request->startWithProcessedCompletionBlockWithSuccess(
        [success](ZQRequest& done) { success(static_cast<ZQBookAudiosApi&>(done).audioList); },
        [failure](ZQRequest& done) { failure(done.error()); });
  });

  // The strategies of the store, read at the moment of use.
  ZQSimpleDBCache::setStrategyValueProvider(firstStrategyValue);
  ZQUserTrackManager::setStrategySource([](const QString& mark) -> std::optional<qint64> {
    const auto value = firstStrategyValue(mark);
    if (!value) return std::nullopt;
    return leadingInteger(*value, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
  });
  // The carrier free-data service: the proxy's strategies, the play manager's nudge onto
  // the proxy, and the proxy form for the records, streams, downloads and uploads.
  ZQProxyManager::setStrategySource(firstStrategyValue);
  ZQFreeFlowManager::setConvertPlayItemHook(
      [] { ZQAudioPlayManager::shareInstance().convertCurrentPlayItemToFreeFlow(); });
  setFreeFlowUrlProvider([](const QString& origin) -> std::optional<QString> {
    auto& proxy = ZQProxyManager::shareManager();
    if (!proxy.isProxyOn()) return std::nullopt;
    return proxy.freeUrlWithOriginUrl(origin);
  });
  ZQDisasterRecoveryManager::setStrategySource([](const QString& mark, const QString& type) {
    auto& store = ZQStrategyStore::shareStrategyStore();
    const ZQStrategyList list =
        type.isEmpty() ? store.quaryStrategyWithStrategyMark(mark) : store.quaryStrategyWithStrategyMark(mark, type);
    QStringList values;
    for (const auto& strategy : list)
      if (strategy) values.append(strategy->incDecValue);
    return values;
  });

  // Tracking: the upload client, the play and download counts, and the page hooks on
  // every controller (attached once per process).
  ZQUserTrackHTTPClient::install();
  ZQUserActionCount::shareActionCount();
  static std::once_flag pageHooks;
  std::call_once(pageHooks, [] { attachPageTrackingHooks(nullptr); });

  // The request layer: analytics events and the online backup addresses.
  ZQRequestAgent::setEventSink(
      [](const QString& name, const QVariantMap& attributes) { Analytics::shared().event(name, attributes); });
  ZQBaseUrlManager::setOnlineParameterSource(
      [](const QString& key) { return ZQOnlineParams::value(key).value_or(QString()); });
  // The base-address lookups of the launch go out right after its first frame: their
  // requests are DES-encrypted, and setting up the cipher's library is work that frame
  // does not need. Requests made before use the host names, as they do until any answer.
  ZQOptimalBaseUrl::setLookupStarter([](std::function<void()> start) { ui::FirstFrame::whenShown(std::move(start)); });
  // The network monitor's backend talks to the system's network service over its bus, which
  // the first frame does not need either; until it is there the network reads as reachable.
  NetworkInfo::setBackendStarter([](std::function<void()> load) { ui::FirstFrame::whenShown(std::move(load)); });

  // Playback from a finished download's file.
  setDownloadedAudioLocator([](qint64 audioId, qint64 entityType) -> std::optional<QString> {
    if (ZQDBManager::shareDBManager().queryAudioDownloadStatusWithByAudioId(audioId, entityType) != ZQDownloadStateFinished) return std::nullopt;
    const QString path = getDownAudioFilePathWithEntityId(audioId, entityType);
    if (path.isEmpty() || !QFileInfo::exists(path)) return std::nullopt;
    return path;
  });

  ZQLaunchAd::setDeviceIdentifierProvider([] { return ZQUDIDTools::UDID(); });

  ZQNewDownloadManager::setTipsPresenter([](const QString& text) { ZQTranslucenceView::showTipsWithTitle(text); });
  ZQRRequest::setSessionEndTipPresenter([](const QString& text) { ZQTranslucenceView::showTipsWithTitle(text); });

  // Every window that becomes key places its root view under the status bar.
  installWindowAdaptation();

  // The account gate's presenters are added by the screens they open.
  setVIPPurchasePresenter(std::make_shared<ZQVipMemberPresenter>());
  setCoinPurchasePresenter(std::make_shared<ZQRRechargePresenter>());
  setRewardPresenter(std::make_shared<ZQRewardVCPresenter>());
  ZQLoginViewController::installLoginPresenter();
  ZQNotificationBarView::installPresenter();
}

// ---- launch ----

bool ZQAppDelegate::didFinishLaunching(const QVariantMap&) {
  installStartupWiring();
  // The shared art first: the bars' appearance (steps 1 and 20) reads its background.
  registerCommonArt();

  ZQTools::initSysInfo();                                           // 1
  ZQNetManager::sharedReachablity();                                // 2
  setupDefaultHTTPConfig();                                         // 3
  ZQBaseUrlManager::shareBaseUrlManager().startBaseUrlManager();    // 4
  umengTrack();                                                     // 5
  ZQImageCacheManager::shareManager().configureImageCache();        // 6
  ZQFreeFlowManager::shareManager();                                // 7
  m_backgroundTask = 0;                                             // 8
  ZQUserActionCount::shareActionCount();                            // 9
  ZQUserManager::shareUserManager().initActiveUser();               // 10
  ZQHotPatchManager::shareManager().asyncUpdateAndexExcuteScriptWithForceUpdate(true);  // 11
  ZQMessageCenter::shareMessageCenter().initMessageUnreadCount();   // 12
  ZQNewDownloadManager::sharedDownloadManager().recreateAllDownloadMissionsCompletion(nullptr);  // 13
  registerAdSdkAdapters();                                          // 14
  // The open-screen ads report their shows through the statistics dispatcher.
  ZQOpenAdManager::setStatisticsReporter([](qint64 type, const std::shared_ptr<ZQLaunchAd>& ad) {
    ZQStatisticsManager::shareManager().statisticsWithType(type, ad);
  });
  ZQThirdPlatformManager::registerAllThirdPlatformKey();            // 15
  m_qqOAuth = &QQApi::shared();                                     // 16
  m_qqOAuth->setupOAuth(qqAppId(), this);
  ZQShareManager::registerShareSDK();                               // 17
  setupProgressHUD();                                               // 18
  installRootScreen();                                              // 19
  zqrApplyGlobalBarAppearance();                                    // 20
  Device::setBatteryMonitoringEnabled(true);                        // 21
  makeReaderServices();                                             // 22
  ZQPurchase::sharePurchase().initializePurchase();                 // 23
  return true;
}

void ZQAppDelegate::umengTrack() {
  Analytics& analytics = Analytics::shared();
  analytics.setAppVersion(ZQTools::getBundleShortVersionString());
  analytics.start(analyticsAppKey(), kAnalyticsReportPolicy, kAnalyticsChannel);
  analytics.updateOnlineConfig();
  analytics.checkNewReplies(analyticsAppKey());
  auto& center = NotificationCenter::defaultCenter();
  center.addObserver(this, QString::fromLatin1(kOnlineConfigDidFinishedNotification), nullptr,
                     [this](const Notification& notice) { onlineConfigDidFinished(notice); });
  center.addObserver(this, QString::fromLatin1(kFeedbackCheckFinishedNotification), nullptr,
                     [this](const Notification& notice) { umFeedBackCheck(notice); });
}

void ZQAppDelegate::setupProgressHUD() {
  // The HUD already draws white content on a black 0.8 box; only the mask is chosen here.
  ui::ProgressHud::setDefaultMaskType(ui::ProgressHud::MaskType::Black);
}

void ZQAppDelegate::installRootScreen() {
  if (!m_window) m_window = new ui::Window();
  m_mainVC = new ZQAppMainVC();
  ui::ViewController::setRootViewController(m_window, m_mainVC);
  m_window->makeKeyAndVisible();
}

ui::Window* ZQAppDelegate::window() const { return m_window.data(); }
ZQAppMainVC* ZQAppDelegate::mainVC() const { return m_mainVC.data(); }
void ZQAppDelegate::setMainVC(ZQAppMainVC* screen) { m_mainVC = screen; }

ZQLoginViewController* ZQAppDelegate::loginVC() const { return m_loginVC.data(); }
void ZQAppDelegate::setLoginVC(ZQLoginViewController* screen) { m_loginVC = screen; }
ZQSocialBindingVC* ZQAppDelegate::socialBindingVC() const { return m_socialBindingVC.data(); }
void ZQAppDelegate::setSocialBindingVC(ZQSocialBindingVC* screen) { m_socialBindingVC = screen; }

void ZQAppDelegate::sendWXAuth(const WXAuthRequest& request) { WeChatApi::shared().sendReq(request); }

// ---- life cycle ----

void ZQAppDelegate::didEnterBackground() {
  if (m_window) m_window->endEditing(true);
  QPointer<ZQAppDelegate> self(this);
  // The system may call the expiry from another thread; the work is done on the main one.
  m_backgroundTask = Application::shared().beginBackgroundTask([self] {
    dispatchMain([self] {
      if (!self || self->m_backgroundTask == 0) return;
      Application::shared().endBackgroundTask(self->m_backgroundTask);
      self->m_backgroundTask = 0;
    });
  });
  downloadBackground();
}

void ZQAppDelegate::downloadBackground() {
  if (!ZQNewDownloadManager::sharedDownloadManager().isTaskDownloading()) return;
  if (m_checkDownloadStateTimer) m_checkDownloadStateTimer->invalidate();
  QPointer<ZQAppDelegate> self(this);
  m_checkDownloadStateTimer = Timer::scheduled(kDownloadCheckIntervalMs, true, [self](Timer&) {
    if (self) self->checkDownloadState();
  });
}

void ZQAppDelegate::checkDownloadState() {
  // While downloads run the timer is replaced; afterwards it keeps firing until the app
  // comes back.
  if (ZQNewDownloadManager::sharedDownloadManager().isTaskDownloading()) downloadBackground();
}

void ZQAppDelegate::downloadEnterForeground() {
  if (!m_checkDownloadStateTimer) return;
  m_checkDownloadStateTimer->invalidate();
  m_checkDownloadStateTimer.reset();
}

void ZQAppDelegate::willEnterForeground() {
  ZQHotPatchManager::shareManager().asyncUpdateAndexExcuteScriptWithForceUpdate(false);
  if (m_backgroundTask != 0) {
    Application::shared().endBackgroundTask(m_backgroundTask);
    m_backgroundTask = 0;
  }
  downloadEnterForeground();
  Analytics::shared().checkNewReplies(analyticsAppKey());
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kNotifyApplicationEnterForeground));
}

void ZQAppDelegate::didBecomeActive() {
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kApplicationDidBecomeActiveNotice));
  ZQSettingManager::sharedSettingManager().setIsHiddenAds(doHiddenAds());
}

bool ZQAppDelegate::doHiddenAds() {
  const auto value = ZQOnlineParams::value(QStringLiteral("Ads_switch"));
  if (!value) return false;
  return leadingInteger(*value, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()) == 1;
}

void ZQAppDelegate::willTerminate() {
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kNotifyApplicationWillTerminate));
  NotificationCenter::defaultCenter().removeObserver(this);
  ZQOpenAdManager::shareInstance().recordAppTerminatedEvent();
}

void ZQAppDelegate::didReceiveMemoryWarning() {
  HttpTransport::deleteAllCookies();
  HttpTransport::removeAllCachedResponses();
  web::WebView::clearCookiesAndCache();
}

void ZQAppDelegate::onlineConfigDidFinished(const Notification&) { ZQAdsManager::getAdsConfig(); }

void ZQAppDelegate::umFeedBackCheck(const Notification& notice) {
  if (!notice.userInfo || !g_feedbackFlag) return;
  g_feedbackFlag = false;
  const QVariant replies = notice.userInfo->value(QStringLiteral("newReplies"));
  if (replies.typeId() != QMetaType::QVariantList || replies.toList().isEmpty()) return;
  auto* alert = new ZQAlertView(QStringLiteral("回复提醒"), QStringLiteral("产品经理已经回复了您的意见反馈，谢谢！"),
                                {QStringLiteral("取消"), QStringLiteral("查看")}, [](qint64 index) {
                                  if (index != 1) return;
                                  ZQAppDelegate* app = ZQAppDelegate::shared();
                                  ZQTBViewController* tabs = app && app->mainVC() ? app->mainVC()->tabBarVC() : nullptr;
                                  auto* nav = tabs ? qobject_cast<ui::NavigationController*>(tabs->selectedViewController())
                                                   : nullptr;
                                  if (!nav) return;
                                  auto* help = new ZQHelpAndFeedBackVC();
                                  help->setDefaultSegmentSelectedIndex(1);
                                  if (ZQTBViewController* shared = ZQTBViewController::shareCustomTBVC())
                                    shared->hiddenTabBar();
                                  nav->pushViewController(help, true);
                                });
  const QSizeF screen = Device::profile().screenSize();
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), screen));
  overlay->showView(alert, 0);
}

void ZQAppDelegate::resetFeedbackFlagForTesting() { g_feedbackFlag = true; }

// ---- incoming URLs ----

bool ZQAppDelegate::openURL(const QUrl& url, const QString&, const QVariantMap& options) {
  // The text as it came when the host kept it: the app's scheme is matched letter for
  // letter, and QUrl would have lowered a scheme written in capitals.
  const QString given = options.value(QLatin1String(Application::kOpenUrlTextOption)).toString();
  const QString raw = given.isEmpty() ? url.toString(QUrl::FullyEncoded) : given;
  const QString text = QUrl::fromPercentEncoding(raw.toUtf8());
  if (text.startsWith(QLatin1String("dunecast"))) {
    // The root screen gets the link as received: it splits the parameters before
    // decoding them, so an escaped "&" or "=" stays inside its value.
    if (m_mainVC) m_mainVC->jumpToAppEntityDetailFromOutsideWithUrl(raw);
    return true;
  }
  if (url.host() == QLatin1String("safepay")) return ZQPayManager::shareManager().aliPayResultWithURL(url);
  if (text.startsWith(QStringLiteral("tencent") + qqAppId())) {
    QQApi& qq = QQApi::shared();
    qq.handleOpenUrl(url, this);
    return qq.handleAuthUrl(url);
  }
  if (text.startsWith(weChatAppId())) return WeChatApi::shared().handleOpenUrl(url, this);
  if (text.startsWith(QStringLiteral("wb") + weiboAppKey() + QStringLiteral("://response")))
    return WeiboApi::shared().handleOpenUrl(url, this);
  return false;
}

bool ZQAppDelegate::handleOpenURL(const QUrl& url) {
  // The oldest entry sorts like the current ones, so no payment or login return is lost.
  return openURL(url, QString(), {});
}

// ---- platform callbacks ----

void ZQAppDelegate::onResp(const WXResponse& response) {
  if (ZQShareManager::handleResp(response)) return;
  if (response.kind == WXResponse::Kind::Auth) {
    if (response.code.isEmpty()) return;
    if (m_loginVC)
      m_loginVC->getWeixinOpenIdWithCode(response.code);
    else if (m_socialBindingVC)
      m_socialBindingVC->getWeixinOpenIdWithCode(response.code);
    return;
  }
  if (response.kind == WXResponse::Kind::Pay) ZQPayManager::shareManager().payResultWithReq(response);
}

void ZQAppDelegate::onResp(const QQResponse& response) { ZQShareManager::handleResp(response); }

void ZQAppDelegate::didReceiveWeiboResponse(const WeiboResponse& response) {
  if (ZQShareManager::handleResp(response)) return;
  if (m_loginVC)
    m_loginVC->handleShareToSinaWithResponse(response);
  else if (m_socialBindingVC)
    m_socialBindingVC->handleBindingToSinaWithResponse(response);
  else
    ZQLGShareManager::shareManager().handleShareToSinaWithResponse(response);
}

void ZQAppDelegate::makeReaderServices() {
  if (!m_services) m_services = std::make_unique<ZQRViewModelServicesImpl>();
  if (!m_navigationStacks) m_navigationStacks = std::make_unique<ZQRBookStoreNavigationControllerStacks>(m_services.get());
}

}  // namespace zq
