#pragma once
// The "my groups" page of the listener-groups screen: the groups the logged-in user has
// joined, in pages of ten with pull-to-refresh and load-more. Its states (viewShowType):
// 1 the list, 2 loading, 3 error, 4 no group joined, 5 nobody logged in; exactly the view
// of the state shows. It loads when the containing screen asks and after login changes;
// a row opens the group's page on the parent screen's navigation stack.
#include "API/ZQError.h"
#include "models/ZQBaseModel.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

#include <QPointer>

namespace zq {

class ZQErrorView;
class ZQListenerGroupDetail;
class ZQLoadingWaitingView;
class ZQMyListenerGroupVCModel;

class ZQMyListenerGroupVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  enum ShowType : qint64 { kList = 1, kLoading = 2, kError = 3, kEmpty = 4, kNotLoggedIn = 5 };
  static constexpr const char* kCellIdentifier = "ListenerGroupListCell";

  explicit ZQMyListenerGroupVC(QObject* parent = nullptr);
  ~ZQMyListenerGroupVC() override;

  ZQMyListenerGroupVCModel* vcModel();
  ui::TableView* activityTV();
  ZQErrorView* activityErrorV();
  ZQErrorView* activityEmptyV();
  ZQErrorView* activityNoLoginV();
  ZQLoadingWaitingView* activityLoadingV();
  qint64 viewShowType() const { return m_viewShowType; }
  void setViewShowType(qint64 type);

  void loadDataWithIgnoreCache(bool ignoreCache);
  void loadMoreData();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  int numberOfRowsInSection(ui::TableView*, int) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return 80; }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 private:
  void loginSuccess();
  ZQErrorView* makeStateView(const QString& message, const QString& detail);

  QPointer<ZQMyListenerGroupVCModel> m_vcModel;
  QPointer<ui::TableView> m_activityTV;
  QPointer<ZQErrorView> m_activityErrorV;
  QPointer<ZQErrorView> m_activityEmptyV;
  QPointer<ZQErrorView> m_activityNoLoginV;
  QPointer<ZQLoadingWaitingView> m_activityLoadingV;
  qint64 m_viewShowType = 0;
};

}  // namespace zq
