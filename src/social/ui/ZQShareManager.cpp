/*
 * Hands out one manager, built on first use. Sharing a collection puts its detail in the same slot
 * as the other shared records, replacing the one before.
 */
#include "social/ui/ZQShareManager.h"

#include "models/ZQListenCollectionDetail.h"

namespace zq {

void ZQShareManager::registerShareSDK() {}

bool ZQShareManager::handleResp(const ZQPlatformResponse&) { return false; }

ZQShareManager& ZQShareManager::defaultShareManeger() {
  static ZQShareManager manager;
  return manager;
}

void ZQShareManager::shareWithListenerCollectionDetail(const std::shared_ptr<ZQListenCollectionDetail>& detail) {
  m_sharedContent = detail;
}

}  // namespace zq
