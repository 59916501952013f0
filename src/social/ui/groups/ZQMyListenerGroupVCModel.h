#pragma once
// The data of the "my listener groups" list: the groups the logged-in user has joined, in
// pages of ten, the first page kept for a day in the record "my_listener_groups_cache_key"
// of "listener_groups_cache_table" (not keyed by user: it is deleted on login changes).
// A failed first page falls back to the stored list of any age. Every block is optional.
#include "API/ZQError.h"
#include "models/ZQBaseModel.h"
#include "screen/ui/ZQBaseVCModel.h"

#include <functional>

namespace zq {

class ZQListenerGroupDetail;

class ZQMyListenerGroupVCModel : public ZQBaseVCModel {
 public:
  using ListSuccess = std::function<void(const ZQList<ZQListenerGroupDetail>& list, ZQMyListenerGroupVCModel* model)>;
  using Failure = std::function<void(const ZQErrorPtr& error, ZQMyListenerGroupVCModel* model)>;
  static constexpr qint64 kPageSize = 10;

  explicit ZQMyListenerGroupVCModel(QObject* parent = nullptr);

  const ZQList<ZQListenerGroupDetail>& myGroups() const { return m_myGroups; }
  void setMyGroups(const ZQList<ZQListenerGroupDetail>& groups) { m_myGroups = groups; }

  // A fresh stored list answers at once (unless `ignoreCache`); else the first page.
  void loadDataWithSuccessListBlock(ListSuccess success, Failure failure, bool ignoreCache);
  // The page after the last group held, appended (no de-duplication, nothing stored).
  void loadMoreDataWithSuccessListBlock(ListSuccess success, Failure failure);
  void requestDataFromRemoteWithReferId(qint64 referId, qint64 size, const QString& opType, ListSuccess success,
                                        Failure failure);

  // Stores `myGroups` when it holds any.
  void cacheData() const;
  // Nothing when the record is not fresh (unless `ignoreExpire`); offline every record is
  // fresh and a missing one reads as empty.
  ZQOptionalList<ZQListenerGroupDetail> getCacheDataIgnoreExpire(bool ignoreExpire) const;
  void cleanCache() const;
  void createCacheTable() const;

 private:
  ZQList<ZQListenerGroupDetail> m_myGroups;
};

}  // namespace zq
