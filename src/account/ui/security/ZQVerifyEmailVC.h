#pragma once
// The e-mail verification screen ("账号安全设置"): the user has a code mailed to an address
// and sends address and code back, which binds the address to the account as its verified
// security e-mail.
#include "account/ui/security/ZQVerifyEmailView.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq {

namespace ui {
class Button;
class TableView;
}  // namespace ui
class ZQEmailListView;

class ZQVerifyEmailVC : public ZQBaseVC, public ZQVerifyEmailViewDelegate {
  Q_OBJECT
 public:
  // How long the send button stays disabled after the sent alert.
  static constexpr qint64 kResendDelayMs = 60000;

  explicit ZQVerifyEmailVC(QObject* parent = nullptr);

  QString subEmail() const { return m_subEmail; }
  // Written into the field at once when the form exists already.
  void setSubEmail(const QString& email);
  ZQVerifyEmailView* verlfyEmailView() const { return m_form; }
  ZQEmailListView* emailView() const { return m_emailView; }
  ui::TableView* tableView() const { return m_tableView; }

  void viewDidLoad() override;
  void updateVerifyViewTextFiled();

  void emailString(const QString& email, bool isValid) override;
  void bindingEmail(const QString& email, const QString& verifyCode, bool isValid) override;
  void recoverButtonState(ui::Button* button);
  void popViewContorller();

 private:
  bool reportNoNetwork() const;
  QString m_subEmail;
  ZQVerifyEmailView* m_form = nullptr;
  ZQEmailListView* m_emailView = nullptr;
  ui::TableView* m_tableView = nullptr;
};

}  // namespace zq
