#pragma once
// The reading screen: the page of the position, turned by a tap on the left or right third
// of the screen or by a swipe, the middle third showing or hiding the bars. The top bar
// has the back button and the menu (share the book, the book's detail); the bottom bar the
// catalogue, night, style, comment and the purse. The style panel opens over a dimming
// overlay (`grayView`): a tap on the overlay closes what it covers, a tap inside the panel
// never does. A tap on an error page prepares the chapter again.
//
// Purchases: the buy view of an unpaid chapter and the purse item open the purchase sheet
// (after the checks of network, login, a book bought already and chapters left), or the
// coin recharge when the balances fall short; the sheet and the login-or-guest panel slide
// up over the same overlay; the chapter-count dialog asks for a custom count. The payment's
// progress and outcome show here, and a successful one makes the sheet's box the book's
// automatic-purchase flag.
#include <QPointer>

#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/payment/ui/ZQRPopChooseCountView.h"
#include "reader/payment/ui/ZQRPopPayViewModel.h"
#include "reader/reading/ui/ZQRReadTextDisplayVC.h"
#include "reader/reading/ui/ZQRScrollPageContainerVM.h"

namespace zq {

class ZQRNaviBar;
class ZQRReadBottomToolBar;
class ZQRPayLoginConfirm;
class ZQRPopPayView;
class ZQRReadStyleSettingView;
class ZQRPayItem;

class ZQRScrollPageContainerVC : public ZQRViewController,
                                 public ZQRPopPayViewModelUIDelegate,
                                 public ZQRPopChooseCountViewDelegate,
                                 public ZQRReadTextDisplayVCDelegate {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRScrollPageContainerVC";
  explicit ZQRScrollPageContainerVC(std::shared_ptr<ZQRScrollPageContainerVM> viewModel, QObject* parent = nullptr);
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRScrollPageContainerVM> model() const { return viewModelAs<ZQRScrollPageContainerVM>(); }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void createContentView() override;
  // Dark over a day page, light over a night page or under the bar.
  ui::StatusBarStyle preferredStatusBarStyle() const override;
  // The arrow and page keys (and space) turn the pages as taps on the page's sides do.
  bool keyPressed(int key) override;

  // Shows the chapter of `section` from its start and records `page`; below 1 ignored.
  void jumpToSpecialChapterWithSection(qint64 section, qint64 page);
  void showTopAndBottomBar();
  void hideTopAndBottomBar();
  bool barsShown() const { return m_barsShown; }
  void showStylePanel();
  void showGrayView();
  void hideGrayView(std::function<void()> completion = nullptr);
  // Opens the catalogue of the book; a chapter chosen there comes back here.
  void openCatalogue();
  void writeComment();
  // Re-applies the reader's colours to every part of the screen.
  void setupAppearance();

  ZQRReadTextDisplayVC* pageVC() const { return m_page; }
  ZQRNaviBar* naviBar() const { return m_naviBar; }
  ZQRReadBottomToolBar* toolBar() const { return m_toolBar; }
  ZQRReadStyleSettingView* stylePanel() const { return m_stylePanel; }
  ui::View* grayView() const { return m_grayView; }
  ui::View* curPopoverView() const { return m_curPopoverView; }

  // ---- purchases ----
  ZQRPopPayView* popPayView() const { return m_popPayView; }
  ZQRPayLoginConfirm* loginConfirmView() const { return m_loginConfirmView; }
  // The checks, then the sheet (or the login-or-guest panel, or a tip).
  const std::shared_ptr<ZQRCommand>& showPopPayViewCommand() const { return m_showPopPayViewCommand; }
  void showPopPayView();
  void showPopPayViewThenLoginAsGuest();
  void showPayLoginView();
  void hidePopPayView(std::function<void()> completion = nullptr);
  void hidePayLoginView(std::function<void()> completion = nullptr);
  void clickLoginConfirmLoginButton();
  void clickLoginConfirmGuestButton();
  void clickLoginConfirmCancelButton();
  void showChooseCountView(const ZQRPayItem& item);
  void hideChooseCountView();

  void popChooseDidFinishChosenCount(qint64 count) override;
  void inputCountOutOfRange(qint64 count) override;
  void popPayViewDidUpdateChapters() override;
  void popPayViewFeeTypeChanged() override;
  void clickBuyButton(const ui::IndexPath& indexPath, bool balanceEnough) override;

 private:
  void createPurchaseViews();
  void payRequestExecutingChanged(bool executing);
  void slide(ui::View* panel, double y, std::function<void()> completion = nullptr);
  void refreshPage();
  void handleTap(const QPointF& point);
  void refreshStylePanel();
  void menuItemChosen(int index);

  ZQRReadTextDisplayVC* m_page = nullptr;
  ZQRNaviBar* m_naviBar = nullptr;
  ZQRReadBottomToolBar* m_toolBar = nullptr;
  ZQRReadStyleSettingView* m_stylePanel = nullptr;
  ui::View* m_grayView = nullptr;
  QPointer<ui::View> m_curPopoverView;
  ZQRPopPayView* m_popPayView = nullptr;
  ZQRPayLoginConfirm* m_loginConfirmView = nullptr;
  std::shared_ptr<ZQRCommand> m_showPopPayViewCommand;
  Observation m_payObservation;
  bool m_barsShown = false;
  Observation m_revision;
};

}  // namespace zq
