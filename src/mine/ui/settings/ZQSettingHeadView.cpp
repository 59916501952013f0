/*
 * Draws the account header in one of two states, logged out or logged in, and reports button taps
 * to a delegate. All the views for both states are created once, and showContentInLogin switches
 * between the two sets by hiding one of them. The constructor ends in the logged-out state, so the
 * view is usable before a user is known. The view starts no login itself; its owner has to call
 * showContentInLogin when the state changes.
 */
#include "mine/ui/settings/ZQSettingHeadView.h"

#include <QRegularExpression>

#include "base/ImageWebCache.h"
#include "mine/ui/settings/ZQSettingsArt.h"
#include "models/ZQUser.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kSettingHeadAvatar = 60;
constexpr double kSettingHeadMargin = 12;
constexpr double kSettingHeadButtonW = 60, kSettingHeadButtonH = 30;
constexpr double kSettingHeadSwitchW = 74, kSettingHeadSwitchH = 28;

ui::Button* settingHeadButton(const QString& title, const char* normal, const char* pressed) {
  auto* button = new ui::Button(ui::Button::Type::Custom);
  button->setTitle(title);
  button->setTitleColor(style::kWhite);
  button->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  button->setBackgroundImage(ui::ImageStore::named(QString::fromLatin1(normal)), ui::StateNormal);
  button->setBackgroundImage(ui::ImageStore::named(QString::fromLatin1(pressed)), ui::StateHighlighted);
  return button;
}
}  // namespace

ZQSettingHeadView::ZQSettingHeadView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  // The button backgrounds and the default picture are fetched by name further down, so the art is
  // registered first.
  registerSettingsArt();
  setBackgroundColor(style::kWhite);
  m_picture = new ui::ImageView(ui::ImageStore::named(QStringLiteral("default_head")));
  m_picture->setFrame(QRectF(kSettingHeadMargin, kSettingHeadMargin, kSettingHeadAvatar, kSettingHeadAvatar));
  addSubview(m_picture);
  m_nickName = new ui::Label;
  m_nickName->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
  m_nickName->setTextColor(blackTextColor());
  addSubview(m_nickName);
  m_account = new ui::Label;
  m_account->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
  m_account->setTextColor(style::kTextGrey);
  addSubview(m_account);
  m_noLogin = new ui::Label;
  m_noLogin->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
  m_noLogin->setTextColor(blackTextColor());
  m_noLogin->setText(QStringLiteral("尚未登录"));
  addSubview(m_noLogin);
  m_register = settingHeadButton(QStringLiteral("注册"), "purchase_button", "purchase_click_button");
  m_login = settingHeadButton(QStringLiteral("登录"), "purchase_button", "purchase_click_button");
  m_switch = settingHeadButton(QStringLiteral("切换帐号"), "switch_account", "switch_account_click");
  m_switch->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
  for (ui::Button* b : {m_register, m_login, m_switch}) addSubview(b);
  // Login and account switch share this handler, so the delegate gets the same call for both and
  // cannot tell them apart by it. Without a delegate a tap does nothing.
  const auto willLogin = [this](ui::Control*) {
    if (ZQSettingHeadViewDelegate* d = m_delegate.get()) d->settingHeadViewWillLogin(this);
  };
  m_login->addTarget(this, ui::TouchUpInside, willLogin);
  m_switch->addTarget(this, ui::TouchUpInside, willLogin);
  m_register->addTarget(this, ui::TouchUpInside, [this](ui::Control*) {
    if (ZQSettingHeadViewDelegate* d = m_delegate.get()) d->settingHeadViewWillRegister(this);
  });
  showContentInLogin(false, nullptr);
}

void ZQSettingHeadView::showContentInLogin(bool login, const std::shared_ptr<ZQUser>& user) {
  // The two groups are exact opposites: three views follow login and three follow its negation, so
  // a new view has to join one of them or it would show in both states.
  m_account->setHidden(!login);
  m_switch->setHidden(!login);
  m_nickName->setHidden(!login);
  m_login->setHidden(login);
  m_register->setHidden(login);
  m_noLogin->setHidden(login);
  if (login) {
    showLoginUser(user);
  } else {
    // Logging out puts the default picture back, as the previous user's would otherwise stay. The
    // old name and account texts remain in their labels, which are hidden.
    m_picture->setImage(ui::ImageStore::named(QStringLiteral("default_head")));
  }
  setNeedsLayout();
}

QString ZQSettingHeadView::accountTextOf(const ZQUser& user) {
  // Being static, the pattern is compiled on the first call and then reused. The anchors make it
  // cover the whole account name, not just a part of it.
  static const QRegularExpression email(QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}$"));
  if (email.match(user.account).hasMatch()) return user.account;
  // The order decides what is shown: an account name that is itself a mail address wins over the
  // separate email, and the notice appears when neither is there. An all-digit account name
  // therefore shows the email or the notice.
  if (!user.email.isEmpty()) return user.email;
  return QStringLiteral("尚未设置安全邮箱");
}

void ZQSettingHeadView::showLoginUser(const std::shared_ptr<ZQUser>& user) {
  // With login true but no user, the logged-in views appear with whatever texts and picture they
  // had before.
  if (!user) return;
  // An empty nickname is replaced by the account name.
  m_nickName->setText(user->nickname.isEmpty() ? user->account : user->nickname);
  m_account->setText(accountTextOf(*user));
  zq_setAvatorWithURL(m_picture, user->cover, ui::ImageStore::named(QStringLiteral("default_head")), false, 2);
}

void ZQSettingHeadView::layoutSubviews() {
  ui::View::layoutSubviews();
  const double w = bounds().width(), h = bounds().height();
  // The text column starts after the picture, whose frame was set in the constructor: 12 + 60 + 12
  // = 84.
  const double textX = m_picture->frame().right() + kSettingHeadMargin;
  // With w = 320 this is 320 - 12 - 120 - 8 = 180. Register then spans 180 to 240 and login 248 to
  // 308, which leaves the notice a width of 96.
  const double buttonsLeft = w - kSettingHeadMargin - 2 * kSettingHeadButtonW - 8;
  m_noLogin->setFrame(QRectF(textX, 0, buttonsLeft - textX, h));
  m_login->setFrame(QRectF(w - kSettingHeadMargin - kSettingHeadButtonW, (h - kSettingHeadButtonH) / 2,
                           kSettingHeadButtonW, kSettingHeadButtonH));
  m_register->setFrame(QRectF(buttonsLeft, (h - kSettingHeadButtonH) / 2, kSettingHeadButtonW, kSettingHeadButtonH));
  m_switch->setFrame(QRectF(w - kSettingHeadMargin - kSettingHeadSwitchW, (h - kSettingHeadSwitchH) / 2,
                            kSettingHeadSwitchW, kSettingHeadSwitchH));
  // The switch button is wider than a single login button, so these texts get their own limit:
  // with w = 320 it starts at 234, and the texts are 234 - 8 - 84 = 142 wide.
  const double textW = m_switch->frame().left() - 8 - textX;
  // The two lines are placed around the middle: for h = 84 the name takes 20 to 40 and the account
  // 46 to 62.
  m_nickName->setFrame(QRectF(textX, h / 2 - 22, textW, 20));
  m_account->setFrame(QRectF(textX, h / 2 + 4, textW, 16));
}

}  // namespace zq
