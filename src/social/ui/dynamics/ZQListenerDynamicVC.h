#pragma once
// The listener dynamics of the discovery tab: the dynamics of the people the viewer follows
// (newest first, page by page), of the hottest announcers while nobody is logged in, or,
// when the viewer follows nobody or the followed have been quiet, recommended announcers
// and programmes under a hint. Lists come from the feed cache first while it is fresh, and
// from it at any age when the service fails.
#include "models/ZQBaseModel.h"
#include "platform/foundation/Observable.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ui/announcers/ZQAnnouncerListCell.h"
#include "social/ui/dynamics/ZQMsgCommentCell.h"
#include "social/ui/dynamics/ZQEntityGroupView.h"

#include <QPointer>

namespace zq {

class ZQAnnouncer;
class ZQDynamic;
class ZQErrorView;
class ZQLoadingWaitingView;
class ZQProgramme;
struct Notification;

class ZQListenerDynamicVC : public ZQBaseVC,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public ZQEntityGroupViewDelegate,
                            public ZQAnnouncerListCellDelegate,
                            public ZQMsgCommentCellDelegate {
  Q_OBJECT
 public:
  enum Content { HottestAnnouncers = 0, Followed = 1, FollowsNobody = 2, FollowedQuiet = 3 };
  enum ShowState { ShowLoading = 0, ShowTable = 1, ShowError = 2 };
  static constexpr qint64 kPageSize = 10;
  static const QString& loginHint();
  static const QString& followsNobodyHint();
  static const QString& quietHint();

  explicit ZQListenerDynamicVC(QObject* parent = nullptr);
  ~ZQListenerDynamicVC() override;

  // Every assignment rebuilds the head and the rows, the same value included.
  Observable<qint64> viewType;
  const ZQList<ZQDynamic>& dynamicList() const { return m_dynamicList; }
  const ZQList<ZQAnnouncer>& hotAnnouncers() const { return m_hotAnnouncers; }
  const ZQList<ZQProgramme>& hotProgrammes() const { return m_hotProgrammes; }
  ui::TableView* tableView();
  ZQLoadingWaitingView* loadingWaitingView() const { return m_loadingWaitingView; }
  ZQErrorView* errorView() const { return m_errorView; }
  int showState() const { return m_showState; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void checkoutLoginState();
  void loadHottestAnnouncerDynamicsWithLoading(bool loading, bool withCache);
  void loadFollowersDynamicsWithLoading(bool loading, bool cacheEnable);
  void loadAnnouncersAndProgrammesWithType(qint64 type, bool cacheEnable);
  void loadMore();
  void pullToRefresh();
  void showDynamicViewWithShowState(int state);
  void reloadView();
  void recreateTableHeadViewWithType(qint64 type);
  // A dynamic row's height, measured on every call.
  static double heightForDynamic(const ZQDynamic& dynamic);

  int numberOfSectionsInTableView(ui::TableView*) override;
  int numberOfRowsInSection(ui::TableView*, int section) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

  void didClickEntityCoverInCell(ZQMsgCommentCell* cell) override;
  void didClickWholeEntityViewInCell(ZQMsgCommentCell* cell) override;
  void didTapAnnouncerAvatarWithCell(ZQAnnouncerListCell* cell) override;
  void didTapFollowImageWithCell(const std::shared_ptr<ZQAnnouncer>& announcer, ZQAnnouncerListCell* cell) override;
  void didTouchEntityViewData(const std::shared_ptr<ZQBaseModel>& item) override;
  void onLoginButton();

 private:
  void handleLoginChange();
  void handleDeleteDynamic(const Notification& notification);
  void endHeaderRefreshing();
  void setFooterEndMarkForCount(qsizetype count);
  void setDynamicList(ZQList<ZQDynamic> list) { m_dynamicList = std::move(list); }
  void push(ui::ViewController* screen);
  std::shared_ptr<ZQDynamic> dynamicAtRow(int row) const;
  ui::View* makeHeadView(qint64 type);
  void openAuthor(const std::shared_ptr<ZQDynamic>& dynamic);

  QPointer<ui::TableView> m_tableView;
  ZQLoadingWaitingView* m_loadingWaitingView = nullptr;
  ZQErrorView* m_errorView = nullptr;
  ZQList<ZQDynamic> m_dynamicList;
  ZQList<ZQAnnouncer> m_hotAnnouncers;
  ZQList<ZQProgramme> m_hotProgrammes;
  int m_showState = ShowLoading;
};

}  // namespace zq
