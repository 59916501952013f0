#include "ads/ui/ZQScreenAds.h"

#include "platform/ui/ViewController.h"

#include <QPointer>

namespace zq {

namespace {
const std::string kBanner = "screenBannerAd";
}

ZQBannerAdView::ZQBannerAdView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  // Nothing has loaded into it yet: an unloaded banner takes no room and no touches.
  setHidden(true);
  setUserInteractionEnabled(false);
}

ui::View* adView(ui::ViewController* vc) {
  if (!vc) return nullptr;
  const auto* p = vc->associated().get<QPointer<ui::View>>(kBanner);
  return p ? p->data() : nullptr;
}

ZQBannerAdView* createAdView(ui::ViewController* vc, ui::View* host, const QRectF& frame,
                             ZQAdsSDKDisplayDelegate* delegate, QObject* owner) {
  if (!vc || !host) return nullptr;
  destoryAdsView(vc);
  auto* banner = new ZQBannerAdView(frame);
  if (delegate) banner->setDisplayDelegate(delegate, owner);
  host->addSubview(banner);
  vc->associated().set(kBanner, QPointer<ui::View>(banner));
  return banner;
}

void showAdView(ui::ViewController* vc, ui::View* host, const QRectF& frame, ZQAdsSDKDisplayDelegate* delegate,
                QObject* owner) {
  if (!vc || !host) return;
  ui::View* banner = adView(vc);
  if (!banner) banner = createAdView(vc, host, frame, delegate, owner);
  if (auto* b = qobject_cast<ZQBannerAdView*>(banner)) b->loadAd();
}

void destoryAdsView(ui::ViewController* vc) {
  ui::View* banner = adView(vc);
  if (!banner) return;
  banner->setHidden(true);
  banner->removeFromSuperview();
  banner->deleteLater();
  vc->associated().set(kBanner, QPointer<ui::View>());
}

}  // namespace zq
