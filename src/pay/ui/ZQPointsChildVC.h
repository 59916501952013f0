#pragma once
// A child page: a plain table filling the page under a see-through header of
// `transparentHeadHeight`, whose content height never falls below its frame height plus
// `minDetaContentHeight` (so the container's header can always collapse fully), the load
// reports (sent only when a container is set and takes them) and every scroll of the
// table passed on to the container. The container is held weakly.
#include <QPointer>

#include "pay/ui/ZQChildVCLoadContentProtocol.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq {

class ZQPointsChildVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  explicit ZQPointsChildVC(QObject* parent = nullptr);
  ~ZQPointsChildVC() override;

  ui::ViewController* parentVC() const { return m_parentVC; }
  void setParentVC(ui::ViewController* parent) { m_parentVC = parent; }
  double minDetaContentHeight() const { return m_minDetaContentHeight; }
  void setMinDetaContentHeight(double height) { m_minDetaContentHeight = height; }
  double transparentHeadHeight() const { return m_transparentHeadHeight; }
  void setTransparentHeadHeight(double height) { m_transparentHeadHeight = height; }
  ui::TableView* tableView();

  // May be called at any time, also while a load runs.
  virtual void loadData() = 0;

  void viewDidLoad() override;
  void scrollViewDidScroll(ui::ScrollView* scrollView) override;

 protected:
  // The table's look beyond the shared set-up (separators, registered cells).
  virtual void setupTableView(ui::TableView* table) = 0;
  void callParentVCMethodLoadStart();
  void callParentVCMethodLoadFinish();
  void callParentVCMethodLoadErrorOccur();
  // The container's syncContentSize with the table.
  void syncParentContentSize();
  // The container's balance operations, or null when there is none.
  ZQPointsBalanceHolder* balanceHolder() const;
  // The active user's balance grows (earned) or shrinks (spent) by `points` in memory, kept
  // inside the integer's range; the container shows it.
  void changeDisplayedPoints(qint64 points, bool spent = false);

 private:
  ZQChildVCLoadContentProtocol* contract() const;
  void tableContentSizeDidChange(const QSizeF& oldSize, const QSizeF& newSize);

  QPointer<ui::ViewController> m_parentVC;
  double m_minDetaContentHeight = 0;
  double m_transparentHeadHeight = 0;
  QPointer<ui::TableView> m_tableView;
};

}  // namespace zq
