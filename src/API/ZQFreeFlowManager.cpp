#include "API/ZQFreeFlowManager.h"

namespace zq {

ZQFreeFlowManager& ZQFreeFlowManager::shareManager() {
  static ZQFreeFlowManager* manager = new ZQFreeFlowManager();
  return *manager;
}

}  // namespace zq
