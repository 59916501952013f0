#include "reader/payment/ui/ZQRPopChooseCountView.h"

#include <limits>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Touch.h"

namespace zq {

namespace {
constexpr double kBoxWidth = 280;
constexpr double kBoxHeight = 200;
// The panel's bottom stays this far above the keyboard.
constexpr double kKeyboardGap = 20;
const QColor kDim(0, 0, 0, 102);
const QColor kText(0x1f, 0x1f, 0x1f);
const QColor kGrey(0x87, 0x87, 0x87);
const QColor kOrange(0xf3, 0x9c, 0x11);
const QColor kLine(0xd0, 0xd0, 0xd0);

QPointer<ZQRPopChooseCountView> g_shared;

QFont font(double size) { return ui::TextMetrics::shared().font(size); }

ui::Label* label(const QString& text, double size, const QColor& color) {
  auto* l = new ui::Label(text);
  l->setFont(font(size));
  l->setTextColor(color);
  return l;
}
}  // namespace

ZQRPopChooseCountView::ZQRPopChooseCountView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  build();
  auto& center = NotificationCenter::defaultCenter();
  center.addObserver(this, QString::fromLatin1(ui::kKeyboardWillShowNotification), nullptr,
                     [this](const Notification& n) { onKeyboardNotification(n.userInfo, true); });
  center.addObserver(this, QString::fromLatin1(ui::kKeyboardWillHideNotification), nullptr,
                     [this](const Notification& n) { onKeyboardNotification(n.userInfo, false); });
}

ZQRPopChooseCountView::~ZQRPopChooseCountView() { NotificationCenter::defaultCenter().removeObserver(this); }

void ZQRPopChooseCountView::onKeyboardNotification(const std::optional<QVariantMap>& info, bool shows) {
  // Without the keyboard's frame, duration and curve there is nothing to follow.
  if (!info || !m_box || !window()) return;
  const QVariant endValue = info->value(QLatin1String(ui::kKeyboardFrameEndUserInfoKey));
  const QVariant durationValue = info->value(QLatin1String(ui::kKeyboardAnimationDurationUserInfoKey));
  const QVariant curveValue = info->value(QLatin1String(ui::kKeyboardAnimationCurveUserInfoKey));
  if (!endValue.isValid() || !durationValue.isValid() || !curveValue.isValid()) return;
  const QRectF end = convertRectFrom(endValue.toRectF(), nullptr);
  const double duration = durationValue.toDouble();
  const unsigned curve = curveValue.toUInt();
  const QRectF b = bounds();
  QPointer<ui::View> box(m_box);
  ui::Animator::animate(duration, 0, ui::AnimationOptions::fromCurveBits(curve << 16), [box, end, b, shows] {
    if (!box) return;
    QRectF f = box->frame();
    if (shows) f.moveBottom(end.top() - kKeyboardGap);
    else f.moveCenter(QPointF(f.center().x(), b.center().y()));
    box->setFrame(f);
  });
}

ZQRPopChooseCountView* ZQRPopChooseCountView::shared() { return g_shared; }

ZQRPopChooseCountView* ZQRPopChooseCountView::popChooseCountViewInView(ui::View* view) {
  if (!g_shared) g_shared = new ZQRPopChooseCountView(QRectF());
  if (view) {
    g_shared->setFrame(view->bounds());
    view->addSubview(g_shared);
  }
  const QRectF b = g_shared->bounds();
  g_shared->m_box->setFrame(QRectF((b.width() - kBoxWidth) / 2, (b.height() - kBoxHeight) / 2, kBoxWidth, kBoxHeight));
  return g_shared;
}

void ZQRPopChooseCountView::build() {
  setBackgroundColor(kDim);
  m_box = new ui::View(QRectF(0, 0, kBoxWidth, kBoxHeight));
  m_box->setBackgroundColor(Qt::white);
  m_box->layer().setCornerRadius(6);
  m_box->setClipsToBounds(true);
  addSubview(m_box);

  auto* title = label(QStringLiteral("自定义购买章节"), 16, kText);
  title->setTextAlignment(ui::TextAlignment::Center);
  title->setFrame(QRectF(0, 14, kBoxWidth, 24));
  m_box->addSubview(title);

  m_close = new ui::Button(ui::Button::Type::Custom);
  m_close->setTitle(QStringLiteral("×"));
  m_close->setTitleColor(kGrey);
  m_close->titleLabel()->setFont(font(20));
  m_close->setFrame(QRectF(kBoxWidth - 40, 6, 36, 36));
  m_close->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { close(); });
  m_box->addSubview(m_close);

  auto* remainTip = label(QStringLiteral("剩余章节数:"), 14, kGrey);
  remainTip->setFrame(QRectF(24, 56, 90, 30));
  m_box->addSubview(remainTip);
  m_remainLabel = label(QString(), 14, kText);
  m_remainLabel->setFrame(QRectF(118, 56, 138, 30));
  m_box->addSubview(m_remainLabel);

  auto* countTip = label(QStringLiteral("购买章节数:"), 14, kGrey);
  countTip->setFrame(QRectF(24, 96, 90, 30));
  m_box->addSubview(countTip);
  m_textField = new ui::TextField;
  m_textField->setFont(font(14));
  m_textField->setTextColor(kText);
  m_textField->setKeyboardType(ui::TextField::KeyboardType::NumberPad);
  m_textField->setFrame(QRectF(118, 96, 138, 30));
  m_textField->layer().setBorderWidth(1);
  m_textField->layer().setBorderColor(kLine);
  m_textField->layer().setCornerRadius(3);
  m_box->addSubview(m_textField);

  auto* line = new ui::View(QRectF(0, kBoxHeight - 48, kBoxWidth, 1));
  line->setBackgroundColor(kLine);
  m_box->addSubview(line);
  auto* divider = new ui::View(QRectF(kBoxWidth / 2, kBoxHeight - 47, 1, 47));
  divider->setBackgroundColor(kLine);
  m_box->addSubview(divider);

  m_cancel = new ui::Button(ui::Button::Type::Custom);
  m_cancel->setTitle(QStringLiteral("取消"));
  m_cancel->setTitleColor(kGrey);
  m_cancel->titleLabel()->setFont(font(16));
  m_cancel->setFrame(QRectF(0, kBoxHeight - 47, kBoxWidth / 2, 47));
  m_cancel->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { close(); });
  m_box->addSubview(m_cancel);

  m_confirm = new ui::Button(ui::Button::Type::Custom);
  m_confirm->setTitle(QStringLiteral("确定"));
  m_confirm->setTitleColor(kOrange);
  m_confirm->titleLabel()->setFont(font(16));
  m_confirm->setFrame(QRectF(kBoxWidth / 2 + 1, kBoxHeight - 47, kBoxWidth / 2 - 1, 47));
  m_confirm->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { confirmClicked(); });
  m_box->addSubview(m_confirm);
}

void ZQRPopChooseCountView::show() {
  ZQRPopChooseCountView* self = g_shared;
  if (!self) return;
  self->m_remainLabel->setText(QStringLiteral("%1章").arg(self->m_remainCount));
  self->setAlpha(0);
  QPointer<ZQRPopChooseCountView> weak(self);
  // On the next turn, so that a host may show the dialog while it still sets it up.
  dispatchMain([weak] {
    if (!weak || weak->m_closing) return;
    ui::Animator::animate(kFadeSeconds, [weak] { if (weak) weak->setAlpha(1); },
                          [weak](bool) {
                            if (weak && !weak->m_closing) weak->m_textField->becomeFirstResponder();
                          });
  });
}

void ZQRPopChooseCountView::dismiss() {
  if (g_shared) g_shared->close();
}

void ZQRPopChooseCountView::close() {
  if (m_closing) return;
  m_closing = true;
  m_textField->resignFirstResponder();
  // Released now: the next opening makes a new dialog even while this one fades.
  if (g_shared == this) g_shared = nullptr;
  QPointer<ZQRPopChooseCountView> weak(this);
  dispatchMain([weak] {
    if (!weak) return;
    ui::Animator::animate(kFadeSeconds, [weak] { if (weak) weak->setAlpha(0); },
                          [weak](bool) {
                            if (!weak) return;
                            weak->removeFromSuperview();
                            weak->deleteLater();
                          });
  });
}

qint64 ZQRPopChooseCountView::countOfText(const QString& text) {
  // As C reads an integer: leading blanks, an optional sign, then the leading digits;
  // a value beyond the integer's range is held at its bound.
  qsizetype i = 0;
  while (i < text.size() && text.at(i).isSpace()) ++i;
  bool negative = false;
  if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
    negative = text.at(i) == QLatin1Char('-');
    ++i;
  }
  qint64 value = 0;
  for (; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    const int digit = c.unicode() - '0';
    if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
      return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

void ZQRPopChooseCountView::confirmClicked() {
  if (m_closing) return;
  m_textField->resignFirstResponder();
  const qint64 n = countOfText(m_textField->text());
  ZQRPopChooseCountViewDelegate* delegate = m_delegate;
  if (n >= 1 && n <= m_remainCount) {
    close();
    if (delegate) delegate->popChooseDidFinishChosenCount(n);
    return;
  }
  if (delegate) delegate->inputCountOutOfRange(n);
}

void ZQRPopChooseCountView::touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) {
  Q_UNUSED(event);
  for (const ui::Touch* touch : touches) {
    if (touch && touch->view == this) {
      close();
      return;
    }
  }
}

}  // namespace zq
