#pragma once
// The tipping page of one book (entity type 4) or programme (2): a green header with six
// amount buttons (five preset amounts from the strategies and "自定义") and the message
// field, the pay-type line with "切换", the wide tip button ("打赏%@元", or
// "墨鲸币余额不足,先去充值" when coins do not reach), and the supporter strip. The tip button
// pays through the view model: coins after a confirmation sheet, WeChat Pay or Alipay
// directly; it takes no further tap until the payment's outcome is known. The page stays
// open after a tip. The presenter below is how the account gate opens it.
#include <QPointer>

#include "API/ZQError.h"
#include "account/CheckAccountLogin.h"
#include "pay/ui/ZQRewardViewModel.h"
#include "platform/ui/TextField.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ui/comments/ZQWriteCommentView.h"

namespace zq::ui {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
}  // namespace zq::ui

namespace zq {

struct Notification;
class ZQRewardUserListView;

class ZQRewardViewController : public ZQBaseVC, public ui::TextFieldDelegate {
  Q_OBJECT
 public:
  static constexpr int kCustomButtonIndex = 5;
  static constexpr double kKeyboardLift = 90;

  ZQRewardViewController(qint64 entityType, qint64 entityId, QObject* parent = nullptr);
  ~ZQRewardViewController() override;

  qint64 entityType() const { return m_entityType; }
  qint64 entityId() const { return m_entityId; }
  void setEntityType(qint64 entityType) { m_entityType = entityType; }
  void setEntityId(qint64 entityId) { m_entityId = entityId; }

  ZQRewardViewModel* viewModel() const { return m_viewModel; }
  ui::ImageView* greenBackgroundView() const { return m_greenBackgroundView; }
  // In grid order: [2元, 5元, 10元, 50元, 100元, 自定义] by their built-in titles.
  const QList<ui::Button*>& moneyButtons() const { return m_moneyButtons; }
  ui::Label* indicateLabel() const { return m_indicateLabel; }
  ui::TextField* leaveMsgTextField() const { return m_leaveMsgTextField; }
  ui::View* rewardTypeHolder() const { return m_rewardTypeHolder; }
  ui::Label* rewardTypeLabel() const { return m_rewardTypeLabel; }
  ui::Button* switchRewardTypeBtn() const { return m_switchRewardTypeBtn; }
  ui::Button* rewardButton() const { return m_rewardButton; }
  ZQRewardUserListView* rewardListView() const { return m_rewardListView; }
  ZQWriteCommentView* writeCommentView() const { return m_writeCommentView; }
  // The header's offset below the navigation bar (−90 while the keyboard shows on the
  // smallest phones).
  double headerTopOffset() const;
  // True from the start of a payment until its outcome.
  bool isPaying() const { return m_isPaying; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void moneyButtonDidClicked(ui::Button* button);
  void alertControllerTextFieldDidChangeText(ui::TextField* field);
  void payTypeSwitchButtonDidClicked();
  void rewardButtonDidClicked();
  void keyboardWillShow(const Notification& notification);
  void keyboardWillHide(const Notification& notification);
  bool textFieldShouldBeginEditing(ui::TextField* field) override;
  bool textFieldShouldClear(ui::TextField* field) override;

  // Digits only (any script), not starting with "0", and at most maxRewardMoney.
  bool isInputMoneyAmountStrValid(const QString& text) const;
  void setDefualtRewardMoneyAndMoneyList();
  void updatePayType(qint64 payType);
  // The yuan read back from the tip button's title: the non-digits at both ends dropped,
  // the rest as an integer held to the 64-bit range; 0 when nothing is left.
  qint64 getRewardPrice() const;
  void updateRewardMoneyAmount();
  void showRewardErrMsgWithOriginalErr(const ZQErrorPtr& error);
  // The leading decimal digits of `text` (of any script) as a number held to the
  // 64-bit range; 0 when it starts with none.
  static qint64 saturatedDigitsValue(QStringView text);

 private:
  void setupNavBar();
  void setupGreenBackgroundView();
  void setupIndicateLabel();
  void setupMoneyButtons();
  void setupLeaveMsgTextField();
  void setupRewardTypeLabelAndSwitchBtn();
  void setupRewardButton();
  void setupRewardUserList();
  void selectMoneyButton(ui::Button* button);
  void moveHeader(const Notification& notification, double offset);
  void openMessagePanel();
  void closeMessagePanel();
  void payReward(qint64 price);
  void showMessageAlert(const QString& message, const QString& button);

  qint64 m_entityType = 0;
  qint64 m_entityId = 0;
  QPointer<ZQRewardViewModel> m_viewModel;
  ui::ImageView* m_greenBackgroundView = nullptr;
  QList<ui::Button*> m_moneyButtons;
  ui::Label* m_indicateLabel = nullptr;
  ui::TextField* m_leaveMsgTextField = nullptr;
  ui::View* m_rewardTypeHolder = nullptr;
  ui::Label* m_rewardTypeLabel = nullptr;
  ui::Button* m_switchRewardTypeBtn = nullptr;
  ui::Button* m_rewardButton = nullptr;
  ZQRewardUserListView* m_rewardListView = nullptr;
  QPointer<ZQWriteCommentView> m_writeCommentView;
  std::shared_ptr<ui::LayoutConstraint> m_headerTop;
  std::shared_ptr<ui::LayoutConstraint> m_typeHolderWidth;
  bool m_isPaying = false;
};

class ZQRewardVCPresenter : public ZQRewardPresenter {
 public:
  void pushRewardFrom(QObject* screen, qint64 entityType, qint64 entityId) override;
};

}  // namespace zq
