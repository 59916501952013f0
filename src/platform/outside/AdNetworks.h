#pragma once
// The advertising networks: banner views (behind the keys "baidu" and "inmobi") and
// native ads by placement. There are no ad networks on the desktop: FakeAdNetworks
// answers as they would.
#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <memory>

#include "platform/ui/View.h"

namespace zq {

class BannerAdView;
class NativeAd;

// Every callback of a banner network; a receiver overrides what it needs.
class BannerAdDelegate {
 public:
  virtual ~BannerAdDelegate() = default;
  virtual void bannerWillDisplay(BannerAdView*) {}
  virtual void bannerDidReceive(BannerAdView*) {}  // an impression, or loading finished
  virtual void bannerDidFail(BannerAdView*, int /*reasonCode*/) {}
  virtual void bannerDidClick(BannerAdView*) {}
  virtual void bannerWillPresentScreen(BannerAdView*) {}
  virtual void bannerDidDismissScreen(BannerAdView*) {}
  virtual void bannerWillLeaveApplication(BannerAdView*) {}
};

// A network's banner: a view of its own that loads and shows one ad at a time.
class BannerAdView : public ui::View {
 public:
  using ui::View::View;
  virtual QString network() const = 0;
  virtual QString unitId() const = 0;
  // Starts (or restarts) loading an ad.
  virtual void load() = 0;
  // Not owned; callbacks stop once it is cleared.
  void setAdDelegate(BannerAdDelegate* delegate) { m_adDelegate = delegate; }
  BannerAdDelegate* adDelegate() const { return m_adDelegate; }

 private:
  BannerAdDelegate* m_adDelegate = nullptr;
};

class NativeAdDelegate {
 public:
  virtual ~NativeAdDelegate() = default;
  virtual void nativeAdDidFinishLoading(NativeAd* ad) = 0;
  virtual void nativeAdDidFail(NativeAd* ad, const QString& error) = 0;
  virtual void nativeAdWillPresentScreen(NativeAd*) {}
  virtual void nativeAdDidPresentScreen(NativeAd*) {}
  virtual void nativeAdWillDismissScreen(NativeAd*) {}
  virtual void nativeAdDidDismissScreen(NativeAd*) {}
  virtual void nativeAdWillLeaveApplication(NativeAd*) {}
};

// One native ad object of a placement.
class NativeAd {
 public:
  virtual ~NativeAd() = default;
  virtual qint64 placementId() const = 0;
  // Not owned; clear it before the receiver goes away.
  virtual void setDelegate(NativeAdDelegate* delegate) = 0;
  virtual void load() = 0;
  // The ad's content, JSON text in UTF-8 ("icon.url", "title", "description",
  // "landingURL"); empty before a load finished.
  virtual QByteArray content() const = 0;
  virtual void bind(ui::View* view) = 0;
  virtual void unbind() = 0;
  virtual void reportClick(const QVariantMap& params) = 0;
};

class AdNetworks {
 public:
  virtual ~AdNetworks() = default;
  // A new banner of `network` for the network's unit id; the caller owns the view.
  virtual BannerAdView* createBanner(const QString& network, const QString& unitId, const QRectF& frame) = 0;
  virtual void initNative(const QString& accountId, int logLevel) = 0;
  virtual std::shared_ptr<NativeAd> createNative(qint64 placementId, NativeAdDelegate* delegate) = 0;

  static AdNetworks& shared();
};

}  // namespace zq
