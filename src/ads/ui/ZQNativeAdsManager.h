#pragma once
// Native ads: one record per ad placement, the ad of the placement the next list shows
// loaded (and kept for reuse while it is fresh, unshown and unclicked), the ad row built
// with the ad list cell, the first show and the first click of each loaded ad reported to
// the network and to analytics, and the ad's landing page opened on a click. Loads only
// for listeners who are not VIP members, on Wi-Fi, after the ad-free period.
//
// The row position handed to every list is -1 and the set-up (configInmobi) is not run at
// launch, so no list shows an ad row; the lists still make every call and the manager
// answers them, a missing record included. Each call a screen makes is recorded in order.
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <map>
#include <memory>

#include "platform/outside/AdNetworks.h"

namespace zq::ui {
class View;
class TableView;
class TableViewCell;
struct IndexPath;
}  // namespace zq::ui

namespace zq {

// The record of one placement.
struct ZQNativeAd {
  explicit ZQNativeAd(qint64 placement) : siteId(placement) {}
  // Content, bound view, flags and arrival dropped; the network object let go.
  void clearNativeAd();

  qint64 siteId = 0;
  std::shared_ptr<NativeAd> imNative;
  QVariantMap adDatasource;
  QPointer<ui::View> bindView;
  bool isReportShow = false;
  bool isReportClick = false;
  bool isRequestSucess = false;
  double beginEffectiveTime = 0;  // seconds since 1970
};

class ZQNativeAdsManager : public NativeAdDelegate {
 public:
  static constexpr double kReuseSeconds = 2400;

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

  qint64 currentPlacement() const { return m_curPlacementId; }
  // The current placement's record, or null (always so before the set-up).
  ZQNativeAd* currentRecord();
  static qint64 defaultPlacement();
  static double adFreePeriod();
  // Back to a new process's state (tests).
  void resetForTesting();

  // "register:<placement>", "reload:<placement>", "unbind:<view or nil>", "build:s.r",
  // "click:<url or nil>".
  const QStringList& recordedCalls() const { return m_calls; }
  void clearRecordedCalls() { m_calls.clear(); }

 private:
  ZQNativeAdsManager() = default;
  void reLoadNativeAds();
  void loadNativeAds();
  bool isShowAd() const;
  void registerNativeAdDic();
  void reportShow(ZQNativeAd* record, ui::View* view);

  void nativeAdDidFinishLoading(NativeAd* ad) override;
  void nativeAdDidFail(NativeAd* ad, const QString& error) override;

  qint64 m_curPlacementId = 0;
  std::map<qint64, ZQNativeAd> m_nativeAdDic;
  std::function<void()> m_adSuccessBlock;
  // The network object of a load for a placement without a record (nothing else holds it).
  std::shared_ptr<NativeAd> m_unrecordedLoad;
  std::function<qint64(qint64)> m_showOrderProvider;
  QStringList m_calls;
};

}  // namespace zq
