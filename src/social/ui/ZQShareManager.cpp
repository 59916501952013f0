#include "social/ui/ZQShareManager.h"

namespace zq {

void ZQShareManager::registerShareSDK() {}

bool ZQShareManager::handleResp(const ZQPlatformResponse&) { return false; }

ZQShareManager& ZQShareManager::defaultShareManeger() {
  static ZQShareManager manager;
  return manager;
}

}  // namespace zq
