/*
 * Lays out the form from fixed vertical steps and turns its two button taps into delegate calls.
 * The constructor runs setepUI once, which sizes the subviews from the frame's width at that time.
 * On a tap the texts are read afresh, checked for form and handed on even when the check fails, so
 * the delegate decides what the user is told. The view is also the code field's own delegate,
 * which is how the length limit is kept.
 */
#include "account/ui/security/ZQVerifyEmailView.h"

#include "account/ui/ZQAccountStyle.h"
#include "base/ImageAddition.h"
#include "base/ZQCheckDataTool.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"

#include <QPointer>

namespace zq {

namespace {
constexpr double kSide = 15;
constexpr double kFieldH = 44;
constexpr double kEmailY = 38;
// The positions add up from the top: code caption at 38 + 44 + 20 = 102, code field at 125,
// binding button at 194. The button ends at 194 + 44 = 238, which is kHeight, so a changed step
// must be carried over to that constant.
constexpr double kCodeCaptionY = kEmailY + kFieldH + 20;
constexpr double kCodeY = kCodeCaptionY + 23;
constexpr double kBindingY = kCodeY + kFieldH + 25;

ui::Label* caption(const QString& text, const QRectF& frame) {
  auto* label = new ui::Label(text);
  label->setFrame(frame);
  label->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  label->setTextColor(style::kTextGrey102);
  label->setBackgroundColor(style::kClear);
  return label;
}

ui::TextField* field(const QString& placeholder, const QRectF& frame) {
  auto* f = new ui::TextField;
  f->setFrame(frame);
  f->setBorderStyle(ui::TextField::BorderStyle::None);
  f->setBackgroundColor(style::kWhite);
  f->layer().setCornerRadius(4);
  f->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  // An empty view 10 points wide serves as the text's left margin, as the field has no border.
  auto* margin = new ui::View(QRectF(0, 0, 10, frame.height()));
  margin->setBackgroundColor(style::kClear);
  f->setLeftView(margin);
  f->setClearButtonMode(ui::TextField::ViewMode::WhileEditing);
  f->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
  f->setReturnKeyType(ui::TextField::ReturnKey::Next);
  f->setPlaceholder(placeholder);
  return f;
}
}  // namespace

ZQVerifyEmailView::ZQVerifyEmailView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) { setepUI(); }

void ZQVerifyEmailView::setepUI() {
  const double w = frame().width();
  addSubview(caption(QStringLiteral("邮箱地址"), QRectF(kSide, 12, 200, 18)));
  m_email = field(QStringLiteral("请输入邮箱"), QRectF(kSide, kEmailY, w - 2 * kSide, kFieldH));
  addSubview(m_email);
  addSubview(caption(QStringLiteral("验证码"), QRectF(kSide, kCodeCaptionY, 200, 18)));
  m_code = field(QStringLiteral("请填写收到的验证码"), QRectF(kSide, kCodeY, w - 2 * kSide, kFieldH));
  m_code->setKeyboardType(ui::TextField::KeyboardType::ASCII);
  // Only the code field reports here; the e-mail field gets no delegate from this class.
  m_code->setDelegate(this, this);
  addSubview(m_code);

  QPointer<ZQVerifyEmailView> self(this);
  m_rightCode = new ui::View(QRectF(0, 0, 140, kFieldH));
  m_rightCode->setBackgroundColor(style::kClear);
  m_sendVerify = new ui::Button(ui::Button::Type::Custom);
  m_sendVerify->setFrame(m_rightCode->bounds());
  m_sendVerify->setTitle(QStringLiteral("往邮箱发送验证码"));
  m_sendVerify->setTitleColor(style::kWhite);
  m_sendVerify->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_sendVerify->setBackgroundImage(zq_createImageWithColor(style::kOrange));
  // Shown while the screen keeps the button disabled after a sent mail.
  m_sendVerify->setBackgroundImage(zq_createImageWithColor(style::account::kDisabledButton), ui::StateDisabled);
  m_sendVerify->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->didClickSendVerify();
  });
  m_rightCode->addSubview(m_sendVerify);
  m_code->setRightView(m_rightCode);

  m_sendBinding = new ui::Button(ui::Button::Type::Custom);
  m_sendBinding->setFrame(QRectF(kSide, kBindingY, w - 2 * kSide, kFieldH));
  m_sendBinding->setTitle(QStringLiteral("验证邮箱"));
  m_sendBinding->setTitleColor(style::kWhite);
  m_sendBinding->setBackgroundColor(style::kOrange);
  m_sendBinding->layer().setCornerRadius(4);
  m_sendBinding->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->didClickSendBinding();
  });
  addSubview(m_sendBinding);
}

void ZQVerifyEmailView::didClickSendVerify() {
  const QString email = m_email->text();
  if (auto* d = m_delegate.get()) d->emailString(email, ZQCheckDataTool::checkForEmail(email));
}

void ZQVerifyEmailView::didClickSendBinding() {
  const QString email = m_email->text();
  const QString code = m_code->text();
  // The flag covers the code alone; the address goes on unchecked.
  if (auto* d = m_delegate.get()) d->bindingEmail(email, code, ZQCheckDataTool::checkForNumberAndCase(code));
}

bool ZQVerifyEmailView::textFieldShouldChangeCharacters(ui::TextField* f, int, int length,
                                                        const QString& replacement) {
  if (f != m_code) return true;
  // This is the length after the edit. With 8 characters of which 3 are selected, pasting 3 gives
  // 8 - 3 + 3 = 8 and is taken; pasting 4 gives 9 and is refused whole, not cut.
  return f->text().size() - length + replacement.size() <= kMaxCodeLength;
}

bool ZQVerifyEmailView::textFieldShouldReturn(ui::TextField* f) {
  f->resignFirstResponder();
  return true;
}

}  // namespace zq
