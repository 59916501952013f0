#pragma once
// The listener-group model of the discovery tab: the user's joined groups by activity and
// the recommended groups, merged into at most five quick groups (two joined first, then
// recommended ones not among them). `hideRead` is kept for the discovery tab only.
#include "API/ZQError.h"
#include "models/ZQBaseModel.h"

#include <QObject>
#include <functional>

namespace zq {

class ZQListenerGroupDetail;

// Posted by a group's page after a join or quit: "JoinGroup" (bool), "GroupDetail".
inline constexpr const char* kZQLGJoinGroupNotification = "ZQLGJoinGroupNotification";

class ZQDiscoveryVCModel : public QObject {
  Q_OBJECT
 public:
  using ListSuccess = std::function<void(const ZQList<ZQListenerGroupDetail>& list, ZQDiscoveryVCModel* model)>;
  using Failure = std::function<void(const ZQErrorPtr& error, ZQDiscoveryVCModel* model)>;

  explicit ZQDiscoveryVCModel(QObject* parent = nullptr);

  const ZQList<ZQListenerGroupDetail>& quickGroups() const { return m_quickGroups; }
  const ZQOptionalList<ZQListenerGroupDetail>& recommendGroups() const { return m_recommendGroups; }
  const ZQList<ZQListenerGroupDetail>& myGroupsByActive() const { return m_myGroupsByActive; }
  bool hideRead() const { return m_hideRead; }
  void setHideRead(bool hide) { m_hideRead = hide; }

  // Joined, recommended and hot groups in one gateway request; success gets an empty list.
  void loadQuickGroupsWithSuccessListBlock(ListSuccess success, Failure failure, bool ignoreCache);
  // The joined groups by activity only.
  void loadMyGroupsByActiveDataWithSuccessListBlock(ListSuccess success, Failure failure);
  void cleanMyGroupsCache();
  void joinGroupWithGroupDetail(const std::shared_ptr<ZQListenerGroupDetail>& group);
  void quitGroupWithGroupDetail(const std::shared_ptr<ZQListenerGroupDetail>& group);

  // Test and start-up hook: the lists as a load would leave them.
  void setGroups(ZQList<ZQListenerGroupDetail> mine, ZQOptionalList<ZQListenerGroupDetail> recommended);

 private:
  void rebuildQuickGroups();

  ZQList<ZQListenerGroupDetail> m_quickGroups;
  ZQOptionalList<ZQListenerGroupDetail> m_recommendGroups;
  ZQList<ZQListenerGroupDetail> m_myGroupsByActive;
  bool m_hideRead = false;
};

}  // namespace zq
