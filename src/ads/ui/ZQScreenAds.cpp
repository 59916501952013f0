#include "ads/ui/ZQScreenAds.h"

#include "ads/ui/ZQAdsManager.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

namespace zq {

namespace {
const std::string kBanner = "screenBannerAd";
}

ZQAdsSDK* adView(ui::ViewController* vc) {
  if (!vc) return nullptr;
  const auto* p = vc->associated().get<QPointer<ZQAdsSDK>>(kBanner);
  return p ? p->data() : nullptr;
}

ZQAdsSDK* createAdView(ui::ViewController* vc, ui::View* host, const QRectF& frame, ZQAdsSDKDisplayDelegate* delegate,
                       QObject* owner) {
  if (!vc || !host) return nullptr;
  destoryAdsView(vc);
  ZQAdsSDK* banner = ZQAdsManager::shareAdsManager().adSDKWithFrame(frame, vc);
  if (!banner) return nullptr;
  banner->setDisplayDelegate(delegate, owner);
  // Nothing has loaded into it yet: an unloaded banner takes no room.
  banner->setHidden(true);
  host->addSubview(banner);
  vc->associated().set(kBanner, QPointer<ZQAdsSDK>(banner));
  return banner;
}

void showAdView(ui::ViewController* vc, ui::View* host, const QRectF& frame, ZQAdsSDKDisplayDelegate* delegate,
                QObject* owner) {
  if (!vc || !host) return;
  ZQAdsSDK* banner = adView(vc);
  if (!banner) banner = createAdView(vc, host, frame, delegate, owner);
  if (banner) banner->showAd();
}

void destoryAdsView(ui::ViewController* vc) {
  ZQAdsSDK* banner = adView(vc);
  if (!banner) return;
  banner->setHidden(true);
  banner->removeFromSuperview();
  banner->deleteLater();
  vc->associated().set(kBanner, QPointer<ZQAdsSDK>());
}

}  // namespace zq
