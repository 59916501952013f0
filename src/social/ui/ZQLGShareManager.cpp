/*
 * Keeps one shared manager, made on first use; a new response replaces the one before.
 */
#include "social/ui/ZQLGShareManager.h"

namespace zq {

ZQLGShareManager& ZQLGShareManager::shareManager() {
  static ZQLGShareManager manager;
  return manager;
}

void ZQLGShareManager::handleShareToSinaWithResponse(const WeiboResponse& response) { m_lastResponse = response; }

}  // namespace zq
