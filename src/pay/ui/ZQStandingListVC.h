#pragma once
// The "my points" page: the balance in a header over a two-item segment and a horizontal
// pager holding the task list (view type 0) and the points exchange (view type 1). The
// header collapses while the shown list scrolls up and the segment then stays pinned
// under the bar; both lists always show the same header position. A more menu opens the
// point records, the redeem records and the points rules.
#include <QPointer>
#include <memory>

#include "pay/ui/ZQChildVCLoadContentProtocol.h"
#include "pay/ui/ZQDailySignVC.h"
#include "pay/ui/ZQExchangeListVC.h"
#include "platform/ui/ScrollView.h"
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/segments/ZQTwoItemSegment.h"

namespace zq::ui {
class Button;
}

namespace zq {

class ZQErrorView;
class ZQLoadingWaitingView;
class ZQMissionListVC;
class ZQMyStandingTopView;
class ZQPopDialogVC;
class ZQRCommand;
class ZQScrollView;

class ZQStandingListVC : public ZQBaseVC,
                         public ZQTwoItemSegmentDelegate,
                         public ZQExchangeListVCDelegate,
                         public ZQChildVCLoadContentProtocol,
                         public ZQPointsBalanceHolder,
                         public ui::ScrollViewDelegate,
                         public ZQDailySignVCDelegate {
  Q_OBJECT
 public:
  enum ShowSubviewType { kShowLoading = 0, kShowContent = 1, kShowError = 2 };
  static constexpr double kTopViewHeight = 109;
  static constexpr double kSegmentHeight = 45;

  explicit ZQStandingListVC(QObject* parent = nullptr);
  ~ZQStandingListVC() override;

  // The page shown first: 0 the task list, 1 the points exchange; set before the view loads.
  qint64 viewType() const { return m_viewType; }
  void setViewType(qint64 type) { m_viewType = type; }
  // -1 until a state is set.
  qint64 showSubviewTyp() const { return m_showSubviewTyp; }
  // Shows exactly the views of the state; other values change nothing.
  void setShowSubviewTyp(qint64 type);

  ZQScrollView* scrollView() const;
  ZQTwoItemSegment* segement() const;
  ZQMyStandingTopView* topView() const;
  ZQMissionListVC* missionListVC() const;
  ZQExchangeListVC* exchangeListVC() const;
  ZQErrorView* errorView() const;
  ZQLoadingWaitingView* loadingView() const;
  ui::Button* moreButton() const;
  const std::shared_ptr<ZQRCommand>& moreItemCommand() const { return m_moreItemCommand; }
  ZQPopDialogVC* dialogVC() const;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // The balance: the active user's figure, refreshed from the service.
  void updateUI() override;
  void loadUserExtralInfo() override;

  void segementSelectedIndexDidChange(int index) override;
  void startDoMission(QObject* sender) override;
  void missionButtonDidTap(ui::Button* button) override;
  void dailySignVCWillDisappear() override;

  void childVCLoadStart(ui::ViewController* child) override;
  void childVCLoadFinish(ui::ViewController* child) override;
  void childVCLoadErrorOccur(ui::ViewController* child) override;
  void syncContentOffset(ui::ScrollView* scrollView) override;
  void syncContentSize(ui::ScrollView* scrollView) override;

  // The shown list drives the header and segment; the pager selects the segment item.
  void scrollViewDidScroll(ui::ScrollView* scrollView) override;

  void onNaviMoreButtonTap();
  void pushPointsHistoryVC();
  void pushExchangeHistoryVC();
  void pushPointsRulesVC();

 private:
  void setupNavBar();
  void createSubViews();
  void createCommands();
  void didBackBarButonItem();
  void anotherUserLoginNotification();
  void setupChild(ZQPointsChildVC* child, const QRectF& frame);
  ui::TableView* selectedTable() const;

  QPointer<ZQScrollView> m_scrollView;
  QPointer<ZQTwoItemSegment> m_segement;
  QPointer<ZQMyStandingTopView> m_topView;
  QPointer<ZQMissionListVC> m_missionListVC;
  QPointer<ZQExchangeListVC> m_exchangeListVC;
  std::shared_ptr<ZQRCommand> m_moreItemCommand;
  QPointer<ZQPopDialogVC> m_dialogVC;
  QPointer<ZQPopDialogVC> m_closedDialogVC;  // the last one closed by a choice, fading out
  QPointer<ZQErrorView> m_errorView;
  QPointer<ZQLoadingWaitingView> m_loadingView;
  QPointer<ui::Button> m_moreButton;
  qint64 m_showSubviewTyp = -1;
  qint64 m_viewType = 0;
};

}  // namespace zq
