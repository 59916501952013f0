#pragma once
// The password-recovery choice screen, opened from the login screen's "忘记密码?" with
// the account the user typed.
#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQLookforPasswordVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQLookforPasswordVC(QObject* parent = nullptr);

  QString account() const { return m_account; }
  void setAccount(const QString& account) { m_account = account; }

 private:
  QString m_account;
};

}  // namespace zq
