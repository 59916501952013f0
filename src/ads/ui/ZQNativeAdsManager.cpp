#include "ads/ui/ZQNativeAdsManager.h"

#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

namespace zq {

ZQNativeAdsManager& ZQNativeAdsManager::shareNativeAdsManager() {
  // Never destroyed: screens may call it while the process winds down.
  static auto* manager = new ZQNativeAdsManager;
  return *manager;
}

void ZQNativeAdsManager::registerWillShowNativeAdWithPlacement(qint64 placement) {
  m_placement = placement;
  m_calls << QStringLiteral("register:%1").arg(placement);
}

void ZQNativeAdsManager::reLoadNativeAdsWithCallBackBlock(std::function<void()> callback) {
  m_callback = std::move(callback);
  m_calls << QStringLiteral("reload:%1").arg(m_placement);
}

void ZQNativeAdsManager::unBindAdsShowView(ui::View* view) {
  m_calls << QStringLiteral("unbind:%1").arg(view ? view->metaObject()->className() : "nil");
  if (!view || view == m_boundView) m_boundView = nullptr;
}

void ZQNativeAdsManager::nativeAdDidArrive() {
  if (m_callback) m_callback();
}

qint64 ZQNativeAdsManager::nativeAdsShowOrderByDataSourceCount(qint64 count) const {
  return m_showOrderProvider ? m_showOrderProvider(count) : -1;
}

ui::TableViewCell* ZQNativeAdsManager::buildNativeAdsCellWithContentView(ui::TableView* table,
                                                                       const ui::IndexPath& indexPath, qint64 cellType) {
  const QString reuseId = QStringLiteral("NativeAdsCell%1").arg(cellType);
  ui::TableViewCell* cell = table ? table->dequeueReusableCell(reuseId) : nullptr;
  if (!cell) cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, reuseId);
  m_calls << QStringLiteral("build:%1.%2").arg(indexPath.section).arg(indexPath.row);
  if (m_boundView && m_boundView->superview() != cell->contentView()) cell->contentView()->addSubview(m_boundView);
  return cell;
}

void ZQNativeAdsManager::reportAdsClickWithUrl(const QString& url) {
  m_calls << QStringLiteral("click:%1").arg(url.isEmpty() ? QStringLiteral("nil") : url);
}

}  // namespace zq
