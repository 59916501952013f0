/*
 * Wraps a network's banner in a view and turns its callbacks into delegate events and analytics
 * counts. A subclass constructor makes the banner through makeBanner, showAd loads it, and the
 * banner reports back to the adapter, which passes the event on with tell. The adapter also
 * listens for user changes from construction to destruction.
 */
#include "ads/ui/ZQAdsSDK.h"

#include "account/ZQUserManager.h"
#include "models/ZQUser.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/outside/Analytics.h"
#include "platform/ui/ViewController.h"

namespace zq {

namespace {
constexpr double kBannerHeight = 50;
}

ZQAdsSDK::ZQAdsSDK(const QRectF& frame, ui::ViewController* screen) : ui::View(frame), m_screen(screen) {
  // The handler captures this, so the destructor has to take the observer away again.
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kUserInfoChangeNotice), nullptr,
                                                  [this](const Notification&) { onLoginUserChanged(); });
}

ZQAdsSDK::~ZQAdsSDK() {
  // The banner is a subview and can outlive this body, so it is cut loose first; a late callback
  // would otherwise reach a destroyed adapter.
  if (m_banner) m_banner->setAdDelegate(nullptr);
  NotificationCenter::defaultCenter().removeObserver(this);
}

// The screen is held through a QPointer, so this gives null once the screen has been destroyed.
ui::ViewController* ZQAdsSDK::curViewController() const { return qobject_cast<ui::ViewController*>(m_screen.data()); }

void ZQAdsSDK::makeBanner(const QString& network, const QString& unitId, const QRectF& frame) {
  m_banner = AdNetworks::shared().createBanner(network, unitId, frame);
  // bannerView() then stays null, which is what showAd tests before loading.
  if (!m_banner) return;
  m_banner->setAdDelegate(this);
  addSubview(m_banner);
}

void ZQAdsSDK::onLoginUserChanged() {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  // Nothing is hidden here: the screen has to act on the event. Without an active user no event is
  // sent.
  if (user && user->isVipMember()) tell(&ZQAdsSDKDisplayDelegate::adViewNeedHide);
}

void ZQAdsSDK::analyseAdRequest() { Analytics::shared().event(QStringLiteral("sum_AdRequest")); }
void ZQAdsSDK::analyseAdShow() { Analytics::shared().event(QStringLiteral("sum_AdDisplay")); }
void ZQAdsSDK::analyseAdClick() { Analytics::shared().event(QStringLiteral("sum_AdClicked")); }
void ZQAdsSDK::analyseAdFail() { Analytics::shared().event(QStringLiteral("sum_AdRequestFail")); }

// ---------------------------------------------------------------------------- one network

ZQAdsBaidu::ZQAdsBaidu(const QRectF& frame, ui::ViewController* screen) : ZQAdsSDK(frame, screen) {
  // SDKKey serves as the network's name here and as the registration key in ZQAdsManager. The
  // banner takes the device's width, not that of the frame.
  makeBanner(SDKKey(), Config::value(QStringLiteral("adNetworks.baidu.unitTag")),
             QRectF(0, 0, Device::profile().width, kBannerHeight));
}

QString ZQAdsBaidu::publisherId() { return Config::value(QStringLiteral("adNetworks.baidu.publisherId")); }

void ZQAdsBaidu::showAd() {
  if (bannerView()) bannerView()->load();
}

void ZQAdsBaidu::bannerWillDisplay(BannerAdView*) {
  tell(&ZQAdsSDKDisplayDelegate::adViewRequestAd);
  analyseAdRequest();
}

void ZQAdsBaidu::bannerDidReceive(BannerAdView*) {
  tell(&ZQAdsSDKDisplayDelegate::adViewReceiveAd);
  analyseAdShow();
}

void ZQAdsBaidu::bannerDidFail(BannerAdView*, int reasonCode) {
  analyseAdFail();
  // Set before tell, so the screen can read failReason() inside adViewRequestFail. Code 2 gives 0,
  // which is also the starting value, so 0 alone does not show that no load failed.
  m_failReason = reasonCode == 2 ? 0 : 1;
  tell(&ZQAdsSDKDisplayDelegate::adViewRequestFail);
}

void ZQAdsBaidu::bannerDidClick(BannerAdView*) {
  tell(&ZQAdsSDKDisplayDelegate::adViewDidClick);
  analyseAdClick();
}

void ZQAdsBaidu::bannerDidDismissScreen(BannerAdView*) { tell(&ZQAdsSDKDisplayDelegate::adViewDidDismissPresentFullScreen); }

// ---------------------------------------------------------------------------- the other network

ZQAdsInmobi::ZQAdsInmobi(const QRectF& frame, ui::ViewController* screen)
    : ZQAdsSDK(QRectF(frame.x(), frame.y(), frame.width(), kBannerHeight), screen) {
  const double width = Device::profile().width;
  // The 320 wide banner is centred on the device's width: 390 gives (390 - 320) / 2 = 35.
  makeBanner(SDKKey(), Config::value(QStringLiteral("adNetworks.inmobi.bannerPlacement")),
             QRectF((width - 320) / 2, 0, 320, kBannerHeight));
}

void ZQAdsInmobi::showAd() {
  if (bannerView()) bannerView()->load();
}

void ZQAdsInmobi::bannerDidReceive(BannerAdView*) {
  tell(&ZQAdsSDKDisplayDelegate::adViewReceiveAd);
  analyseAdShow();
}

void ZQAdsInmobi::bannerDidFail(BannerAdView*, int) {
  analyseAdFail();
  // The network's code is ignored here: any failure reads as 1.
  m_failReason = 1;
  tell(&ZQAdsSDKDisplayDelegate::adViewRequestFail);
}

void ZQAdsInmobi::bannerDidClick(BannerAdView*) {
  tell(&ZQAdsSDKDisplayDelegate::adViewDidClick);
  analyseAdClick();
}

void ZQAdsInmobi::bannerWillPresentScreen(BannerAdView*) { tell(&ZQAdsSDKDisplayDelegate::adViewWillPresentFullScreen); }

void ZQAdsInmobi::bannerDidDismissScreen(BannerAdView*) {
  tell(&ZQAdsSDKDisplayDelegate::adViewDidDismissPresentFullScreen);
}

void ZQAdsInmobi::bannerWillLeaveApplication(BannerAdView*) { tell(&ZQAdsSDKDisplayDelegate::adViewDidLeaveAppliation); }

}  // namespace zq
