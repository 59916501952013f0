#pragma once
// The listener-group model of the discovery tab: the user's groups by recent activity,
// the recommended groups, and the quick groups the tab shows (the first two of the user's
// groups, then recommended ones not among them, five at most). Each list is kept for a
// day in "listener_groups_cache_table"; requests fall back to the stored lists when they
// fail. `hideRead` is kept for the discovery tab only. Every block is optional.
#include "API/ZQError.h"
#include "models/ZQBaseModel.h"
#include "screen/ui/ZQBaseVCModel.h"

#include <QMap>
#include <functional>

namespace zq {

class ZQListenerGroupDetail;

// Posted by a group's page after a join or quit: "JoinGroup" (bool), "GroupDetail".
inline constexpr const char* kZQLGJoinGroupNotification = "ZQLGJoinGroupNotification";

class ZQDiscoveryVCModel : public ZQBaseVCModel {
 public:
  using ListSuccess = std::function<void(const ZQList<ZQListenerGroupDetail>& list, ZQDiscoveryVCModel* model)>;
  using Failure = std::function<void(const ZQErrorPtr& error, ZQDiscoveryVCModel* model)>;

  // The group types of the batch items and of the records.
  enum GroupType { kRecommendType = 0, kHotType = 1, kMyGroupsType = 2 };

  explicit ZQDiscoveryVCModel(QObject* parent = nullptr);

  const ZQList<ZQListenerGroupDetail>& quickGroups() const { return m_quickGroups; }
  void setQuickGroups(const ZQList<ZQListenerGroupDetail>& groups) { m_quickGroups = groups; }
  const ZQOptionalList<ZQListenerGroupDetail>& recommendGroups() const { return m_recommendGroups; }
  void setRecommendGroups(const ZQOptionalList<ZQListenerGroupDetail>& groups) { m_recommendGroups = groups; }
  const ZQOptionalList<ZQListenerGroupDetail>& myGroupsByActive() const { return m_myGroupsByActive; }
  void setMyGroupsByActive(const ZQOptionalList<ZQListenerGroupDetail>& groups) { m_myGroupsByActive = groups; }
  bool hideRead() const { return m_hideRead; }
  void setHideRead(bool hide) { m_hideRead = hide; }
  // The batch in flight: operation text → group type.
  const QMap<QString, int>& paraseJsonDict() const { return m_paraseJsonDict; }

  // A stored quick list of exactly four fresh groups answers at once (unless
  // `ignoreCache`); otherwise loadAllGroupDataWithSuccessListBlock.
  void loadQuickGroupsWithSuccessListBlock(ListSuccess success, Failure failure, bool ignoreCache);
  // The recommended and the user's groups from fresh records, else from the server (one
  // request for what is missing, or one batch of the user's, hot and recommended groups),
  // then the quick groups. Success gets no list.
  void loadAllGroupDataWithSuccessListBlock(ListSuccess success, Failure failure);
  // The user's groups by activity alone, then the quick groups; on failure the stored list.
  void loadMyGroupsByActiveDataWithSuccessListBlock(ListSuccess success, Failure failure);

  // After a join or quit elsewhere (no request): the group moves to the front of, or
  // leaves, the user's list; the quick groups and the user's record follow, and the
  // "my listener groups" record is expired.
  void joinGroupWithGroupDetail(const std::shared_ptr<ZQListenerGroupDetail>& group);
  void quitGroupWithGroupDetail(const std::shared_ptr<ZQListenerGroupDetail>& group);

  // On a login change: deletes the records that belong to the user who was logged in (the
  // "my listener groups" list, the groups by activity and the quick groups) and drops that
  // user's groups from the quick groups.
  void cleanMyGroupsCache();
  // Expires the "my listener groups" record (kept, never fresh again).
  void cleanMyGroupCache();
  void cleanMyGroupsByActiveCache();
  void cleanCacheTable();

  // The pure merge behind the quick groups: up to two of `mine`, then recommended groups
  // whose ids are not among those two, five in all.
  static ZQList<ZQListenerGroupDetail> quickGroupsFrom(const ZQOptionalList<ZQListenerGroupDetail>& mine,
                                                       const ZQOptionalList<ZQListenerGroupDetail>& recommended);

 private:
  void runBatch(ListSuccess success, Failure failure);
  void createQuickGroups();

  ZQList<ZQListenerGroupDetail> m_quickGroups;
  ZQOptionalList<ZQListenerGroupDetail> m_recommendGroups;
  ZQOptionalList<ZQListenerGroupDetail> m_myGroupsByActive;
  QMap<QString, int> m_paraseJsonDict;
  bool m_hideRead = false;
};

}  // namespace zq
