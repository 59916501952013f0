/*
 * Builds a title, a message and three stacked buttons once, then styles and places them again on
 * each layout pass. The constructor sets only texts and fixed label properties; fonts and colours
 * come from configureUIWithSelfTheme. Both layoutSubviews and fittingHeight call it first, since
 * the message height depends on the font. The two methods add up the same constants, so a change
 * to the spacing in one has to be made in the other.
 */
#include "reader/payment/ui/ZQRPayLoginConfirm.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"

namespace zq {

namespace {
constexpr double kLoginConfirmTitleTop = 23;
constexpr double kLoginConfirmTitleHeight = 18;
constexpr double kLoginConfirmMsgGap = 20;
constexpr double kLoginConfirmMsgInset = 15;
constexpr double kLoginConfirmMsgHeight = 40;
constexpr double kLoginConfirmLoginGap = 20;
constexpr double kLoginConfirmButtonGap = 15;
constexpr double kLoginConfirmButtonInset = 20;
constexpr double kLoginConfirmButtonHeight = 34;

ui::Button* loginConfirmButton(const QString& title) {
  auto* button = new ui::Button(ui::Button::Type::Custom);
  button->setTitle(title);
  button->setClipsToBounds(true);
  return button;
}

// Without a font in the style the title keeps the font it had. When not bordered, the border width
// is left untouched and only its colour is set.
void loginConfirmApply(ui::Button* button, const ZQRStyle& style, const QColor& background, bool bordered) {
  button->setTitleColor(style.fColor);
  button->setBackgroundColor(background);
  if (style.font) button->titleLabel()->setFont(*style.font);
  button->layer().setCornerRadius(double(style.cornerRadius));
  button->layer().setBorderColor(style.boderColor);
  if (bordered) button->layer().setBorderWidth(double(style.borderWith));
}
}  // namespace

ZQRPayLoginConfirm::ZQRPayLoginConfirm(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  m_titleLabel = new ui::Label(QStringLiteral("购买提醒"));
  m_titleLabel->setTextAlignment(ui::TextAlignment::Center);
  addSubview(m_titleLabel);
  m_msgLabel = new ui::Label(
      QStringLiteral("登录后购买，可以在其他苹果设备上继续阅读购买的内容。游客模式购买，购买后只能在当前设备上阅读。"));
  m_msgLabel->setTextAlignment(ui::TextAlignment::Center);
  // 0 sets no limit on lines, so the measured height can grow past two lines.
  m_msgLabel->setNumberOfLines(0);
  m_msgLabel->setLineBreakMode(ui::LineBreakMode::WordWrap);
  addSubview(m_msgLabel);
  m_login = loginConfirmButton(QStringLiteral("登录购买"));
  m_guest = loginConfirmButton(QStringLiteral("游客模式购买"));
  m_cancel = loginConfirmButton(QStringLiteral("取消购买"));
  addSubview(m_login);
  addSubview(m_guest);
  addSubview(m_cancel);
}

void ZQRPayLoginConfirm::layoutSubviews() {
  ui::View::layoutSubviews();
  // The fonts come with the look, so it is applied before the message is measured.
  configureUIWithSelfTheme();
  // At a width of 320 with a 40 point message, the title starts at 23, the message at 61 and is
  // 290 wide, and the buttons at 121, 170 and 219, each 280 wide.
  const double w = bounds().width();
  double y = kLoginConfirmTitleTop;
  m_titleLabel->setFrame(QRectF(0, y, w, kLoginConfirmTitleHeight));
  y += kLoginConfirmTitleHeight + kLoginConfirmMsgGap;
  const double msgWidth = w - 2 * kLoginConfirmMsgInset;
  // Two lines' room; a narrow panel or a large font takes the lines the text needs, so
  // that no part of the message is cut off.
  const double msgHeight =
      std::max(kLoginConfirmMsgHeight, std::ceil(m_msgLabel->sizeThatFits(QSizeF(msgWidth, 1000)).height()));
  m_msgLabel->setFrame(QRectF(kLoginConfirmMsgInset, y, msgWidth, msgHeight));
  y += msgHeight + kLoginConfirmLoginGap;
  const double bw = w - 2 * kLoginConfirmButtonInset;
  for (ui::Button* button : {m_login, m_guest, m_cancel}) {
    button->setFrame(QRectF(kLoginConfirmButtonInset, y, bw, kLoginConfirmButtonHeight));
    y += kLoginConfirmButtonHeight + kLoginConfirmButtonGap;
  }
}

// Measures at the current width, so the owner has to set the width before asking.
double ZQRPayLoginConfirm::fittingHeight() {
  configureUIWithSelfTheme();
  const double msgWidth = bounds().width() - 2 * kLoginConfirmMsgInset;
  const double msgHeight =
      std::max(kLoginConfirmMsgHeight, std::ceil(m_msgLabel->sizeThatFits(QSizeF(msgWidth, 1000)).height()));
  // With a 40 point message this is 23 + 18 + 20 + 40 + 20 + 102 + 45 = 268, so kHeight (280)
  // wins; a 60 point message gives 288. The third button gap is the margin under the last button.
  const double content = kLoginConfirmTitleTop + kLoginConfirmTitleHeight + kLoginConfirmMsgGap + msgHeight +
                         kLoginConfirmLoginGap + 3 * kLoginConfirmButtonHeight + 3 * kLoginConfirmButtonGap;
  return std::max(kHeight, content);
}

void ZQRPayLoginConfirm::configureUIWithSelfTheme() {
  const ZQRUIAppearance& look = ZQRUIAppearance::defaultAppearance();
  const QColor background = look.readToolBarBGColor();
  setBackgroundColor(background);
  const ZQRStyle pay = look.readerPayButton();
  loginConfirmApply(m_login, pay, pay.bgColor, false);
  const ZQRStyle guest = look.readGuestButton();
  // The guest and cancel buttons share one style and take the panel's own background, so only
  // their border sets them off.
  loginConfirmApply(m_guest, guest, background, true);
  loginConfirmApply(m_cancel, guest, background, true);
  const ZQRStyle title = look.readLoginConfrimTitle();
  if (title.font) m_titleLabel->setFont(*title.font);
  m_titleLabel->setTextColor(title.fColor);
  const ZQRStyle subtitle = look.readLoginConfrimSubtitle();
  if (subtitle.font) m_msgLabel->setFont(*subtitle.font);
  m_msgLabel->setTextColor(subtitle.fColor);
}

}  // namespace zq
