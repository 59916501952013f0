#pragma once
// The banner of a screen, kept with the screen: made by the ads manager for the network it
// draws (none when no banner may show), hidden until the screen hears
// adViewReceiveAd, and answered by the screen through ZQAdsSDKDisplayDelegate.
#include <QRectF>

#include "ads/ui/ZQAdsSDK.h"

namespace zq::ui {
class ViewController;
}  // namespace zq::ui

namespace zq {

// The screen's banner, or null when none was created (or it was removed).
ZQAdsSDK* adView(ui::ViewController* vc);
// Removes the screen's banner, then asks the ads manager for a new one at `frame`, adds it
// hidden to `host` without loading it; `delegate` (owned by `owner`) hears its events.
// Null when no banner may show now.
ZQAdsSDK* createAdView(ui::ViewController* vc, ui::View* host, const QRectF& frame,
                       ZQAdsSDKDisplayDelegate* delegate = nullptr, QObject* owner = nullptr);
// Creates the banner in `host` at `frame` unless the screen has one, and asks it to load.
void showAdView(ui::ViewController* vc, ui::View* host, const QRectF& frame,
                ZQAdsSDKDisplayDelegate* delegate = nullptr, QObject* owner = nullptr);
// Hides the banner, takes it out of its host and forgets it.
void destoryAdsView(ui::ViewController* vc);

}  // namespace zq
