#include "ads/ui/ZQScreenAds.h"

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

namespace zq {

namespace {
const std::string kBanner = "screenBannerAd";
}

ui::View* adView(ui::ViewController* vc) {
  if (!vc) return nullptr;
  const auto* p = vc->associated().get<QPointer<ui::View>>(kBanner);
  return p ? p->data() : nullptr;
}

void showAdView(ui::ViewController* vc, ui::View* host, const QRectF& frame) {
  if (!vc || !host || adView(vc)) return;
  auto* banner = new ui::View(frame);
  // Nothing loads into it yet: an unloaded banner takes no room and no touches.
  banner->setHidden(true);
  banner->setUserInteractionEnabled(false);
  host->addSubview(banner);
  vc->associated().set(kBanner, QPointer<ui::View>(banner));
}

void destoryAdsView(ui::ViewController* vc) {
  ui::View* banner = adView(vc);
  if (!banner) return;
  banner->removeFromSuperview();
  banner->deleteLater();
  vc->associated().set(kBanner, QPointer<ui::View>());
}

}  // namespace zq
