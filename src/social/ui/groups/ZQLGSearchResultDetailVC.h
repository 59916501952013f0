#pragma once
// One member's page inside a group, opened from the members page and the member search:
// the bar titled "搜索成员", the member's row and, below it, the member's posts in the
// group. With `autoPush` the back button returns straight to the group screen (the first
// one on the navigation stack, so a search page above it closes too); without, one screen.
#include "app/ui/ZQBaseVC.h"

#include <QPointer>
#include <memory>

namespace zq {

class ZQLGMemberListCell;
class ZQListenerGroupDetail;
class ZQListenerGroupMember;

class ZQLGSearchResultDetailVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQLGSearchResultDetailVC(QObject* parent = nullptr);

  const std::shared_ptr<ZQListenerGroupMember>& member() const { return m_member; }
  void setMember(const std::shared_ptr<ZQListenerGroupMember>& member) { m_member = member; }
  const std::shared_ptr<ZQListenerGroupDetail>& curGroup() const { return m_curGroup; }
  void setCurGroup(const std::shared_ptr<ZQListenerGroupDetail>& group) { m_curGroup = group; }
  bool isAutoPush() const { return m_autoPush; }
  void setAutoPush(bool autoPush) { m_autoPush = autoPush; }

  void viewDidLoad() override;
  void onBackBarButtonItem();
  // The member's row (after the view has loaded).
  ZQLGMemberListCell* memberCell() const { return m_memberCell; }

 private:
  std::shared_ptr<ZQListenerGroupMember> m_member;
  std::shared_ptr<ZQListenerGroupDetail> m_curGroup;
  bool m_autoPush = false;
  QPointer<ZQLGMemberListCell> m_memberCell;
};

}  // namespace zq
