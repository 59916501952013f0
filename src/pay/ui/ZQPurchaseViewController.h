#pragma once
// The chapter purchase sheet: over the dimmed host a white panel at the bottom that says
// from which chapter the purchase starts, offers the purchase choices in a grid (with a
// custom count), shows the price, the member price, the coin and ticket balances, and buys
// the chosen chapters through its view model. From it the listener reaches the recharge
// page, the membership page and the login screen. A failed load or purchase closes it;
// there is no retry inside the sheet.
#include "platform/foundation/Dispatch.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/CollectionView.h"
#include "reader/payment/ui/ZQRPopChooseCountView.h"
#include "screen/ui/ZQBaseVC.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace zq::ui {
class Button;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQPurchaseViewModel;
class ZQRLoadingView;

class ZQPurchaseViewController : public ZQBaseVC,
                                 public ui::CollectionViewDataSource,
                                 public ui::CollectionViewDelegate,
                                 public ZQRPopChooseCountViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kSlideSeconds = 0.25;
  static constexpr qint64 kMinimumLoadingMs = 1000;
  static constexpr double kGridHeight = 54;
  static constexpr double kItemHeight = 34;
  static constexpr double kGridInset = 10;

  ZQPurchaseViewController(qint64 bookId, qint64 sectionIndex, const QString& sectionName, QObject* parent = nullptr);
  ~ZQPurchaseViewController() override;

  qint64 bookId() const { return m_bookId; }
  qint64 sectionIndex() const { return m_sectionIndex; }
  QString sectionName() const { return m_sectionName; }
  ui::ViewController* jumpViewController() const { return m_jump; }
  ZQPurchaseViewModel* viewModel() const { return m_viewModel.get(); }
  // A failed or empty load ended and the sheet waits out its minimum display to close.
  bool isWaitingToClose() const { return m_waitingToClose; }

  // Becomes a child of `host`, covering its view, and loads the price. Without a network
  // it shows the no-network tip instead and is deleted.
  void showInViewController(ui::ViewController* host);
  void dismissViewController();
  void dismissViewControllerWithCompletion(std::function<void(bool finished)> completion);
  void dismissViewControllerWithOutAnimation();
  // Fills every text from the view model.
  void reloadData();

  // ---- views ----
  ui::View* backView() const { return m_backView; }
  ui::View* loadingView() const { return m_loadingView; }
  ZQRLoadingView* subLoadingView() const { return m_subLoadingView; }
  ui::View* sectionTitleContainer() const { return m_sectionTitleContainer; }
  ui::Label* leftsectionTitle() const { return m_leftsectionTitle; }
  ui::Label* sectionTitleLabel() const { return m_sectionTitleLabel; }
  ui::Label* rightsectionTitle() const { return m_rightsectionTitle; }
  ui::Label* tipLabel() const { return m_tipLabel; }
  ui::CollectionView* collectionView() const { return m_collectionView; }
  ui::View* separateLine() const { return m_separateLine; }
  ui::Label* priceLabel() const { return m_priceLabel; }
  ui::Label* coinTipLabel() const { return m_coinTipLabel; }
  ui::Label* vipAmountLabel() const { return m_vipAmountLabel; }
  ui::Label* balanceLabel() const { return m_balanceLabel; }
  ui::Label* ticketLabel() const { return m_ticketLabel; }
  ui::Button* payButton() const { return m_payButton; }
  ui::Button* vipLinkBtn() const { return m_vipLinkBtn; }
  ui::Label* descLab() const { return m_descLab; }

  // ---- texts ----
  // A server amount given in tenths of a fen as coins, one decimal, cut toward zero.
  static QString stringOfPrice(qint64 fenTenths);
  static ui::AttributedString attributeAmountWithPrice(qint64 amountTenths, bool haveVIP, qint64 rawTenths);

  void viewDidLoad() override;
  void touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) override;

  // ---- steps ----
  void initBookPriceData();
  void didClickedPayButtonPay();
  void confirmPurchaseButtonClicked();
  void showUnloginAlertView();
  void didClickVipLinkBtn();
  void showChooseCountView();

  // ---- the choice grid ----
  int numberOfItemsInSection(ui::CollectionView*, int section) override;
  ui::CollectionViewCell* cellForItemAtIndexPath(ui::CollectionView* collection, const ui::IndexPath& path) override;
  void didSelectItemAtIndexPath(ui::CollectionView* collection, const ui::IndexPath& path) override;
  QSizeF sizeForItemAtIndexPath(ui::CollectionView* collection, const ui::IndexPath& path) override;
  std::optional<ui::EdgeInsets> insetForSectionAtIndex(ui::CollectionView*, int) override;
  double minimumInteritemSpacingForSection(ui::CollectionView*, int) override;

  // ---- the count dialog ----
  void popChooseDidFinishChosenCount(qint64 count) override;
  void inputCountOutOfRange(qint64 count) override;

 private:
  void buildViews();
  void layoutPanel();
  void productViewShowWithOption(int option);
  void productDiscountDisplayWithType(int type);
  void productPayButtonShowWithOption(int option);
  void setupAmountLabelText();
  void configureDisplayViewAccordingStyle();
  void reloadGrid();
  void collectionViewConfigCell(ui::CollectionViewCell* cell, const ui::IndexPath& path);
  ui::AttributedString attributeTitleWithTitle(const QString& title, ui::Label* label, bool highlight) const;
  void closeAfterLoadingWithTip(qint64 startMs, std::function<void()> tip);
  void registerGuest();
  bool isWholeBook() const;

  qint64 m_bookId = 0;
  qint64 m_sectionIndex = 0;
  QString m_sectionName;
  std::shared_ptr<ZQPurchaseViewModel> m_viewModel;
  QPointer<ui::ViewController> m_jump;
  ui::TextAttributes m_priceLabAtt;
  bool m_closing = false;
  bool m_vipLinkShown = false;
  bool m_waitingToClose = false;
  DispatchHandle m_loadingWait;

  ui::View* m_backView = nullptr;
  ui::View* m_loadingView = nullptr;
  ZQRLoadingView* m_subLoadingView = nullptr;
  ui::View* m_sectionTitleContainer = nullptr;
  ui::Label* m_leftsectionTitle = nullptr;
  ui::Label* m_sectionTitleLabel = nullptr;
  ui::Label* m_rightsectionTitle = nullptr;
  ui::Label* m_tipLabel = nullptr;
  ui::CollectionView* m_collectionView = nullptr;
  ui::View* m_separateLine = nullptr;
  ui::Label* m_priceTipLabel = nullptr;
  ui::Label* m_priceLabel = nullptr;
  ui::Label* m_coinTipLabel = nullptr;
  ui::Label* m_vipAmountLabel = nullptr;
  ui::Label* m_balanceTipLabel = nullptr;
  ui::Label* m_balanceLabel = nullptr;
  ui::Label* m_ticketLabel = nullptr;
  ui::Button* m_payButton = nullptr;
  ui::Button* m_vipLinkBtn = nullptr;
  ui::Label* m_descLab = nullptr;
};

}  // namespace zq
