/*
 * Builds the form, checks what it reports, sends it through ZQAccountOperations and carries the
 * result into the session. viewDidLoad creates the form before the e-mail list and the prefilled
 * address, since both need its text field. The form then calls emailString and bindingEmail as its
 * delegate; each runs its checks in turn, puts up a progress display and starts a request. The
 * completions hold the screen through a QPointer, because it can be closed before a reply comes.
 */
#include "account/ui/security/ZQVerifyEmailVC.h"

#include "API/ZQNetManager.h"
#include "account/ZQUserManager.h"
#include "account/requests/ZQAccountOperations.h"
#include "account/ui/login/ZQEmailListView.h"
#include "base/ZQCheckDataTool.h"
#include "models/ZQUser.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QPointer>

namespace zq {

namespace {
void verifyEmailVCTip(const QString& text) { ZQTranslucenceView::showTipsWithTitle(text); }
}  // namespace

ZQVerifyEmailVC::ZQVerifyEmailVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("账号安全设置")); }

// Before viewDidLoad the address is only kept, and updateVerifyViewTextFiled writes it later. An
// empty address clears an existing field, but at load it leaves the account's address in place.
void ZQVerifyEmailVC::setSubEmail(const QString& email) {
  m_subEmail = email;
  if (m_form) m_form->textField()->setText(email);
}

void ZQVerifyEmailVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("账号安全设置"));
  addLeftBackBarItem(this);
  addRightNavigationPlayingBarItem(this);
  view()->setBackgroundColor(style::kPageBackground);

  const QRectF bounds = view()->bounds();
  const double bar = customBarHeight();
  m_tableView = new ui::TableView(ui::TableView::Style::Plain);
  m_tableView->setFrame(QRectF(0, bar, bounds.width(), bounds.height() - bar));
  m_tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_tableView->setShowsVerticalScrollIndicator(false);
  m_tableView->setBackgroundColor(view()->backgroundColor());
  view()->addSubview(m_tableView);

  m_form = new ZQVerifyEmailView(QRectF(0, 0, m_tableView->frame().width(), ZQVerifyEmailView::kHeight));
  m_form->setBackgroundColor(view()->backgroundColor());
  m_form->setDelegate(this, this);
  m_tableView->addSubview(m_form);

  auto* tap = new ui::TapGestureRecognizer;
  // With cancelling off, a tap that closes the keyboard still reaches the button or field under
  // it.
  tap->setCancelsTouchesInView(false);
  QPointer<ZQVerifyEmailVC> self(this);
  tap->addTarget([self](ui::GestureRecognizer*) {
    if (self && self->view()->window()) self->view()->window()->endEditing(true);
  });
  m_tableView->addGestureRecognizer(tap);

  // This frame matches the form's e-mail field (15 in, 38 down, 44 high), and the form sits at the
  // table's origin, so a layout change there has to be repeated here.
  m_emailView = new ZQEmailListView(QRectF(15, 38, bounds.width() - 30, 44), m_form->textField());
  m_emailView->setBackgroundColor(style::kClear);
  m_tableView->addSubview(m_emailView);
  updateVerifyViewTextFiled();
  // The table was added after the bar, so the bar has to be raised to stay on top.
  bringNavigationBarToFront(this);
}

// The later write wins: an address given through setSubEmail replaces the account name, which is
// used only if it has the form of an e-mail address.
void ZQVerifyEmailVC::updateVerifyViewTextFiled() {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  if (user && ZQCheckDataTool::checkForEmail(user->account)) m_form->textField()->setText(user->account);
  if (!m_subEmail.isEmpty()) m_form->textField()->setText(m_subEmail);
}

bool ZQVerifyEmailVC::reportNoNetwork() const {
  if (ZQNetManager::getNetworkStatus() != 0) return false;
  ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络!"), QStringLiteral("wifi_home"));
  return true;
}

// The empty check comes before the format check, so an empty field gets its own message whatever
// isValid says.
void ZQVerifyEmailVC::emailString(const QString& email, bool isValid) {
  if (reportNoNetwork()) return;
  if (email.isEmpty()) return verifyEmailVCTip(QStringLiteral("邮箱为空"));
  if (!isValid) return verifyEmailVCTip(QStringLiteral("邮箱格式错误"));
  ui::ProgressHud::show(QString());
  QPointer<ZQVerifyEmailVC> self(this);
  ZQAccountOperations::shareDataManger().sendEmailToCheckValidWithEmail(
      email,
      [self](bool) {
        // The progress display is not tied to this screen, so it is dismissed before the check
        // that the screen still exists.
        ui::ProgressHud::dismiss();
        if (!self) return;
        auto* alert = new ZQAlertView(QStringLiteral("提示"), QStringLiteral("邮件已经发送到您的邮箱，请登录邮箱进行验证！"),
                                      {QStringLiteral("知道了")}, [self](qint64) {
                                        if (!self || !self->m_form) return;
                                        ui::Button* button = self->m_form->sendVerifyBtn();
                                        button->setEnabled(false);
                                        // The wait begins when the alert calls back, not when the
                                        // mail goes out; the button stays usable until then.
                                        dispatchAfter(kResendDelayMs, [self, button] {
                                          if (self) self->recoverButtonState(button);
                                        });
                                      });
        auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
        overlay->showView(alert, 0);
      },
      [](const ZQErrorPtr& error) { ui::ProgressHud::showError(error ? error->errorMessage() : QString()); });
}

// Here isValid speaks of the code, not of the address, so the address is checked again.
void ZQVerifyEmailVC::bindingEmail(const QString& email, const QString& verifyCode, bool isValid) {
  if (reportNoNetwork()) return;
  if (email.isEmpty()) return verifyEmailVCTip(QStringLiteral("邮箱为空"));
  if (!ZQCheckDataTool::checkForEmail(email)) return verifyEmailVCTip(QStringLiteral("邮箱格式错误"));
  if (verifyCode.isEmpty()) return verifyEmailVCTip(QStringLiteral("验证码为空"));
  if (!isValid) return verifyEmailVCTip(QStringLiteral("验证码不能含有特殊符号"));
  ui::ProgressHud::show(QStringLiteral("正在验证"));
  QPointer<ZQVerifyEmailVC> self(this);
  ZQAccountOperations::shareDataManger().bindingEmailToCheckValidWithEmail(
      email, verifyCode,
      [self, email](bool) {
        ui::ProgressHud::showSuccess(QStringLiteral("验证成功"));
        auto& session = ZQUserManager::shareUserManager();
        // The session is updated even if the screen has been closed meanwhile; only the pop at the
        // end needs it.
        if (const auto user = session.activeUser()) {
          // The address is now the account's security e-mail, and it is verified.
          user->userState |= 2 | 4;
          user->email = email;
          session.setActiveUser(user);
        }
        // Posted after setActiveUser, so an observer that reads the active user finds the new
        // address.
        NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQMyAccoutInfoChangedNotification));
        if (self) self->popViewContorller();
      },
      [](const ZQErrorPtr& error) { ui::ProgressHud::showError(error ? error->errorMessage() : QString()); });
}

void ZQVerifyEmailVC::recoverButtonState(ui::Button* button) {
  if (button) button->setEnabled(true);
}

void ZQVerifyEmailVC::popViewContorller() {
  if (navigationController()) navigationController()->popViewController(true);
}

}  // namespace zq
