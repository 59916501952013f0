#pragma once
// The points exchange's pop-up: a dimmed layer over the key window with a dialog of a
// title, a message, a sub-message and one button. The button closes the pop-up and then
// runs the stored action on its target (while the target lives); the close button and a
// tap outside the dialog only close it. Nobody keeps the pop-up: it owns itself from
// `show` until its fade-out has ended, and then neither it nor its views remain.
#include <QPointer>
#include <functional>

#include "screen/ui/ZQBaseVC.h"

namespace zq::ui {
class Button;
class Label;
class TapGestureRecognizer;
}  // namespace zq::ui

namespace zq {

class ZQDialogImageView;

class ZQExchangeTipHUD : public ZQBaseVC {
  Q_OBJECT
 public:
  static constexpr double kDialogWidth = 302;
  static constexpr double kDialogHeight = 183;
  static constexpr double kFadeDuration = 0.25;

  // Stores the texts, the target and the action; nothing shows yet.
  static ZQExchangeTipHUD* tipHUDWithTitle(const QString& title, const QString& message, const QString& subMessage,
                                           const QString& buttonTitle, QObject* target, std::function<void()> action);

  void show();
  void dismiss();
  void onBottomButtonTap(ui::Button* sender);

  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::Label* message() const { return m_message; }
  ui::Label* subMessage() const { return m_subMessage; }
  ui::Button* bottomButton() const { return m_bottomButton; }
  ZQDialogImageView* dialog() const { return m_dialog; }
  ui::TapGestureRecognizer* tapGesture() const { return m_tapGesture; }
  const QString& titleText() const { return m_titleText; }
  const QString& messageText() const { return m_messageText; }
  const QString& subMessageText() const { return m_subMessageText; }
  const QString& buttonTitle() const { return m_buttonTitle; }
  QObject* target() const { return m_target; }

  void viewDidLoad() override;

 private:
  explicit ZQExchangeTipHUD(QObject* parent = nullptr);
  void createSubViews();
  // A tap on the layer closes the pop-up only outside the dialog.
  bool tapIsOutsideDialog(ui::GestureRecognizer* gesture) const;

  ui::Label* m_titleLabel = nullptr;
  ui::Label* m_message = nullptr;
  ui::Label* m_subMessage = nullptr;
  ui::Button* m_bottomButton = nullptr;
  ZQDialogImageView* m_dialog = nullptr;
  ui::TapGestureRecognizer* m_tapGesture = nullptr;
  QString m_titleText;
  QString m_messageText;
  QString m_subMessageText;
  QString m_buttonTitle;
  QPointer<QObject> m_target;
  std::function<void()> m_action;
  bool m_dismissing = false;
};

}  // namespace zq
