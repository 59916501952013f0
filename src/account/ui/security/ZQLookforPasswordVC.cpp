/*
 * Offers two routes to recovery and opens the screen for the one chosen. The mail route goes
 * straight to its screen. The question route first asks the service for the account's questions
 * and moves on only when the reply holds both, handing the reply and the account to the next
 * screen. Both routes need a navigation controller to get anywhere.
 */
#include "account/ui/security/ZQLookforPasswordVC.h"

#include "account/requests/ZQAccountOperations.h"
#include "account/ui/security/ZQPwdByMailVC.h"
#include "account/ui/security/ZQPwdByQuestionVC.h"
#include "account/ui/security/ZQSecurityArt.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QPointer>

namespace zq {

namespace {
constexpr double kLeft = 12;
constexpr double kButtonH = 44;
}  // namespace

ZQLookforPasswordVC::ZQLookforPasswordVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("找回密码")); }

bool ZQLookforPasswordVC::hasQuestions(const QJsonObject& reply) {
  // Only the type is tested: a missing key or a null fails, while an empty string passes. Being
  // static, it can be called from the reply even after the screen has gone.
  return reply.value(QStringLiteral("question_A")).isString() && reply.value(QStringLiteral("question_B")).isString();
}

void ZQLookforPasswordVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  registerSecurityArt();
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("找回密码"));
  addLeftBackBarItem(this);

  const double width = view()->bounds().width();
  // Each item is placed from the bottom of the one above. With a bar 64 high the heading covers 88
  // to 102, the question button 110 to 154, the mail button 164 to 208, and the note starts at
  // 208.
  const double top = customBarHeight() + 24;
  auto* heading = new ui::Label(QStringLiteral("请选择找回密码的方式"));
  heading->setFrame(QRectF(kLeft, top, 180, 14));
  heading->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  heading->setTextColor(style::kTextGrey);
  heading->setBackgroundColor(style::kClear);
  view()->addSubview(heading);

  QPointer<ZQLookforPasswordVC> self(this);
  // The reference captures are valid only while viewDidLoad runs, which is enough because the
  // helper is called only here. What the button keeps is the action, moved into its handler, and
  // each action holds a guarded pointer to the screen.
  const auto makeButton = [&](const QString& title, double y, std::function<void()> action) {
    auto* button = new ui::Button(ui::Button::Type::Custom);
    button->setFrame(QRectF(kLeft, y, width - 2 * kLeft, kButtonH));
    button->setTitle(title);
    button->setTitleColor(style::kTextGrey);
    button->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
    button->setBackgroundImage(ui::ImageStore::named(QStringLiteral("choice_button")));
    button->setBackgroundImage(ui::ImageStore::named(QStringLiteral("choice_click_button")), ui::StateHighlighted);
    button->addTarget(this, ui::TouchUpInside, [action = std::move(action)](ui::Control*) { action(); });
    view()->addSubview(button);
    return button;
  };
  m_questionButton = makeButton(QStringLiteral("根据密保找回密码"), heading->frame().bottom() + 8, [self] {
    if (self) self->didClickQuestionButton();
  });
  m_mailButton = makeButton(QStringLiteral("根据登录邮箱找回密码"), m_questionButton->frame().bottom() + 10, [self] {
    if (self) self->didClickMailButton();
  });

  auto* note = new ui::Label(QStringLiteral("温馨提示：\n如未设置密保或注册时填写的邮箱不是您本人的邮箱，请访问墨鲸听书官网联系客服。"));
  note->setFrame(QRectF(15, m_mailButton->frame().bottom(), width - 30, 70));
  note->setNumberOfLines(0);
  note->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  note->setTextColor(style::kTextGrey);
  note->setBackgroundColor(style::kClear);
  view()->addSubview(note);
  bringNavigationBarToFront(this);
}

void ZQLookforPasswordVC::didClickQuestionButton() {
  ui::ProgressHud::show(QStringLiteral("获取密保问题.."));
  QPointer<ZQLookforPasswordVC> self(this);
  // The copy ties the reply to the account it was requested for. The next screen gets that one
  // even if setAccount() is called while the request is running.
  const QString account = m_account;
  ZQAccountOperations::shareDataManger().getPwdSecurityQWithAccount(
      account,
      [self, account](const QJsonObject& reply) {
        ui::ProgressHud::dismiss();
        // The question screen needs both question texts; a reply without them is no set.
        if (!hasQuestions(reply)) {
          ZQTranslucenceView::showTipsWithTitle(QStringLiteral("没有设置密保问题"));
          return;
        }
        // Tested before the next screen is created, so none is made that could not be pushed.
        if (!self || !self->navigationController()) return;
        auto* next = new ZQPwdByQuestionVC;
        // The questions and the account are set before the push, so the new screen has them before
        // it is shown.
        next->setQuesDict(reply);
        next->setCurAccount(account);
        self->navigationController()->pushViewController(next, true);
      },
      [](const ZQErrorPtr& error) {
        ui::ProgressHud::dismiss();
        // Error code 3 gets the same tip as a reply lacking a question. Other errors show their
        // own message, and a null error gives an empty text.
        if (error && error->errorCode() == 3)
          ZQTranslucenceView::showTipsWithTitle(QStringLiteral("没有设置密保问题"));
        else
          ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : QString());
      });
}

// No request is made and no account is passed on; without a navigation controller the tap does
// nothing.
void ZQLookforPasswordVC::didClickMailButton() {
  if (navigationController()) navigationController()->pushViewController(new ZQPwdByMailVC, true);
}

}  // namespace zq
