#pragma once
// The points history of one kind: what the user earned (type 1, "积分记录") or exchanged
// points for (type 2, "兑换记录"), twenty a page with load-more; loading, error (whose
// button asks for the same page again) and "没有记录" in the list's place.
#include <QPointer>

#include "models/ZQTaskHistory.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq::ui {
class Label;
}

namespace zq {

class ZQTaskHistoryCell;

class ZQTaskHistoryVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  enum ShowType { kShowList = 1, kShowLoading = 2, kShowError = 3, kShowEmpty = 4 };
  static constexpr qint64 kPageSize = 20;

  explicit ZQTaskHistoryVC(qint64 taskType, QObject* parent = nullptr);

  qint64 taskType() const { return m_taskType; }
  const ZQList<ZQTaskHistory>& records() const { return m_records; }
  qint64 curPage() const { return m_curPage; }
  int showType() const { return m_showType; }
  // Shows the one view of the state; other values change nothing.
  void setShowType(int type);
  ui::TableView* contentTV();
  ZQErrorView* errorView();
  ZQLoadingWaitingView* loadWaitingView();
  ui::Label* emptyTips();

  void loadData();
  void bindDataToCell(ZQTaskHistoryCell* cell, const ZQTaskHistory& history) const;

  void viewDidLoad() override;
  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_records.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override;

 private:
  qint64 m_taskType;
  ZQList<ZQTaskHistory> m_records;
  qint64 m_curPage = 1;
  int m_showType = 0;
  QPointer<ui::TableView> m_contentTV;
  QPointer<ZQErrorView> m_errorView;
  QPointer<ZQLoadingWaitingView> m_loadWaitingView;
  QPointer<ui::Label> m_emptyTips;
};

}  // namespace zq
