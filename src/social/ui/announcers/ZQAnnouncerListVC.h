#pragma once
// A paged list of the announcers the service recommends for one list kind (`viewType`;
// the listener dynamics open it with 1 and "推荐主播"). Each announcer takes two rows: the
// announcer row (type 1, 62 high) and a grey gap row with its latest update (45 high).
// A tap opens the announcer's personal centre; the follow button follows or unfollows
// through the follow manager (the row changes at once and goes back on a failure), and
// the list takes in follow changes made on any other screen. The first page is 20
// announcers, every next one 10 after the last shown; a failed first page shows the error
// state (its button loads again), a failed next page only stops the footer. There is no
// empty state: an empty first page shows the empty table.
#include "models/ZQBaseModel.h"
#include "screen/ui/ZQBaseEntityListVC.h"
#include "social/ui/announcers/ZQAnnouncerListCell.h"
#include "widgets/ui/status/ZQRefreshTailView.h"

#include "API/ZQError.h"

#include <QPointer>
#include <functional>

namespace zq {

struct Notification;

class ZQAnnouncerListVC : public ZQBaseEntityListVC, public ZQRefreshViewDelegate, public ZQAnnouncerListCellDelegate {
  Q_OBJECT
 public:
  static constexpr qint64 kFirstPageSize = 20, kNextPageSize = 10;
  static constexpr double kAnnouncerRowHeight = 62, kGapRowHeight = 45;
  using Finish = std::function<void(const ZQList<ZQAnnouncer>& announcers)>;
  using Failure = std::function<void(const ZQErrorPtr& error)>;

  explicit ZQAnnouncerListVC(QObject* parent = nullptr);
  ~ZQAnnouncerListVC() override;

  qint64 viewType() const { return m_viewType; }
  void setViewType(qint64 type) { m_viewType = type; }
  const ZQList<ZQAnnouncer>& announcerList() const { return m_announcerList; }
  ZQRefreshTailView* refreshView() const { return m_refreshView; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  void initNavigationBar();
  void initRefreshView();
  void loadAnnouncerListDataFinish(Finish finish, Failure failure);
  void loadMoreAnnouncerListDataFinish(Finish finish, Failure failure);
  void refreshDidBegining(QObject* sender) override;
  // Rebuilds a gap row for a record.
  void configrueGapCell(ui::TableViewCell* cell, const std::shared_ptr<ZQAnnouncer>& announcer);

  void didTapAnnouncerAvatarWithCell(ZQAnnouncerListCell* cell) override;
  void didTapFollowImageWithCell(const std::shared_ptr<ZQAnnouncer>& announcer, ZQAnnouncerListCell* cell) override;
  void handlePersonCenterFollowStateChange(const Notification& notification);

  int numberOfSectionsInTableView(ui::TableView*) override { return 1; }
  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_announcerList.size()) * 2; }
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;

 private:
  // What the first page does at the load and at a retry.
  void loadFirstPage();
  void openPersonalCentre(const std::shared_ptr<ZQAnnouncer>& announcer);
  std::shared_ptr<ZQAnnouncer> recordAtRow(int row) const;

  qint64 m_viewType = 0;
  ZQList<ZQAnnouncer> m_announcerList;
  QPointer<ZQRefreshTailView> m_refreshView;
};

}  // namespace zq
