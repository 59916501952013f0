#pragma once
// One member's page inside a group, opened from the members page and the member search:
// the bar titled "搜索成员", the member's row (follow, the personal centre, and for the
// officers a menu of member actions), a header "<name>的帖子" and the member's posts in the
// group, ten a page. The posts open their detail, like, share, open the attached book or
// programme, play a recording through the group screen and follow topics. With `autoPush`
// the back button returns straight to the group screen (the first one on the navigation
// stack, so a search page above it closes too); without, one screen.
//
// Every first page (on opening, a retry, a like or deletion notice) starts a new generation
// of the posts: a reply to a request sent before the newest first page changes nothing.
#include "models/ZQBaseModel.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ui/announcers/ZQAnnouncerListCell.h"
#include "social/ui/groups/ZQLGMemberListCell.h"
#include "social/ui/groups/ZQLGMenuView.h"
#include "social/ui/groups/ZQLGPostRows.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <memory>

namespace zq {

struct Notification;
class ZQErrorView;
class ZQLGActionCell;
class ZQLGDynamicFrame;
class ZQLGMemberListCell;
class ZQListenerGroupDetail;
class ZQListenerGroupDynamic;
class ZQListenerGroupMember;
class ZQLoadingWaitingView;

// Posted after a member's office changed or a member was removed on the member's page
// (a removal carries {"delete": 1}); the group screen and its members page reload.
inline constexpr const char* kLGMemberStatusChangeNotice = "LGMemberStatusChangeNotice";

class ZQLGSearchResultDetailVC : public ZQBaseVC,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public ZQLGPostRows,
                                 public ZQAnnouncerListCellDelegate,
                                 public ZQLGMenuViewDelegate {
  Q_OBJECT
 public:
  enum : quint64 { kViewContent = 0, kViewError = 1, kViewLoading = 2, kViewEmpty = 3 };
  static constexpr int kPageSize = 10;

  explicit ZQLGSearchResultDetailVC(QObject* parent = nullptr);
  ~ZQLGSearchResultDetailVC() override;

  const std::shared_ptr<ZQListenerGroupMember>& member() const { return m_member; }
  void setMember(const std::shared_ptr<ZQListenerGroupMember>& member) { m_member = member; }
  const std::shared_ptr<ZQListenerGroupDetail>& curGroup() const { return m_curGroup; }
  void setCurGroup(const std::shared_ptr<ZQListenerGroupDetail>& group) { m_curGroup = group; }
  bool isAutoPush() const { return m_autoPush; }
  void setAutoPush(bool autoPush) { m_autoPush = autoPush; }

  ui::TableView* tableView() const { return m_tableView; }
  ZQErrorView* errorView() const { return m_errorView; }
  ZQLoadingWaitingView* waitingView() const { return m_waitingView; }
  ZQErrorView* emptyView() const { return m_emptyView; }
  quint64 viewType() const { return m_viewType; }
  // Reloads the table.
  void setViewType(quint64 viewType);
  const ZQList<ZQLGDynamicFrame>& topicData() const { return m_topicData; }
  // The member's row (once the table has made it).
  ZQLGMemberListCell* memberCell() const { return m_memberCell; }
  // The officers' menu while it shows.
  ZQLGMenuView* menuView() const { return m_menuView; }

  void loadData();
  void loadMoreData();
  void onBackBarButtonItem();
  bool checkLogin();

  // ---- the member row's officer actions ----
  void handleSelectMemberWithIndexPath(const ui::IndexPath& path);
  void showMenuViewAtIndexPath(const ui::IndexPath& path, const QStringList& items);
  void showMemeberDetailWithMember(const std::shared_ptr<ZQListenerGroupMember>& member);
  // NO appoints, YES dismisses.
  void setupVicePresidentWithMember(const std::shared_ptr<ZQListenerGroupMember>& member, bool isCancel);
  void removeFromGroupWithMember(const std::shared_ptr<ZQListenerGroupMember>& member);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  int numberOfRowsInSection(ui::TableView*, int) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

  void didTapFollowImageWithCell(const std::shared_ptr<ZQAnnouncer>& record, ZQAnnouncerListCell* cell) override;
  void didTapAnnouncerAvatarWithCell(ZQAnnouncerListCell* cell) override;

 protected:
  ui::ViewController* postRowsScreen() override { return this; }
  std::shared_ptr<ZQListenerGroupDetail> postRowsGroup() const override { return m_curGroup; }

 private:
  void setupStatusViews();
  void handlePersonCenterFollowStateChange(const Notification& notification);
  void sendMemberChange(const std::shared_ptr<ZQListenerGroupMember>& member, int opType,
                        std::function<void()> accepted);
  qint64 groupId() const;
  // The member's posts: "type" 100 with the group, the member and the page size.
  QVariantMap postsParams(qint64 contentType, qint64 referId, const QString& opType) const;

  std::shared_ptr<ZQListenerGroupMember> m_member;
  std::shared_ptr<ZQListenerGroupDetail> m_curGroup;
  bool m_autoPush = false;
  quint64 m_viewType = kViewContent;
  ZQList<ZQLGDynamicFrame> m_topicData;
  quint64 m_generation = 0;
  QPointer<ui::TableView> m_tableView;
  QPointer<ZQErrorView> m_errorView;
  QPointer<ZQLoadingWaitingView> m_waitingView;
  QPointer<ZQErrorView> m_emptyView;
  QPointer<ZQLGMemberListCell> m_memberCell;
  QPointer<ZQLGMenuView> m_menuView;
};

}  // namespace zq
