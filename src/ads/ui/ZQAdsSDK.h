#pragma once
// The banner adapters: one view class per advertising network that hides the network's
// banner behind one base. An adapter loads on showAd, tells its screen what happens
// through ZQAdsSDKDisplayDelegate (each event optional), counts requests, shows, clicks
// and failures as analytics events, and asks its screen to hide it once the active user
// becomes a VIP member.
#include <QPointer>
#include <QRectF>
#include <QString>

#include "platform/outside/AdNetworks.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

namespace zq::ui {
class ViewController;
}  // namespace zq::ui

namespace zq {

class ZQAdsManager;

// What a banner tells the screen that shows it; a screen overrides what it needs.
class ZQAdsSDKDisplayDelegate {
 public:
  virtual ~ZQAdsSDKDisplayDelegate() = default;
  virtual void adViewRequestAd(ui::View* adView) { Q_UNUSED(adView); }
  virtual void adViewReceiveAd(ui::View* adView) { Q_UNUSED(adView); }
  virtual void adViewRequestFail(ui::View* adView) { Q_UNUSED(adView); }
  virtual void adViewDidClick(ui::View* adView) { Q_UNUSED(adView); }
  virtual void adViewClose(ui::View* adView) { Q_UNUSED(adView); }
  virtual void adViewWillPresentFullScreen(ui::View* adView) { Q_UNUSED(adView); }
  virtual void adViewDidPresentFullScreen(ui::View* adView) { Q_UNUSED(adView); }
  virtual void adViewWillDismissPresentFullFullScreen(ui::View* adView) { Q_UNUSED(adView); }
  virtual void adViewDidDismissPresentFullScreen(ui::View* adView) { Q_UNUSED(adView); }
  virtual void adViewDidLeaveAppliation(ui::View* adView) { Q_UNUSED(adView); }
  virtual void adViewNeedHide(ui::View* adView) { Q_UNUSED(adView); }
};

class ZQAdsSDK : public ui::View, protected BannerAdDelegate {
  Q_OBJECT
 public:
  ZQAdsSDK(const QRectF& frame, ui::ViewController* screen);
  ~ZQAdsSDK() override;

  // Starts loading an ad; the base does nothing.
  virtual void showAd() {}

  // 0 until a load fails; then 1 (or 0 for the reason the network gives as 2).
  qint64 failReason() const { return m_failReason; }
  ZQAdsSDKDisplayDelegate* displayDelegate() const { return m_delegate.get(); }
  void setDisplayDelegate(ZQAdsSDKDisplayDelegate* delegate, QObject* owner) { m_delegate.set(delegate, owner); }
  ZQAdsManager* manager() const { return m_manager; }
  void setManager(ZQAdsManager* manager) { m_manager = manager; }
  ui::ViewController* curViewController() const;
  // The network's banner inside the adapter (none for the base).
  BannerAdView* bannerView() const { return m_banner; }

  // Each counts one analytics event ("sum_AdRequest", "sum_AdDisplay", "sum_AdClicked",
  // "sum_AdRequestFail").
  static void analyseAdRequest();
  static void analyseAdShow();
  static void analyseAdClick();
  static void analyseAdFail();

 protected:
  // Creates the network's banner for `network` and the configured unit, with the adapter as
  // its delegate, and adds it.
  void makeBanner(const QString& network, const QString& unitId, const QRectF& frame);
  template <typename F>
  void tell(F event) {
    if (ZQAdsSDKDisplayDelegate* d = displayDelegate()) (d->*event)(this);
  }
  qint64 m_failReason = 0;

 private:
  void onLoginUserChanged();

  ui::WeakDelegate<ZQAdsSDKDisplayDelegate> m_delegate;
  ZQAdsManager* m_manager = nullptr;
  QPointer<QObject> m_screen;
  BannerAdView* m_banner = nullptr;
};

class ZQAdsBaidu final : public ZQAdsSDK {
  Q_OBJECT
 public:
  static QString SDKKey() { return QStringLiteral("baidu"); }
  ZQAdsBaidu(const QRectF& frame, ui::ViewController* screen);
  void showAd() override;
  // What the network asks of the app.
  static QString publisherId();
  static QString appSpec() { return publisherId(); }

 private:
  void bannerWillDisplay(BannerAdView*) override;
  void bannerDidReceive(BannerAdView*) override;
  void bannerDidFail(BannerAdView*, int reasonCode) override;
  void bannerDidClick(BannerAdView*) override;
  void bannerDidDismissScreen(BannerAdView*) override;
};

class ZQAdsInmobi final : public ZQAdsSDK {
  Q_OBJECT
 public:
  static QString SDKKey() { return QStringLiteral("inmobi"); }
  // The network's own set-up; nothing is needed for banners.
  static void confifInMobi() {}
  // Always 50 high, whatever height was asked for.
  ZQAdsInmobi(const QRectF& frame, ui::ViewController* screen);
  void showAd() override;

 private:
  void bannerDidReceive(BannerAdView*) override;
  void bannerDidFail(BannerAdView*, int reasonCode) override;
  void bannerDidClick(BannerAdView*) override;
  void bannerWillPresentScreen(BannerAdView*) override;
  void bannerDidDismissScreen(BannerAdView*) override;
  void bannerWillLeaveApplication(BannerAdView*) override;
};

}  // namespace zq
