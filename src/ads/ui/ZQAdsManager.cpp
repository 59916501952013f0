/*
 * Keeps a map from network key to adapter factory and forwards configuration and choice to
 * ZQBannerAdChoice. registerAdSdkAdapters fills the map; a screen then calls adSDKWithFrame, which
 * asks whether a banner may show, draws a key and runs the matching factory. Factories must be
 * registered before that, or the drawn key finds nothing.
 */
#include "ads/ui/ZQAdsManager.h"

#include "ads/ui/ZQAdsSDK.h"

namespace zq {

ZQAdsManager& ZQAdsManager::shareAdsManager() {
  // Allocated once and never deleted, so the reference stays valid through static destruction at
  // exit.
  static ZQAdsManager* manager = new ZQAdsManager;
  return *manager;
}

void ZQAdsManager::registSDKWithKey(const QString& key, AdapterFactory factory) {
  m_sdkClassMap[key] = std::move(factory);
}

double ZQAdsManager::adFreePeriod() { return ZQBannerAdChoice::shared().adFreePeriod(); }
int ZQAdsManager::cellularSwitch() { return ZQBannerAdChoice::shared().cellularSwitch(); }

void ZQAdsManager::resetForTesting() { ZQBannerAdChoice::shared().reset(); }

void ZQAdsManager::getAdsConfig() { ZQBannerAdChoice::shared().readConfig(); }

std::optional<QJsonValue> ZQAdsManager::getCurVersionBannerAdsConfigWithParam(const QJsonValue& list) {
  return ZQBannerAdChoice::configOfRunningVersion(list);
}

bool ZQAdsManager::couldShowAd() { return ZQBannerAdChoice::shared().mayShow(); }

std::optional<QString> ZQAdsManager::getSDKRandomWeightKey() const { return ZQBannerAdChoice::shared().drawNetwork(); }

ZQAdsSDK* ZQAdsManager::adSDKWithFrame(const QRectF& frame, ui::ViewController* screen) {
  if (!couldShowAd()) return nullptr;
  const std::optional<QString> key = getSDKRandomWeightKey();
  if (!key) return nullptr;
  const auto found = m_sdkClassMap.find(*key);
  // A drawn key may have no adapter registered, and a std::function may be empty; calling an empty
  // one throws, so both cases give null.
  if (found == m_sdkClassMap.end() || !found->second) return nullptr;
  ZQAdsSDK* adapter = found->second(frame, screen);
  if (adapter) adapter->setManager(this);
  return adapter;
}

void registerAdSdkAdapters() {
  ZQAdsManager& manager = ZQAdsManager::shareAdsManager();
  manager.registSDKWithKey(ZQAdsBaidu::SDKKey(),
                           [](const QRectF& frame, ui::ViewController* screen) { return new ZQAdsBaidu(frame, screen); });
  manager.registSDKWithKey(ZQAdsInmobi::SDKKey(),
                           [](const QRectF& frame, ui::ViewController* screen) { return new ZQAdsInmobi(frame, screen); });
  ZQAdsInmobi::confifInMobi();
}

}  // namespace zq
