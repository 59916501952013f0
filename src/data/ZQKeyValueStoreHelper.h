#pragma once
// The process-wide table store: a key-value store on the database file in which other
// parts keep their own named cache tables (screen caches, strategies, home and radio
// pages...), and the validity rule those caches share.
#include <QString>
#include <memory>
#include <mutex>
#include <optional>

namespace zq {

class ZQKeyValueStore;
struct ZQKeyValueItem;

class ZQKeyValueStoreHelper {
 public:
  // Created on first use; opens the store and creates no table.
  static ZQKeyValueStoreHelper& shareKeyValueStoreHelper();
  // The store of the current root's database file (reopened after the root changes).
  static std::shared_ptr<ZQKeyValueStore> store();

  // Whether a cached item may be shown: YES when it is fresh (present, younger than
  // `cacheTime` seconds and not expired); otherwise YES only while there is no network,
  // so that without one whatever is cached (even nothing) is shown.
  bool checkCacheValid(const std::optional<ZQKeyValueItem>& item, double cacheTime) const;

 private:
  ZQKeyValueStoreHelper();
  std::shared_ptr<ZQKeyValueStore> storeLocked();

  std::mutex m_mutex;
  std::shared_ptr<ZQKeyValueStore> m_store;
};

}  // namespace zq
