#pragma once
// The base of list screens with one table and four status views in its place: loading,
// network error, empty list and missing item. Exactly one of the five shows at a time,
// chosen by showEntityViewWithOption (0 loading, 1 table, 2 error, 3 empty, 4 no data).
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq {

class ZQErrorView;
class ZQLoadingWaitingView;

class ZQBaseEntityListVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  explicit ZQBaseEntityListVC(QObject* parent = nullptr);

  void viewDidLoad() override;
  // A detail screen's frame: the view in `background`, the custom bar with the screen's
  // title, a back item that pops and the now-playing button, and the table filling the
  // view below the bar, without separators or scroll indicator, in the same colour.
  void addDetailBarAndTable(const QColor& background);

  // Created on first use over the screen's whole view.
  ui::TableView* tableView();
  void setTableView(ui::TableView* table) { m_table = table; }
  ZQErrorView* errorView() const { return m_errorView; }
  void setErrorView(ZQErrorView* view) { m_errorView = view; }
  ZQErrorView* emptyView() const { return m_emptyView; }
  void setEmptyView(ZQErrorView* view) { m_emptyView = view; }
  ZQErrorView* noDataView() const { return m_noDataView; }
  void setNoDataView(ZQErrorView* view) { m_noDataView = view; }
  ZQLoadingWaitingView* loadingWaitingView() const { return m_loading; }
  void setLoadingWaitingView(ZQLoadingWaitingView* view) { m_loading = view; }

  void addErrorView();
  void addEmptyView();
  void addNoDataView();
  void addLoadingWaitingView();
  // Other options change nothing.
  void showEntityViewWithOption(int option);

  // The status views' height: 106, scaled by width / 320 on a pad.
  double statusViewHeight();

  int numberOfSectionsInTableView(ui::TableView*) override { return 1; }
  int numberOfRowsInSection(ui::TableView*, int) override { return 1; }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;

 private:
  ZQErrorView* makeStatusView();
  QPointer<ui::TableView> m_table;
  QPointer<ZQErrorView> m_errorView, m_emptyView, m_noDataView;
  QPointer<ZQLoadingWaitingView> m_loading;
};

}  // namespace zq
