#include "data/ZQDBManager.h"

#include "data/ZQDBOperation.h"
#include "platform/foundation/Paths.h"

namespace zq {

ZQDBManager& ZQDBManager::shareDBManager() {
  // Never released: its queues may be in use until the process ends.
  static ZQDBManager* manager = new ZQDBManager;
  return *manager;
}

ZQDBManager::ZQDBManager() {
  Paths::onRootChanged([this] { reset(); });
}

ZQDBOperation& ZQDBManager::dbOperation() {
  std::lock_guard lock(m_mutex);
  if (!m_dbOperation) m_dbOperation = std::make_shared<ZQDBOperation>();
  return *m_dbOperation;
}

void ZQDBManager::reset() {
  std::shared_ptr<ZQDBOperation> old;
  {
    std::lock_guard lock(m_mutex);
    old.swap(m_dbOperation);
  }
}

}  // namespace zq
