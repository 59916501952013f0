#pragma once
// The home page of a personal centre: the person's published books, uploaded programmes,
// created and collected listen collections (two of each, with a view-more row when there
// are more) and recent listens, each section under a gap and a title row. Row heights are
// worked out once per load. Four states: loading, content, request error, not logged in.
#include "social/ui/personal/ZQPersonalCenterChildVC.h"
#include "social/ui/personal/ZQRecentListenCell.h"

#include <QList>

namespace zq {

class ZQAnnMainPageVCModel;
class ZQErrorView;
class ZQLoadingWaitingView;

class ZQPersonalCenterMainPageVC : public ZQPersonalCenterChildVC, public ZQRecentListenCellDelegate {
  Q_OBJECT
 public:
  enum State { StateLoading = 0, StateContent = 1, StateError = 2, StateNoLogin = 3 };
  // By section title: 0 created collections, 1 collected, 2 books, 3 programmes, 4 recent listens.
  static int displayTypeForTitle(const QString& title);
  // The row heights of sections of `counts` items (titles alike), the empty recent-listen
  // row filling what `tableHeight` leaves (at least 100).
  static QList<QList<double>> rowHeights(const QStringList& titles, const QList<int>& counts, double tableHeight);

  explicit ZQPersonalCenterMainPageVC(QObject* parent = nullptr);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  // The home page shows what it has in one load and pages nothing: it has no load-more
  // footer (one would spin for ever under the last section).
  void setMyTableViewRefreshTailView() override {}

  ZQAnnMainPageVCModel* vcModel() const { return m_vcModel; }
  const QList<QList<double>>& cellHeightDic() const { return m_cellHeightDic; }
  int displayState() const { return m_state; }
  ZQLoadingWaitingView* loadingWaitingView() const { return m_loadingWaitingView; }
  ZQErrorView* errorView() const { return m_errorView; }
  ZQErrorView* noLoginView() const { return m_noLoginView; }

  void showViewDisplayState(int state);
  void loadMainPageData();
  void caculateCellHeight();

  int numberOfSectionsInTableView(ui::TableView*) override { return int(m_cellHeightDic.size()); }
  int numberOfRowsInSection(ui::TableView*, int section) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

  void didTapCoverPlayIconWithRecentListenCell(ZQRecentListenCell*) override {}

 private:
  ui::TableViewCell* getSpaceCellWithTableView(ui::TableView* table);
  ui::TableViewCell* getTopicCellWithTableView(ui::TableView* table, const QString& title);
  ui::TableViewCell* getViewMoreCellWithTableView(ui::TableView* table, const QString& title);
  ui::TableViewCell* getEmptyRecentListenCellWithTableView(ui::TableView* table);
  int itemCount(int section) const;

  ZQAnnMainPageVCModel* m_vcModel = nullptr;
  ZQLoadingWaitingView* m_loadingWaitingView = nullptr;
  ZQErrorView* m_errorView = nullptr;
  ZQErrorView* m_noLoginView = nullptr;
  QList<QList<double>> m_cellHeightDic;
  int m_state = StateLoading;
};

}  // namespace zq
