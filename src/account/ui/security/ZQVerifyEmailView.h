#pragma once
// The e-mail verification form: the address, the code with its "往邮箱发送验证码" button at
// the right, and "验证邮箱". The buttons report the typed texts and whether they have the
// right form to the delegate; the code field takes at most 8 characters, typed or pasted.
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

namespace zq {

namespace ui {
class Button;
}

class ZQVerifyEmailViewDelegate {
 public:
  virtual ~ZQVerifyEmailViewDelegate() = default;
  virtual void emailString(const QString& email, bool isValid) = 0;
  virtual void bindingEmail(const QString& email, const QString& verifyCode, bool isValid) = 0;
};

class ZQVerifyEmailView : public ui::View, public ui::TextFieldDelegate {
 public:
  static constexpr int kMaxCodeLength = 8;
  static constexpr double kHeight = 238;

  explicit ZQVerifyEmailView(const QRectF& frame, QObject* parent = nullptr);

  ui::TextField* textField() const { return m_email; }
  ui::TextField* verifyCodeField() const { return m_code; }
  ui::Button* sendVerifyBtn() const { return m_sendVerify; }
  ui::View* rightCodeView() const { return m_rightCode; }
  ui::Button* sendBindingBtn() const { return m_sendBinding; }
  ZQVerifyEmailViewDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQVerifyEmailViewDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }

  void didClickSendVerify();
  void didClickSendBinding();

  bool textFieldShouldChangeCharacters(ui::TextField* field, int start, int length,
                                       const QString& replacement) override;
  bool textFieldShouldReturn(ui::TextField* field) override;

 private:
  void setepUI();
  ui::TextField* m_email = nullptr;
  ui::TextField* m_code = nullptr;
  ui::Button* m_sendVerify = nullptr;
  ui::View* m_rightCode = nullptr;
  ui::Button* m_sendBinding = nullptr;
  ui::WeakDelegate<ZQVerifyEmailViewDelegate> m_delegate;
};

}  // namespace zq
