#include "ads/ZQAdsManager.h"

namespace zq {

// The banner-ad configuration and adapters belong to the banner-ad work; until it lands
// there is nothing to read or register.
void ZQAdsManager::getAdsConfig() {}

void registerAdSdkAdapters() {}

}  // namespace zq
