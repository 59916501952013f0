#pragma once
// The native-ads manager (one per process): the placement whose ad the next loads and
// binds use, the reload of that placement's ad with a callback for its arrival, and the
// unbinding of the ad from the view that shows it. This is the part the paging screens
// use; the ad cells and the ad networks' loading come with the ads runtime. Each call is
// recorded in order, so what a screen asked of it can be read back.
#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>

namespace zq::ui {
class View;
class TableView;
class TableViewCell;
struct IndexPath;
}

namespace zq {

class ZQNativeAdsManager {
 public:
  static ZQNativeAdsManager& shareNativeAdsManager();

  // Makes `placement` the current one; the next loads and binds use it.
  void registerWillShowNativeAdWithPlacement(qint64 placement);
  // Keeps `callback` and reloads the current placement's ad; the callback runs when the
  // ad has arrived (nativeAdDidArrive).
  void reLoadNativeAdsWithCallBackBlock(std::function<void()> callback);
  // Unbinds the current placement's ad from `view`, or with null from the view it is
  // bound to, if any.
  void unBindAdsShowView(ui::View* view);

  qint64 currentPlacement() const { return m_placement; }
  ui::View* boundView() const { return m_boundView; }
  void bindAdsShowView(ui::View* view) { m_boundView = view; }
  // The current placement's ad has arrived: the kept callback runs.
  void nativeAdDidArrive();

  // Where a list of `count` rows shows its ad row: −1 (no ad) until the ads runtime comes;
  // a test may supply the answer.
  qint64 nativeAdsShowOrderByDataSourceCount(qint64 count) const;
  void setShowOrderProvider(std::function<qint64(qint64 count)> provider) { m_showOrderProvider = std::move(provider); }
  // The ad row of `table` at `indexPath`: a plain cell holding the bound ad view, if any.
  ui::TableViewCell* buildNativeAdsCellWithContentView(ui::TableView* table, const ui::IndexPath& indexPath,
                                                      qint64 cellType);
  // A click on the shown ad, reported with the landing address when there is one
  // (recorded as "click:<url or nil>").
  void reportAdsClickWithUrl(const QString& url);

  // "register:<placement>", "reload:<placement>", "unbind:<view or nil>" (an unbinding names no placement).
  const QStringList& recordedCalls() const { return m_calls; }
  void clearRecordedCalls() { m_calls.clear(); }

 private:
  ZQNativeAdsManager() = default;
  qint64 m_placement = 0;
  std::function<void()> m_callback;
  std::function<qint64(qint64)> m_showOrderProvider;
  QPointer<ui::View> m_boundView;
  QStringList m_calls;
};

}  // namespace zq
