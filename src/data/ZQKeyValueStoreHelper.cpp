/*
 * Keeps one lazily opened store and hands out shared pointers to it. A root change drops only the
 * helper's own pointer: callers still holding the old store can finish with it, and the next
 * store() call opens the file of the new root. The mutex covers the pointer, not the work done on
 * the store.
 */
#include "data/ZQKeyValueStoreHelper.h"

#include "data/ZQDBOperation.h"
#include "data/ZQKeyValueStore.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Paths.h"
#include "platform/net/NetworkInfo.h"

namespace zq {

ZQKeyValueStoreHelper& ZQKeyValueStoreHelper::shareKeyValueStoreHelper() {
  // Never released: its store may be in use until the process ends.
  static ZQKeyValueStoreHelper* helper = new ZQKeyValueStoreHelper;
  return *helper;
}

ZQKeyValueStoreHelper::ZQKeyValueStoreHelper() {
  Paths::onRootChanged([this] {
    // Declared before the lock and so destroyed after it: if this was the last reference, the old
    // store is torn down with the mutex already released.
    std::shared_ptr<ZQKeyValueStore> old;
    std::lock_guard lock(m_mutex);
    old.swap(m_store);
  });
}

std::shared_ptr<ZQKeyValueStore> ZQKeyValueStoreHelper::store() {
  auto& helper = shareKeyValueStoreHelper();
  std::lock_guard lock(helper.m_mutex);
  return helper.storeLocked();
}

// The caller must hold m_mutex, since the test and the assignment have to be one step.
std::shared_ptr<ZQKeyValueStore> ZQKeyValueStoreHelper::storeLocked() {
  if (!m_store) m_store = std::make_shared<ZQKeyValueStore>(ZQDBOperation::defaultDBFilePath());
  return m_store;
}

bool ZQKeyValueStoreHelper::checkCacheValid(const std::optional<ZQKeyValueItem>& item, double cacheTime) const {
  // A created time of 0 is never fresh, however long cacheTime is.
  if (item && item->createdSeconds != 0) {
    const double age = Clock::current()->nowSeconds() - item->createdSeconds;
    // With a cacheTime of 60, an age of 59.9 is fresh and 60 is not.
    if (age < cacheTime) return true;
  }
  return NetworkInfo::shared().status() == NetworkInfo::NotReachable;
}

}  // namespace zq
