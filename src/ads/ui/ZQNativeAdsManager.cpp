#include "ads/ui/ZQNativeAdsManager.h"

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

}  // namespace zq
