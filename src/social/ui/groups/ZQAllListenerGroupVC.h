#pragma once
// The "all groups" page of the listener-groups screen: in one list, the recommended groups
// as a grid and the hot groups as rows, with pull-to-refresh, load-more of hot groups and
// its loading, error and empty views. A tap on a group opens its page on the parent
// screen's navigation stack. Show types: 1 both lists, 2 loading, 3 error, 4 recommended
// only, 5 hot only, 6 empty.
#include "API/ZQError.h"
#include "models/ZQBaseModel.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

#include <QPointer>

namespace zq {

class ZQAllListenerGroupVCModel;
class ZQErrorView;
class ZQListenerGroupDetail;
class ZQLoadingWaitingView;

class ZQAllListenerGroupVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  enum ShowType : qint64 { kBoth = 1, kLoading = 2, kError = 3, kRecommendOnly = 4, kHotOnly = 5, kEmpty = 6 };

  explicit ZQAllListenerGroupVC(QObject* parent = nullptr);

  ZQAllListenerGroupVCModel* vcModel();
  ui::TableView* tableView();
  ZQErrorView* errorView();
  ZQErrorView* emptyView();
  ZQLoadingWaitingView* loadingWaitingView();
  qint64 showType() const { return m_showType; }
  // Shows exactly the view of the type (error 3, loading 2, empty 6); the list is not reloaded.
  void setShowType(qint64 showType);

  // The show type the model's lists call for: both empty gives 3 without a network, else
  // 6; then 4 without hot groups, 5 without recommended ones, 1 with both.
  static qint64 checkData(bool hasRecommended, bool hasHot, bool networkAvailable);
  void checkData();

  void loadDataWithIgnoreCache(bool ignoreCache);
  void loadMoreData();
  void pushToListenerGroupTopVCWithDetail(const std::shared_ptr<ZQListenerGroupDetail>& group);

  void viewDidLoad() override;

  int numberOfRowsInSection(ui::TableView*, int) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 private:
  void setupUI();
  void addRefresh();
  ZQList<ZQListenerGroupDetail> hotList() const;
  ZQList<ZQListenerGroupDetail> recommendList() const;

  QPointer<ZQAllListenerGroupVCModel> m_vcModel;
  QPointer<ui::TableView> m_tableView;
  QPointer<ZQErrorView> m_errorView;
  QPointer<ZQErrorView> m_emptyView;
  QPointer<ZQLoadingWaitingView> m_loadingWaitingView;
  qint64 m_showType = 0;
};

}  // namespace zq
