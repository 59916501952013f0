#pragma once
// The member search of one group: a search bar in the bar with a "取消" that leaves, and
// below it the members found by nickname, ten a page under a "听友会成员" row. A row opens
// the member's page in the group; a search that finds exactly one member opens that page
// at once (whose back then returns to the group screen). Rows follow and unfollow.
// States (viewType): 0 results, 1 failed, 2 loading, 3 nothing found, 4 idle.
#include "models/ZQBaseModel.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ui/announcers/ZQAnnouncerListCell.h"

#include <QPointer>

namespace zq {

class ZQErrorView;
class ZQListenerGroupDetail;
class ZQListenerGroupMember;
class ZQLoadingWaitingView;
class ZQSearchBar;

class ZQLGSearchVC : public ZQBaseVC,
                     public ui::SearchBarDelegate,
                     public ui::TableViewDataSource,
                     public ui::TableViewDelegate,
                     public ZQAnnouncerListCellDelegate {
  Q_OBJECT
 public:
  enum : quint64 { kResults = 0, kFailed = 1, kLoading = 2, kNoResult = 3, kIdle = 4 };
  static constexpr int kPageSize = 10;

  explicit ZQLGSearchVC(QObject* parent = nullptr);
  ~ZQLGSearchVC() override;

  const std::shared_ptr<ZQListenerGroupDetail>& curGroup() const { return m_curGroup; }
  void setCurGroup(const std::shared_ptr<ZQListenerGroupDetail>& group) { m_curGroup = group; }
  ZQSearchBar* searchBar() const;
  ui::TableView* tableView() const { return m_tableView; }
  ZQLoadingWaitingView* waitingView() const { return m_waitingView; }
  ZQErrorView* emptyView() const { return m_emptyView; }
  ZQErrorView* errorView() const { return m_errorView; }
  quint64 viewType() const { return m_viewType; }
  void setViewType(quint64 viewType);
  const ZQList<ZQListenerGroupMember>& searchResults() const { return m_searchResults; }
  qint64 curPage() const { return m_curPage; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  void cancelSearch();
  void beginSearch();
  void loadNextPage();

  void searchBarSearchButtonClicked(ui::SearchBar*) override;
  void scrollViewWillBeginDragging(ui::ScrollView*) override;
  int numberOfRowsInSection(ui::TableView*, int) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override { return path.row == 0 ? 30 : 62; }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void didTapAnnouncerAvatarWithCell(ZQAnnouncerListCell* cell) override;
  void didTapFollowImageWithCell(const std::shared_ptr<ZQAnnouncer>& announcer, ZQAnnouncerListCell* cell) override;

 private:
  void setupUI();
  void setupNavBar();
  void addRefreshFooterView();
  QVariantMap searchParams(qint64 page) const;
  void openMember(const std::shared_ptr<ZQListenerGroupMember>& member, bool autoPush);
  void handlePersonCenterFollowStateChange(const std::shared_ptr<ZQAnnouncer>& announcer);

  std::shared_ptr<ZQListenerGroupDetail> m_curGroup;
  QPointer<ZQSearchBar> m_searchBar;
  QPointer<ui::TableView> m_tableView;
  QPointer<ZQLoadingWaitingView> m_waitingView;
  QPointer<ZQErrorView> m_emptyView;
  QPointer<ZQErrorView> m_errorView;
  quint64 m_viewType = kIdle;
  ZQList<ZQListenerGroupMember> m_searchResults;
  qint64 m_curPage = 1;
};

}  // namespace zq
