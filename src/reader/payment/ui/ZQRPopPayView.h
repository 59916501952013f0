#pragma once
// The purchase sheet of the reading screen: where the purchase starts, the options grid
// (chapter style) or "整本购买本书" (whole-book style), the price (and the member price),
// the coin and ticket balances, the automatic-purchase box, the become-VIP button, one pay
// button ("确认购买", or "余额不足，去充值" when the balances fall short) and the
// explanation. It shows its view model (ZQRPopPayViewModel) and executes the commands its
// host hands it; it never sends a request. Its day or night look comes from the reader's
// appearance table on every layout pass.
//
// Layout: 404 points tall in chapter style, 282 in whole-book style; the grid holds four
// options to a row, with 15-point insets on the 4.7- and 5.5-inch screen classes (the
// longer side 667 or 736) and 10 on the others.
#include <QPointer>
#include <memory>

#include "platform/foundation/Observable.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/View.h"

namespace zq::ui {
class Button;
class Label;
class TapGestureRecognizer;
}  // namespace zq::ui

namespace zq {

class ZQChangeImagePositionButton;
class ZQRCommand;
class ZQRLoadingView;
class ZQRPopPayViewModel;

class ZQRPopPayView : public ui::View, public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
 public:
  static constexpr double kWholeBookHeight = 282;
  static constexpr double kChapterHeight = 282 + 102 + 20;
  static constexpr double kItemHeight = 34;

  explicit ZQRPopPayView(const QRectF& frame = QRectF(), QObject* parent = nullptr);
  ~ZQRPopPayView() override;

  // The box's default: the first "readAutoPurchase" strategy's value read as a boolean
  // (false without one).
  static bool defaultAutoPaymentCheckBox();
  // A strategy text as a boolean: after blanks, Y, y, T or t, or (after a sign and zeros)
  // a digit from 1 to 9 is true; anything else false.
  static bool strategyBoolValue(const QString& text);

  // Keeps the model and follows its `calculating`, `selectedIndexPath` and `dataSources`
  // (the current value at once, then every change); binding again replaces the earlier
  // observations.
  void bindViewModel(std::shared_ptr<ZQRPopPayViewModel> viewModel);
  const std::shared_ptr<ZQRPopPayViewModel>& viewModel() const { return m_viewModel; }
  void setupAutoBuyCheckboxDefault(bool checked);
  bool isAutoBuy() const;
  void reloadData();
  // Stops the price load and selects the first option again.
  void dismiss();

  // ---- the commands the host makes ----
  void setJumpToPayCommand(std::shared_ptr<ZQRCommand> c) { m_jumpToPayCommand = std::move(c); }
  void setJumpToRechargeCommand(std::shared_ptr<ZQRCommand> c) { m_jumpToRechargeCommand = std::move(c); }
  void setJumpToVIPMemberVCCommand(std::shared_ptr<ZQRCommand> c) { m_jumpToVIPMemberVCCommand = std::move(c); }
  void setAutoBuyButtonTapCommand(std::shared_ptr<ZQRCommand> c) { m_autoBuyButtonTapCommand = std::move(c); }
  void setSelectPayItemCommand(std::shared_ptr<ZQRCommand> c) { m_selectPayItemCommand = std::move(c); }
  const std::shared_ptr<ZQRCommand>& jumpToPayCommand() const { return m_jumpToPayCommand; }
  const std::shared_ptr<ZQRCommand>& jumpToRechargeCommand() const { return m_jumpToRechargeCommand; }
  const std::shared_ptr<ZQRCommand>& jumpToVIPMemberVCCommand() const { return m_jumpToVIPMemberVCCommand; }
  const std::shared_ptr<ZQRCommand>& autoBuyButtonTapCommand() const { return m_autoBuyButtonTapCommand; }
  const std::shared_ptr<ZQRCommand>& selectPayItemCommand() const { return m_selectPayItemCommand; }

  // ---- texts ----
  // "%@墨鲸币" of `price` fen, the number at 30 points; when `discounted`, " 会员价" and
  // "（原价%@墨鲸币）" of `rawPrice`, struck through inside the brackets.
  static ui::AttributedString attributeAmountWithPrice(qint64 price, bool discounted, qint64 rawPrice);
  // `fen` as coins at the user manager's ratio, one digit cut toward zero.
  static QString stringOfPrice(qint64 fen);
  // The start chapter's title (or "整本购买本书") in the title's colour and font; empty
  // for an empty title.
  ui::AttributedString attributeTitleWithTitle(const QString& title) const;

  void layoutSubviews() override;

  // ---- grid ----
  int numberOfSectionsInCollectionView(ui::CollectionView*) override;
  int numberOfItemsInSection(ui::CollectionView*, int section) override;
  ui::CollectionViewCell* cellForItemAtIndexPath(ui::CollectionView*, const ui::IndexPath& p) override;
  void didSelectItemAtIndexPath(ui::CollectionView*, const ui::IndexPath& p) override;
  QSizeF sizeForItemAtIndexPath(ui::CollectionView*, const ui::IndexPath&) override;
  std::optional<ui::EdgeInsets> insetForSectionAtIndex(ui::CollectionView*, int) override;
  double minimumLineSpacingForSection(ui::CollectionView*, int) override { return 0; }
  double minimumInteritemSpacingForSection(ui::CollectionView*, int) override { return sectionInset(); }
  // 15 on the 4.7- and 5.5-inch screen classes, else 10.
  static double sectionInset();

  // ---- elements ----
  ui::Label* titleLeftText() const { return m_titleLeftText; }
  ui::Label* titleRightText() const { return m_titleRightText; }
  ui::Label* title() const { return m_title; }
  // The title's x and width (the two constants the layout places it with).
  double titleX() const { return m_titleX; }
  double titleWidth() const { return m_titleWidth; }
  ui::CollectionView* collectionView() const { return m_collectionView; }
  ui::View* lineBelowCollectionView() const { return m_line; }
  ui::Label* tipLabel() const { return m_tipLabel; }
  ui::Label* priceTipLabel() const { return m_priceTipLabel; }
  ui::Label* amountLabel() const { return m_amountLabel; }
  ui::Label* vipAmountLabel() const { return m_vipAmountLabel; }
  ZQChangeImagePositionButton* discountButton() const { return m_discountButton; }
  ui::Label* balanceTipLabel() const { return m_balanceTipLabel; }
  ui::Label* balanceLabel() const { return m_balanceLabel; }
  ui::Label* ticketLabel() const { return m_ticketLabel; }
  ZQChangeImagePositionButton* autoBuyButton() const { return m_autoBuyButton; }
  ui::Button* payButton() const { return m_payButton; }
  ui::Label* desc() const { return m_desc; }
  ui::View* maskView() const { return m_maskView; }
  ui::View* errorWrapper() const { return m_errorWrapper; }
  ui::Label* errorMessageLabel() const { return m_errorMessageLabel; }
  ZQRLoadingView* loadingView() const { return m_loadingView; }
  ui::TapGestureRecognizer* tapGesture() const { return m_tapGesture; }
  // True while the pay button's action is the purchase (false: the recharge).
  bool payButtonPays() const { return m_payActionPays; }

 private:
  void awakeFromNib();
  void calculatingChanged(bool calculating);
  void layoutTitle();
  void setupPayButton();
  void setupAmountLabelText();
  void setupDiscountButton();
  void configureDisplayViewAccordingStyle(qint64 style);
  void configureUIWithSelfTheme();
  void placeContent();
  qint64 currentStyle() const;
  void didClickedPayButtonPay();
  void didClickedPayButtonRecharge();
  void didClickDiscountButton();
  void didClickedAutoBuyButton();

  std::shared_ptr<ZQRPopPayViewModel> m_viewModel;
  std::shared_ptr<ZQRCommand> m_jumpToPayCommand;
  std::shared_ptr<ZQRCommand> m_jumpToRechargeCommand;
  std::shared_ptr<ZQRCommand> m_jumpToVIPMemberVCCommand;
  std::shared_ptr<ZQRCommand> m_autoBuyButtonTapCommand;
  std::shared_ptr<ZQRCommand> m_selectPayItemCommand;
  QList<Observation> m_observations;

  ui::Label* m_titleLeftText = nullptr;
  ui::Label* m_titleRightText = nullptr;
  ui::Label* m_title = nullptr;
  ui::CollectionView* m_collectionView = nullptr;
  ui::View* m_line = nullptr;
  ui::Label* m_tipLabel = nullptr;
  ui::Label* m_priceTipLabel = nullptr;
  ui::Label* m_amountLabel = nullptr;
  ui::Label* m_vipAmountLabel = nullptr;
  ZQChangeImagePositionButton* m_discountButton = nullptr;
  ui::Label* m_balanceTipLabel = nullptr;
  ui::Label* m_balanceLabel = nullptr;
  ui::Label* m_ticketLabel = nullptr;
  ZQChangeImagePositionButton* m_autoBuyButton = nullptr;
  ui::Button* m_payButton = nullptr;
  ui::Label* m_desc = nullptr;
  ui::View* m_maskView = nullptr;
  ui::View* m_errorWrapper = nullptr;
  ui::Label* m_errorMessageLabel = nullptr;
  ZQRLoadingView* m_loadingView = nullptr;
  ui::TapGestureRecognizer* m_tapGesture = nullptr;

  int m_payTarget = -1;
  bool m_payActionPays = false;
  double m_titleX = 0;
  double m_titleWidth = 0;
  qint64 m_layoutStyle = 0;
};

}  // namespace zq
