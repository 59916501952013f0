#pragma once
// The native ads of the ad placements (one per process): one record per placement, the ad
// of the current placement loaded when the listener may see ads (not a VIP member, on
// Wi-Fi, after the ad-free period) and kept for reuse while it is fresh, unshown and
// unclicked, the first show and the first click of each loaded ad reported to the network
// and to analytics, and the page a click opens. The native-ads manager (ZQNativeAdsManager)
// builds the ad row that shows it. Main thread.
//
// The set-up (configure) is not run at launch, so the table stays empty; every operation
// then finds no record and does what a missing record allows.
#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "ads/ZQNativeAd.h"
#include "platform/outside/AdNetworks.h"

namespace zq {

class ZQNativeAdPlacements : public NativeAdDelegate {
 public:
  static constexpr double kReuseSeconds = 2400;

  static ZQNativeAdPlacements& shared();

  // Initialises the network, makes the default placement current, fills the placement
  // table, reads the ad-free period ("Ads_FreeTime") and reloads.
  void configure();
  void setCurrentPlacement(qint64 placement) { m_curPlacementId = placement; }
  qint64 currentPlacement() const { return m_curPlacementId; }
  // Keeps `callback` (replacing the last one) and reloads the current placement's ad; the
  // callback runs when an ad is ready.
  void reload(std::function<void()> callback);
  // Loads the current placement's ad when the listener may see ads.
  void reload();
  // The current placement's record, or null (always so before the set-up).
  ZQNativeAd* currentRecord();
  // Reports the first show of the current ad, bound to `view` (when there is a view and a
  // network object); `keepView` makes `view` the record's bound view.
  void reportFirstShow(ui::View* view, bool keepView);
  // Unbinds the ad from `view` (or from the view it was bound to); on the default placement
  // it then reloads.
  void unbind(ui::View* view);
  // Reports the first click, then opens `url` (or the content's "landingURL") outside the
  // app when it is a web address.
  void reportClick(const QString& url);

  static qint64 defaultPlacement();
  static double adFreePeriod();
  // Back to a new process's state (tests).
  void reset();

 private:
  ZQNativeAdPlacements() = default;
  void load();
  bool mayLoad() const;

  void nativeAdDidFinishLoading(NativeAd* ad) override;
  void nativeAdDidFail(NativeAd* ad, const QString& error) override;

  qint64 m_curPlacementId = 0;
  std::map<qint64, ZQNativeAd> m_nativeAdDic;
  std::function<void()> m_adSuccessBlock;
  // The network object of a load for a placement without a record (nothing else holds it).
  std::shared_ptr<NativeAd> m_unrecordedLoad;
};

}  // namespace zq
