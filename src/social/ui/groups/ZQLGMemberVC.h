#pragma once
// The members page of a group's main screen: the group's information (name, creation
// date, category, introduction), the entry to the member search and the members in
// pages, each with a follow button. A tap on a member opens the member's page in the
// group or, for the group's officers, the member menu (remove, appoint or dismiss a
// vice-president, view). It reloads its first page when a member's office or membership
// changes on the member's page, and redraws when a listed user's follow state changes.
#include "API/ZQError.h"
#include "models/ZQBaseModel.h"
#include "social/ui/announcers/ZQAnnouncerListCell.h"
#include "social/ui/groups/ZQLGBaseVC.h"
#include "social/ui/groups/ZQLGMenuView.h"

#include <QPointer>
#include <QStringList>

namespace zq {

class ZQLGMemberVC;
class ZQListenerGroupMember;

class ZQLGMemberVCDelegate {
 public:
  virtual ~ZQLGMemberVCDelegate() = default;
  // A member was removed from the members page (it posts no notice of its own).
  virtual void LGMemberVC_removeMember(ZQLGMemberVC*, const std::shared_ptr<ZQListenerGroupMember>&) {}
};

class ZQLGMemberVC : public ZQLGBaseVC, public ZQAnnouncerListCellDelegate, public ZQLGMenuViewDelegate {
  Q_OBJECT
 public:
  static constexpr int kPageSize = 10, kTabletFirstPageSize = 20;
  static constexpr double kMenuWidth = 285, kMenuHeight = 45;

  explicit ZQLGMemberVC(QObject* parent = nullptr);
  ~ZQLGMemberVC() override;

  const std::shared_ptr<ZQListenerGroupDetail>& groupDetail() const { return m_groupDetail; }
  // Fills the information rows and loads the first page of members.
  void setGroupDetail(const std::shared_ptr<ZQListenerGroupDetail>& detail) override;
  ZQLGMemberVCDelegate* memberVCDelegate() const { return m_delegate.get(); }
  void setMemberVCDelegate(ZQLGMemberVCDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  const QStringList& titleData() const { return m_titleData; }
  void setTitleData(const QStringList& titles) { m_titleData = titles; }
  const QStringList& infoData() const { return m_infoData; }
  void setInfoData(const QStringList& info) { m_infoData = info; }
  const ZQList<ZQListenerGroupMember>& memberData() const { return m_memberData; }
  void setMemberData(const ZQList<ZQListenerGroupMember>& members) { m_memberData = members; }

  // The first page again; `completion` gets the request's error, or none on success.
  void reloadDataWithCompletion(std::function<void()> completion) override;
  void reloadDataWithError(std::function<void(const ZQErrorPtr&)> completion);
  void loadListenerGroupMemberListWithCompletion(std::function<void(const ZQErrorPtr&)> completion);
  void loadMoreMembers();
  void addFootRefresh() override;

  void handleSelectMemberWithIndexPath(const ui::IndexPath& path);
  void showMenuViewAtIndexPath(const ui::IndexPath& path, const QStringList& items);
  void showSearchDetailWithMember(const std::shared_ptr<ZQListenerGroupMember>& member);
  void setupVicePresidentWithMember(const std::shared_ptr<ZQListenerGroupMember>& member, bool isCancel);
  void removeFromGroupWithMember(const std::shared_ptr<ZQListenerGroupMember>& member);
  // The menu last shown (null once it has closed).
  ZQLGMenuView* menuView() const { return m_menuView; }

  void viewDidLoad() override;

  int numberOfSectionsInTableView(ui::TableView*) override { return 2; }
  int numberOfRowsInSection(ui::TableView*, int section) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath&) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void scrollViewDidScroll(ui::ScrollView*) override;
  void scrollViewDidEndDecelerating(ui::ScrollView*) override;

  void didTapFollowImageWithCell(const std::shared_ptr<ZQAnnouncer>& announcer, ZQAnnouncerListCell* cell) override;
  void didTapAnnouncerAvatarWithCell(ZQAnnouncerListCell* cell) override;

 private:
  void setupUI();
  void refreshDetailWithDetail(const ZQListenerGroupDetail& detail);
  void pushFromGroupScreen(ui::ViewController* screen);
  void changeMember(const std::shared_ptr<ZQListenerGroupMember>& member, int opType,
                    std::function<void()> accepted);
  void handleFollowStateChange(const std::shared_ptr<ZQAnnouncer>& announcer);
  double stateRowHeight() const;

  std::shared_ptr<ZQListenerGroupDetail> m_groupDetail;
  ui::WeakDelegate<ZQLGMemberVCDelegate> m_delegate;
  QStringList m_titleData;
  QStringList m_infoData;
  ZQList<ZQListenerGroupMember> m_memberData;
  QPointer<ZQLGMenuView> m_menuView;
  bool m_footerInstalled = false;
};

}  // namespace zq
