#pragma once
// Screen caches in the shared table store: the listener-dynamics feed (one row per user id)
// and listener-group details (one row per group), and the clearing and expiring of these
// and of the cache tables other screens keep for themselves. Class-level operations only.
#include "models/ZQBaseModel.h"

#include <QString>
#include <memory>

namespace zq {

class ZQDynamic;
class ZQListenerGroupDetail;
class ZQRecommend;

class ZQCacheHelper {
 public:
  ZQCacheHelper() = delete;

  static constexpr const char* kDynamicTable = "listenBar_dynamic_table";
  static constexpr const char* kGroupDetailTable = "listener_group_detail_table";
  static constexpr const char* kBookCityRankingTable = "bookCity_ranking_table";
  static constexpr const char* kBookCityRecommendTable = "bookCity_recommend_table";
  static constexpr const char* kListenerGroupsTable = "listener_groups_cache_table";
  static constexpr const char* kRadioTable = "ytk_table_radio";
  static constexpr const char* kListenFolderTable = "ytk_table_folder";
  // The user default holding the date of the last write of any user's dynamics.
  static constexpr const char* kDynamicCacheDateKey = "dynamic_cache";
  // Seconds a stored dynamics list counts as fresh for a checked read.
  static constexpr double kDynamicLifetime = 7200;

  // ---- Listener dynamics ----
  static void createListenBarDynamicTable();
  // Replaces the user's row with the list (in order); the row's own time is now.
  static void cacheDynamics(const ZQList<ZQDynamic>& dynamics, qint64 userId);
  // The stored list of the user id; nothing when the user has no row. With `checkDate`,
  // also nothing when that row was written 7200 seconds ago or more, or was expired.
  static ZQOptionalList<ZQDynamic> getDynamicsWithUserId(qint64 userId, bool checkDate);
  static void deleteDynamicsWithUserId(qint64 userId);
  // Drops one dynamic (by id) from the user's stored list; the list's stamp is renewed.
  static void deleteSingleDynamicWithUserId(qint64 userId, qint64 dynamicId);

  // ---- Listener-group detail ----
  static void createListenerGroupDetailTable();
  // Replaces the group's row; nothing without a detail.
  static void cacheListenerGroupDetail(const ZQListenerGroupDetail* detail);
  static void deleteListenerGroupDetailWithGroupId(qint64 groupId);
  // The stored group while its entry is younger than a day; nothing otherwise.
  static std::shared_ptr<ZQListenerGroupDetail> getListenerGroupDetailWithGroupID(qint64 groupId);
  // "listener_group_detail_id<id>_key".
  static QString listenerGroupDetailKey(qint64 groupId);

  // ---- Listener-group lists ----
  // The records of "listener_groups_cache_table": lists of group dictionaries in the form
  // convertToDictWithGroupDetail gives, fresh for a day.
  static constexpr const char* kRecommendGroupsKey = "recommend_listener_group_cache_key";
  static constexpr const char* kHotGroupsKey = "hot_listener_group_cache_key";
  static constexpr const char* kMyGroupsByActiveKey = "my_listener_groups_sort_by_active_cache_key";
  static constexpr const char* kQuickGroupsKey = "quick_listener_groups_cache_key";
  static constexpr const char* kMyGroupsKey = "my_listener_groups_cache_key";
  static constexpr double kListenerGroupsLifetime = 86400;
  static void createListenerGroupsTable();
  // The record's groups, in stored order, skipping entries that give no group (a value
  // that is not a list gives none). Unless `ignoreExpire`, a record that is not fresh by
  // the store's rule (ZQKeyValueStoreHelper::checkCacheValid) gives nothing; a missing
  // record read past that rule (ignored, or offline) gives an empty list.
  static ZQOptionalList<ZQListenerGroupDetail> getListenerGroups(const QString& recordId, bool ignoreExpire);
  // Deletes the record, then stores the list under it (so its time is now).
  static void cacheListenerGroups(const ZQList<ZQListenerGroupDetail>& groups, const QString& recordId);
  static void deleteListenerGroups(const QString& recordId);
  // Keeps the record but makes it never fresh again.
  static void expireListenerGroups(const QString& recordId);

  // ---- Book-city recommendations ----
  // Empties the table, then stores each record's stored form under its position × 10.
  static void cacheBookCityRecommendData(const ZQList<ZQRecommend>& recommends);
  // Every stored record back, in table order; empty for an empty table.
  static ZQList<ZQRecommend> getBookCityRecommendData();
  // True when the table's first row exists and was written on the current (UTC) day.
  static bool validAvailableRecommendDataCache();

  // ---- Clearing (rows deleted) and expiring (values kept, never fresh again) ----
  static void cleanBookCityRankingData();
  static void cleanBookCityRecommendData();
  static void cleanBookCityRankingDataCache();
  static void cleanBookCityRecommendDataCache();
  static void cleanListenerGroupCache();
  static void cleanAnnouncerRadioCache();
  static void cleanHotListenFolderCache();
};

}  // namespace zq
