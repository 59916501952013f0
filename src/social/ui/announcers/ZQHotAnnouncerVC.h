#pragma once
// The hot announcers screen ("热门主播"): a grid of eight recommended announcers, a grid of
// eight new announcers and a list of further recommended announcers that grows page by
// page, under a search bar that opens the announcer search. Rows follow and unfollow
// through the follow manager and stay in step with follow changes made elsewhere; a login
// change reloads the recommended list.
//
// Every load runs one of four chains (the first load, the error view's retry, a pull and
// a login change): the recommended list first and, once it has come, the new-announcer
// list, each with its own cache flags (chainFor).
#include "models/ZQBaseModel.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ui/announcers/ZQAnnouncerListCell.h"

#include "API/ZQError.h"

#include <QPointer>
#include <functional>
#include <optional>

namespace zq {

struct Notification;
class ZQAnnouncer;
class ZQErrorView;
class ZQLoadingWaitingView;

class ZQHotAnnouncerVC : public ZQBaseVC,
                         public ui::TableViewDataSource,
                         public ui::TableViewDelegate,
                         public ui::SearchBarDelegate,
                         public ZQAnnouncerListCellDelegate {
  Q_OBJECT
 public:
  // The view options.
  enum Option { Shown = 0, Loading = 1, Failed = 2 };
  enum class Trigger { FirstLoad, Retry, Pull, LoginChange };
  // One request of a chain.
  struct Step {
    bool allowCache = false;
    bool resetTime = false;
    bool operator==(const Step&) const = default;
  };
  struct Chain {
    Step recommended;
    std::optional<Step> recent;  // none: the chain ends after the recommended list
    bool showsLoadingFirst = false;
    bool endsHeader = false;     // the pull's header stops refreshing at the end
    bool marksFooter = false;    // the footer follows the recommended list's length
    bool operator==(const Chain&) const = default;
  };
  static Chain chainFor(Trigger trigger, bool online);

  static constexpr qint64 kRecommendPageSize = 18, kRecentPageSize = 8, kRecentKept = 10, kMorePageSize = 20;
  static constexpr double kTitleRowHeight = 35, kGridRowHeight = 205, kGapRowHeight = 10, kAnnouncerRowHeight = 62;
  using Finish = std::function<void(const ZQList<ZQAnnouncer>& announcers)>;
  using Failure = std::function<void(const ZQErrorPtr& error)>;

  explicit ZQHotAnnouncerVC(QObject* parent = nullptr);
  ~ZQHotAnnouncerVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  ui::TableView* tableView();
  ZQLoadingWaitingView* loadingWaitingView() const { return m_loadingWaitingView; }
  ZQErrorView* errorView() const { return m_errorView; }
  ui::SearchBar* searchBar() const { return m_searchBar; }
  const ZQList<ZQAnnouncer>& recommendAnnouncers() const { return m_recommendAnnouncers; }
  const ZQList<ZQAnnouncer>& recentAnnouncers() const { return m_recentAnnouncers; }

  void loadListenBarRecommendAnnouncerWithCache(bool allowCache, bool resetTime, Finish finish, Failure failure);
  void loadListenBarNewComeAnnouncerWithCache(bool allowCache, bool resetTime, Finish finish, Failure failure);
  void loadMoreListenBarRecommendAnnouncer();
  void showListenBarAnnouncerViewWithOption(int option);
  // Runs a chain; see chainFor.
  void runChain(Trigger trigger);

  void configureRecommendAnnouncersCell(ui::TableViewCell* cell);
  void configureRecentAnnouncersCell(ui::TableViewCell* cell);
  void setupGroupWithCell(ui::TableViewCell* cell, const ZQList<ZQAnnouncer>& list);
  void handleLoginUserChange(const Notification& notification);
  void handlFollowStateChange(const Notification& notification);
  void backItemClick();

  // The rows.
  int numberOfSectionsInTableView(ui::TableView*) override { return 3; }
  int numberOfRowsInSection(ui::TableView*, int section) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;

  bool searchBarShouldBeginEditing(ui::SearchBar*) override;
  void didTapAnnouncerAvatarWithCell(ZQAnnouncerListCell* cell) override;
  void didTapFollowImageWithCell(const std::shared_ptr<ZQAnnouncer>& announcer, ZQAnnouncerListCell* cell) override;

 private:
  void setupNavBar();
  void addSearchBar();
  void addLoadingWaitingView();
  void addErrorView();
  void addRefreshView();
  void openPersonalCentre(const std::shared_ptr<ZQAnnouncer>& announcer, bool updateFollowState);
  std::shared_ptr<ZQAnnouncer> announcerOfRow(const ui::IndexPath& indexPath) const;

  QPointer<ui::TableView> m_tableView;
  QPointer<ZQLoadingWaitingView> m_loadingWaitingView;
  QPointer<ZQErrorView> m_errorView;
  QPointer<ui::SearchBar> m_searchBar;
  ZQList<ZQAnnouncer> m_recommendAnnouncers;
  ZQList<ZQAnnouncer> m_recentAnnouncers;
};

}  // namespace zq
