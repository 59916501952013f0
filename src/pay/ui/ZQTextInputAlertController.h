#pragma once
// A card over the host screen in which the user types one line and confirms it; its
// default texts make it the custom tip amount pop-up. It becomes a child controller of
// the host, its root view dims the host's view and the card sits in the middle, lifted by
// 90 while the keyboard shows. It judges nothing: the host watches the field and checks
// the text it receives. Closing (confirm, close button, a touch on the dim layer) always
// fades it out and removes it from the host.
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WeakDelegate.h"

namespace zq::ui {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
}  // namespace zq::ui

namespace zq {

struct Notification;
class ZQTextInputAlertController;

class ZQTextInputAlertControllerDelegate {
 public:
  virtual ~ZQTextInputAlertControllerDelegate() = default;
  // Asked after the confirm block; the pop-up closes whatever the answer.
  virtual bool zqTextInputAlertController(ZQTextInputAlertController* controller, const QString& inputText) {
    Q_UNUSED(controller);
    Q_UNUSED(inputText);
    return true;
  }
};

class ZQTextInputAlertController : public ui::ViewController, public ui::TextFieldDelegate {
  Q_OBJECT
 public:
  static constexpr double kCardWidth = 290;
  static constexpr double kCardHeight = 172.5;
  static constexpr double kKeyboardLift = 90;

  explicit ZQTextInputAlertController(QObject* parent = nullptr);

  ui::ImageView* containerView() const { return m_containerView; }
  ui::Label* titleLabel() const { return m_titleLabel; }
  // Made on first use, so the host configures it before showing the pop-up.
  ui::TextField* textFeild();
  ui::Button* confirmButton() const { return m_confirmButton; }
  ui::Button* dismissButton() const { return m_dismissButton; }
  // Read once, when the view is built.
  QString alertTitle() const { return m_alertTitle; }
  void setAlertTitle(const QString& title) { m_alertTitle = title; }
  QString inputPlaceHolder() const { return m_inputPlaceHolder; }
  void setInputPlaceHolder(const QString& placeHolder) { m_inputPlaceHolder = placeHolder; }
  ZQTextInputAlertControllerDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQTextInputAlertControllerDelegate* delegate, QObject* owner = nullptr) {
    m_delegate.set(delegate, owner);
  }
  using ConfirmInput = std::function<void(const QString& text)>;
  ConfirmInput confirmInputBlock() const { return m_confirmInputBlock; }
  void setConfirmInputBlock(ConfirmInput block) { m_confirmInputBlock = std::move(block); }
  // The card's vertical offset from the root view's centre (−90 while the keyboard shows).
  double cardCenterYOffset() const;

  void showInViewController(ui::ViewController* host);
  void dismissViewController() { dismissViewControllerWithCompletion(nullptr); }
  void dismissViewControllerWithCompletion(std::function<void(bool finished)> completion);
  void dismissViewControllerWithOutAnimation();
  void confirmButtonDidClicked();
  void keyboardWillShow(const Notification& notification);
  void keyboardWillHide(const Notification& notification);

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) override;

 private:
  void moveCard(const Notification& notification, double offset);
  void endEditing();
  void leaveHost();

  QString m_alertTitle;
  QString m_inputPlaceHolder;
  ConfirmInput m_confirmInputBlock;
  ui::WeakDelegate<ZQTextInputAlertControllerDelegate> m_delegate;
  QPointer<ui::TextField> m_textFeild;
  ui::ImageView* m_containerView = nullptr;
  ui::Label* m_titleLabel = nullptr;
  ui::Button* m_confirmButton = nullptr;
  ui::Button* m_dismissButton = nullptr;
  std::shared_ptr<ui::LayoutConstraint> m_cardCenterY;
};

}  // namespace zq
