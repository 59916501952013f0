#pragma once
// "打赏记录" of the logged-in user's works: a green header with the total of every tip,
// then the tips grouped into the service's time periods (a section each, with its name and
// sum), twenty a page with load-more. Loading, error and "no tips yet" states take the
// list's place. After a login elsewhere (481) the screen leaves once it has appeared.
#include <QHash>
#include <QPointer>

#include "pay/ui/ZQAnnouncerRewardRecordVM.h"
#include "pay/ui/ZQRewardRecordCell.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq::ui {
class Label;
}

namespace zq {


class ZQAnnouncerRewardRecordVC : public ZQBaseVC,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate,
                                  public RewardRecordCellDelegate {
  Q_OBJECT
 public:
  enum ShowType { kShowContent = 1, kShowLoading = 2, kShowError = 3, kShowNoData = 4 };
  static constexpr const char* kReuseId = "rewardRecordIdentify";
  static constexpr double kSectionHeaderHeight = 34;
  static constexpr double kTableHeaderHeight = 131;

  explicit ZQAnnouncerRewardRecordVC(QObject* parent = nullptr);

  bool isLogOut() const { return m_isLogOut; }
  void setIsLogOut(bool on);
  bool isViewDidAppeared() const { return m_isViewDidAppeared; }
  void setIsViewDidAppeared(bool on);
  ZQAnnouncerRewardRecordVM* viewModel() const { return m_viewModel; }
  ui::TableView* contentTV();
  ui::View* tableHeaderV();
  ui::Label* totalLabel() const { return m_totalLabel; }
  ZQLoadingWaitingView* loadingView();
  ZQErrorView* errorView();
  ZQErrorView* noDataView();
  int showType() const { return m_showType; }
  // The tipping help page: the mobile web site's "/h5/appreward".
  static QString rewardHelpUrl();

  void loadDataWhenViewDidLoad();
  void loadMoreData();
  // 1 content, 2 loading, 3 error, 4 no data; other values change nothing.
  void whichSubViewShowInSelfViewWithType(int type);
  void onBackButtonClicked();

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  int numberOfSectionsInTableView(ui::TableView*) override;
  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForHeaderInSection(ui::TableView*, int section) override;
  double heightForFooterInSection(ui::TableView*, int) override { return 10; }
  ui::View* viewForHeaderInSection(ui::TableView* table, int section) override;
  ui::View* viewForFooterInSection(ui::TableView*, int) override { return nullptr; }
  void userCoverTap(ZQRewardRecordCell* cell) override;

 private:
  void leaveIfLoggedOutAndShown();

  bool m_isLogOut = false;
  bool m_isViewDidAppeared = false;
  QPointer<ZQAnnouncerRewardRecordVM> m_viewModel;
  QPointer<ui::TableView> m_contentTV;
  QPointer<ui::View> m_tableHeaderV;
  ui::Label* m_totalLabel = nullptr;
  QPointer<ZQLoadingWaitingView> m_loadingView;
  QPointer<ZQErrorView> m_errorView;
  QPointer<ZQErrorView> m_noDataView;
  int m_showType = 0;
  QPointer<ZQRewardRecordCell> m_template;
  // Fitted row heights by record and time mode, measured once each.
  QHash<QPair<const ZQRewardRecord*, bool>, double> m_heights;
};

}  // namespace zq
