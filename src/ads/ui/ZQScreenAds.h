#pragma once
// The banner of a screen, kept with the screen. Until the advertising networks are wired
// to screens the banner is a placeholder whose loads never complete, so it stays hidden;
// screens already create, show and remove it at the right moments, and answer its events
// (received, failed, must hide) through ZQAdsSDKDisplayDelegate.
#include <QRectF>

#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

namespace zq::ui {
class ViewController;
}  // namespace zq::ui

namespace zq {

// What a banner tells the screen that shows it; every event is optional.
class ZQAdsSDKDisplayDelegate {
 public:
  virtual ~ZQAdsSDKDisplayDelegate() = default;
  virtual void adViewReceiveAd(ui::View* adView) { Q_UNUSED(adView); }
  virtual void adViewRequestFail(ui::View* adView) { Q_UNUSED(adView); }
  virtual void adViewNeedHide(ui::View* adView) { Q_UNUSED(adView); }
};

class ZQBannerAdView : public ui::View {
  Q_OBJECT
 public:
  explicit ZQBannerAdView(const QRectF& frame, QObject* parent = nullptr);

  ZQAdsSDKDisplayDelegate* displayDelegate() const { return m_delegate.get(); }
  void setDisplayDelegate(ZQAdsSDKDisplayDelegate* delegate, QObject* owner) { m_delegate.set(delegate, owner); }
  // Asks for an ad; the number of requests made so far.
  void loadAd() { ++m_loadRequests; }
  int loadRequests() const { return m_loadRequests; }

 private:
  ui::WeakDelegate<ZQAdsSDKDisplayDelegate> m_delegate;
  int m_loadRequests = 0;
};

// The screen's banner, or null when none was created (or it was removed).
ui::View* adView(ui::ViewController* vc);
// Removes the screen's banner, then adds a new hidden one at `frame` to `host` without
// loading it; `delegate` (owned by `owner`) hears its events.
ZQBannerAdView* createAdView(ui::ViewController* vc, ui::View* host, const QRectF& frame,
                             ZQAdsSDKDisplayDelegate* delegate = nullptr, QObject* owner = nullptr);
// Creates the banner in `host` at `frame` unless the screen has one, and asks it to load.
void showAdView(ui::ViewController* vc, ui::View* host, const QRectF& frame,
                ZQAdsSDKDisplayDelegate* delegate = nullptr, QObject* owner = nullptr);
// Hides the banner, takes it out of its host and forgets it.
void destoryAdsView(ui::ViewController* vc);

}  // namespace zq
