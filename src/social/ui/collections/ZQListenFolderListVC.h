#pragma once
// A page of listen collections of one kind (see ZQListenFolderListVCModel): a table of
// collection rows with loading, error and empty views, pull-to-refresh for kind 4 and
// load-more for the public kinds; a row opens the collection's page.
#include "platform/foundation/Observable.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq {

class ZQErrorView;
class ZQLoadingWaitingView;
class ZQListenFolderListVCModel;

class ZQListenFolderListVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  enum ShowType { ShowNone = 0, ShowList = 1, ShowLoading = 2, ShowError = 3, ShowEmpty = 4 };
  static constexpr double kRowHeight = 85;
  static constexpr double kDefaultRowHeight = 80;

  explicit ZQListenFolderListVC(qint64 folderType, QObject* parent = nullptr);
  ~ZQListenFolderListVC() override;

  ZQListenFolderListVCModel* vcModel() const { return m_vcModel; }
  // Which view shows: 1 list, 2 loading, 3 error, 4 empty. Every assignment re-applies it.
  Observable<int> viewShowType;

  void requstListenFolderListData();
  void refreshLoginUserCollectionFolderListData();
  // The pull of kind 4 and the load-more of the public kinds (a tip and nothing else with
  // no network).
  void headerRefresh();
  void footerRefresh();

  ui::TableView* folderListTV();
  ZQErrorView* dataErrorV();
  ZQErrorView* emptyView();
  ZQLoadingWaitingView* dataLoadingV();
  // The row of the ad, or −1 (only public kinds take one).
  qint64 adRow() const;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  int numberOfRowsInSection(ui::TableView*, int) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
  void willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;

 private:
  void applyShowType(int type);
  void collectionItemsChanged();
  QRectF tableFrame();
  qsizetype collectionIndex(int row) const;

  ZQListenFolderListVCModel* m_vcModel = nullptr;
  ui::TableView* m_table = nullptr;
  ZQErrorView* m_errorView = nullptr;
  ZQErrorView* m_emptyView = nullptr;
  ZQLoadingWaitingView* m_loadingView = nullptr;
};

}  // namespace zq
