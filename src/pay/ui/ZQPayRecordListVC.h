#pragma once
// One list of payment records (type 2 consumption, 1 recharge), twenty a page, with its
// loading view, error view (whose button reloads) and empty prompt in its place.
#include "models/ZQConsumption.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

#include <QPointer>

namespace zq::ui {
class Label;
}

namespace zq {

class ZQErrorView;
class ZQLoadingWaitingView;

class ZQPayRecordListVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  enum ShowType { kShowTable = 1, kShowLoading = 2, kShowError = 3, kShowEmpty = 4 };
  static constexpr qint64 kPageSize = 20;

  explicit ZQPayRecordListVC(qint64 recordType, QObject* parent = nullptr);
  static ZQPayRecordListVC* initWithRecordType(qint64 recordType) { return new ZQPayRecordListVC(recordType); }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override { layoutContent(); }
  // Places the table and the three status views in the view's current bounds.
  void layoutContent();
  void loadRecordsData();
  void loadMoreData();
  // 1 table, 2 loading, 3 error, 4 empty prompt; other values change nothing.
  void setShowType(int type);
  int showType() const { return m_showType; }

  qint64 recordsType() const { return m_recordsType; }
  const ZQList<ZQConsumption>& records() const { return m_records; }
  qint64 curPage() const { return m_curPage; }
  ui::TableView* contentTV();
  ui::Label* emptyPrompt();
  ZQLoadingWaitingView* loadWaitingView();
  ZQErrorView* errorView();

  int numberOfSectionsInTableView(ui::TableView*) override { return 1; }
  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_records.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override;

 private:
  qint64 m_recordsType;
  ZQList<ZQConsumption> m_records;
  qint64 m_curPage = 1;
  int m_showType = 0;
  QPointer<ui::TableView> m_contentTV;
  QPointer<ui::Label> m_emptyPrompt;
  QPointer<ZQLoadingWaitingView> m_loadWaitingView;
  QPointer<ZQErrorView> m_errorView;
};

}  // namespace zq
