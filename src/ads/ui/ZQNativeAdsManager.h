#pragma once
// Native ads in the lists: the ad row built with the ad list cell and the lists' calls
// handed to the ads library's placements (ZQNativeAdPlacements: the record of each
// placement, the loads and their reuse, the first show and the first click reported, the
// landing page opened on a click).
//
// The row position handed to every list is -1 and the set-up (configInmobi) is not run at
// launch, so no list shows an ad row; the lists still make every call and the manager
// answers them, a missing record included. Each call a screen makes is recorded in order.
#include <QStringList>
#include <functional>

#include "ads/ZQNativeAdPlacements.h"

namespace zq::ui {
class View;
class TableView;
class TableViewCell;
struct IndexPath;
}  // namespace zq::ui

namespace zq {

class ZQNativeAdsManager {
 public:
  static constexpr double kReuseSeconds = ZQNativeAdPlacements::kReuseSeconds;

  static ZQNativeAdsManager& shareNativeAdsManager();

  // Initialises the network, makes the default placement current, fills the placement
  // table, reads the ad-free period ("Ads_FreeTime") and reloads.
  void configInmobi();
  // Makes `placement` the current one; the next loads and binds use it.
  void registerWillShowNativeAdWithPlacement(qint64 placement);
  // Keeps `callback` (replacing the last one) and reloads the current placement's ad; the
  // callback runs when an ad is ready.
  void reLoadNativeAdsWithCallBackBlock(std::function<void()> callback);
  // Where a list of `count` rows shows its ad row: -1, no ad row (a test may supply another
  // answer).
  qint64 nativeAdsShowOrderByDataSourceCount(qint64 count) const;
  void setShowOrderProvider(std::function<qint64(qint64 count)> provider) { m_showOrderProvider = std::move(provider); }
  // The ad row: an ad list cell of `cellType`, filled from the current ad, which is bound
  // to it at its first show.
  ui::TableViewCell* buildNativeAdsCellWithContentView(ui::TableView* table, const ui::IndexPath& indexPath,
                                                      qint64 cellType);
  // Reports the first show into `view` (or the view it was bound to).
  void bindNativeWithContainerView(ui::View* view);
  // Unbinds the ad from `view` (or from the view it was bound to); on the default placement
  // it then reloads.
  void unBindAdsShowView(ui::View* view);
  // Reports the first click, then opens `url` (or the content's "landingURL") outside the
  // app when it is a web address.
  void reportAdsClickWithUrl(const QString& url);

  qint64 currentPlacement() const { return ZQNativeAdPlacements::shared().currentPlacement(); }
  // The current placement's record, or null (always so before the set-up).
  ZQNativeAd* currentRecord() { return ZQNativeAdPlacements::shared().currentRecord(); }
  static qint64 defaultPlacement() { return ZQNativeAdPlacements::defaultPlacement(); }
  static double adFreePeriod() { return ZQNativeAdPlacements::adFreePeriod(); }
  // Back to a new process's state (tests).
  void resetForTesting();

  // "register:<placement>", "reload:<placement>", "unbind:<view or nil>", "build:s.r",
  // "click:<url or nil>".
  const QStringList& recordedCalls() const { return m_calls; }
  void clearRecordedCalls() { m_calls.clear(); }

 private:
  ZQNativeAdsManager() = default;

  std::function<qint64(qint64)> m_showOrderProvider;
  QStringList m_calls;
};

}  // namespace zq
