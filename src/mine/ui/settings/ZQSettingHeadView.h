#pragma once
// The settings family's head view of the login state: logged out it offers "注册" and
// "登录" beside "尚未登录"; logged in it shows the user's avatar, nickname and account (or
// security e-mail) with a "切换帐号" button, which asks for a login too.
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

#include <memory>

namespace zq::ui {
class Button;
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQSettingHeadView;
class ZQUser;

class ZQSettingHeadViewDelegate {
 public:
  virtual ~ZQSettingHeadViewDelegate() = default;
  virtual void settingHeadViewWillLogin(ZQSettingHeadView*) {}
  virtual void settingHeadViewWillRegister(ZQSettingHeadView*) {}
};

class ZQSettingHeadView : public ui::View {
 public:
  static constexpr double kHeight = 84;
  explicit ZQSettingHeadView(const QRectF& frame, QObject* parent = nullptr);

  ui::ImageView* picture() const { return m_picture; }
  ui::Label* nickNameLabel() const { return m_nickName; }
  ui::Label* accountLabel() const { return m_account; }
  ui::Label* noLoginLabel() const { return m_noLogin; }
  ui::Button* loginButton() const { return m_login; }
  ui::Button* registerButton() const { return m_register; }
  ui::Button* switchButton() const { return m_switch; }
  void setDelegate(ZQSettingHeadViewDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  ZQSettingHeadViewDelegate* delegate() const { return m_delegate.get(); }

  void showContentInLogin(bool login, const std::shared_ptr<ZQUser>& user);
  void showLoginUser(const std::shared_ptr<ZQUser>& user);
  // The account text shown for `user`: its account when that is an e-mail address, else
  // its e-mail, else "尚未设置安全邮箱".
  static QString accountTextOf(const ZQUser& user);

  void layoutSubviews() override;

 private:
  ui::ImageView* m_picture = nullptr;
  ui::Label* m_nickName = nullptr;
  ui::Label* m_account = nullptr;
  ui::Label* m_noLogin = nullptr;
  ui::Button* m_login = nullptr;
  ui::Button* m_register = nullptr;
  ui::Button* m_switch = nullptr;
  ui::WeakDelegate<ZQSettingHeadViewDelegate> m_delegate;
};

}  // namespace zq
