#pragma once
// The password-recovery choice screen "找回密码", opened from the login screen's "忘记密码?"
// with the account the user typed: recover by the account's security questions, or by a
// reset link mailed to the login e-mail.
#include "screen/ui/ZQBaseVC.h"

#include <QJsonObject>

namespace zq {

namespace ui {
class Button;
}

class ZQLookforPasswordVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQLookforPasswordVC(QObject* parent = nullptr);

  QString account() const { return m_account; }
  void setAccount(const QString& account) { m_account = account; }

  void viewDidLoad() override;

  ui::Button* questionButton() const { return m_questionButton; }
  ui::Button* mailButton() const { return m_mailButton; }

  void didClickQuestionButton();
  void didClickMailButton();

  // A question reply the question screen can use: both "question_A" and "question_B" texts.
  static bool hasQuestions(const QJsonObject& reply);

 private:
  QString m_account;
  ui::Button* m_questionButton = nullptr;
  ui::Button* m_mailButton = nullptr;
};

}  // namespace zq
