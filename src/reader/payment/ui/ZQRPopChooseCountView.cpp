/*
 * Runs a modal count entry from creation to deferred deletion. popChooseCountViewInView creates or
 * reuses the instance held in g_shared and places it, the caller sets the count and the delegate,
 * and show fades it in. Confirming parses the field with countOfText and either closes and reports
 * the count or stays open. Every way of closing goes through close, whose m_closing flag also
 * stops a fade-in or focus still pending. Delayed callbacks hold weak pointers, because the dialog
 * may be deleted before they run.
 */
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
#include "platform/ui/ImageStore.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"
#include "reader/payment/ui/ZQRPaymentArt.h"
#include "reader/ui/ZQReaderStyle.h"
#include "widgets/ui/dialogs/ZQDialogImageView.h"

namespace zq {

namespace {
// The panel: a picture of 302 × 203 points centred in the overlay.
constexpr double kBoxWidth = 302;
constexpr double kBoxHeight = 203;
// From here on the offsets add up downwards from the title band; build turns them into frames
// inside the box.
constexpr double kTitleBand = 45;
constexpr double kRowGap = 20;
constexpr double kRowHeight = 16;
constexpr double kRowLeft = 20;
constexpr double kTipWidth = 95;
constexpr double kTipGap = 13;
constexpr double kSecondRowGap = 24;
constexpr double kFieldHeight = 40;
constexpr double kFieldRight = 20;
constexpr double kButtonsGap = 28;
constexpr double kButtonLeft = 21;
constexpr double kButtonGap = 10;
constexpr double kButtonWidth = 125;
constexpr double kButtonHeight = 40;
// The panel's bottom stays this far above the keyboard.
constexpr double kKeyboardGap = 20;

// Does not own the dialog. It is cleared in close, and reads as null if the dialog is deleted some
// other way.
QPointer<ZQRPopChooseCountView> g_shared;

QFont font(double size) { return ui::TextMetrics::shared().font(size); }
}  // namespace

ZQRPopChooseCountView::ZQRPopChooseCountView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  build();
  // Observed only after build, since the handler moves the box that build creates.
  auto& center = NotificationCenter::defaultCenter();
  center.addObserver(this, QString::fromLatin1(ui::kKeyboardWillShowNotification), nullptr,
                     [this](const Notification& n) { onKeyboardNotification(n.userInfo, true); });
  center.addObserver(this, QString::fromLatin1(ui::kKeyboardWillHideNotification), nullptr,
                     [this](const Notification& n) { onKeyboardNotification(n.userInfo, false); });
}

// The observer callbacks capture this, so they must be gone before the object is.
ZQRPopChooseCountView::~ZQRPopChooseCountView() { NotificationCenter::defaultCenter().removeObserver(this); }

void ZQRPopChooseCountView::onKeyboardNotification(const std::optional<QVariantMap>& info, bool shows) {
  // Without the keyboard's frame, duration and curve there is nothing to follow.
  if (!info || !m_box || !window()) return;
  const QVariant endValue = info->value(QLatin1String(ui::kKeyboardFrameEndUserInfoKey));
  const QVariant durationValue = info->value(QLatin1String(ui::kKeyboardAnimationDurationUserInfoKey));
  const QVariant curveValue = info->value(QLatin1String(ui::kKeyboardAnimationCurveUserInfoKey));
  if (!endValue.isValid() || !durationValue.isValid() || !curveValue.isValid()) return;
  // Brings the keyboard's frame into this view's coordinates, in which the box is placed.
  const QRectF end = convertRectFrom(endValue.toRectF(), nullptr);
  const double duration = durationValue.toDouble();
  const unsigned curve = curveValue.toUInt();
  const QRectF b = bounds();
  QPointer<ui::View> box(m_box);
  // The curve number belongs in the option bits from 16 up, so curve 2 becomes 0x20000. This makes
  // the box move in step with the keyboard.
  ui::Animator::animate(duration, 0, ui::AnimationOptions::fromCurveBits(curve << 16), [box, end, b, shows] {
    if (!box) return;
    QRectF f = box->frame();
    // Moves without resizing: with the keyboard's top at 400 the box ends at 380 and starts at
    // 177. On hiding, only the vertical centre changes.
    if (shows) f.moveBottom(end.top() - kKeyboardGap);
    else f.moveCenter(QPointF(f.center().x(), b.center().y()));
    box->setFrame(f);
  });
}

ZQRPopChooseCountView* ZQRPopChooseCountView::shared() { return g_shared; }

// An open dialog is reused with its text, count and delegate, and is moved to the given view. The
// box is centred anew each time: in 375 × 667 it lands at 36.5, 232. Without a view the frame
// stays as it was.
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
  // Comes first, because setupAppearance at the end looks the night pictures up by name.
  registerReaderPaymentArt();
  setBackgroundColor(style::kLightDimOverlay);
  auto* dialog = new ZQDialogImageView(QRectF(0, 0, kBoxWidth, kBoxHeight));
  // One object under two types: the container of the content, and the picture whose image follows
  // day and night.
  m_box = dialog;
  m_picture = dialog;
  addSubview(m_box);

  m_title = new ui::Label(QStringLiteral("自定义购买章节"));
  m_title->setTextAlignment(ui::TextAlignment::Center);
  m_title->setFont(font(style::kCalloutFontSize));
  m_title->setFrame(QRectF(0, 0, kBoxWidth, kTitleBand));
  m_box->addSubview(m_title);
  m_line = new ui::View(QRectF(0, kTitleBand, kBoxWidth, 0.5));
  m_box->addSubview(m_line);

  m_close = dialog->closeButton();
  m_close->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { close(); });

  // The first row starts at 45 + 0.5 + 20 = 65.5.
  const double firstRow = kTitleBand + 0.5 + kRowGap;
  m_remainTip = new ui::Label(QStringLiteral("剩余章节数:"));
  m_remainTip->setFrame(QRectF(kRowLeft, firstRow, kTipWidth, kRowHeight));
  m_box->addSubview(m_remainTip);
  const double valueX = kRowLeft + kTipWidth + kTipGap;
  m_remainLabel = new ui::Label;
  m_remainLabel->setFrame(QRectF(valueX, firstRow, kBoxWidth - valueX, kRowHeight));
  m_box->addSubview(m_remainLabel);

  // The second row starts at 65.5 + 16 + 24 = 105.5.
  const double secondRow = firstRow + kRowHeight + kSecondRowGap;
  m_payTip = new ui::Label(QStringLiteral("购买章节数:"));
  m_payTip->setFrame(QRectF(kRowLeft, secondRow, kTipWidth, kRowHeight));
  m_box->addSubview(m_payTip);
  m_textField = new ui::TextField;
  m_textField->setFont(font(style::kSubheadFontSize));
  m_textField->setBackgroundColor(style::kClear);
  m_textField->setKeyboardType(ui::TextField::KeyboardType::NumberPad);
  // Centred on the tip's row although it is taller: 105.5 + 8 - 20 = 93.5. Its width is 302 - 20 -
  // 128 = 154.
  m_textField->setFrame(QRectF(valueX, secondRow + kRowHeight / 2 - kFieldHeight / 2, kBoxWidth - kFieldRight - valueX,
                               kFieldHeight));
  m_box->addSubview(m_textField);

  // 105.5 + 16 + 28 = 149.5, so the buttons end at 189.5 in the 203 point box. Across, 21 + 125 +
  // 10 + 125 leaves 21 on the right as well.
  const double buttonsTop = secondRow + kRowHeight + kButtonsGap;
  m_cancel = new ui::Button(ui::Button::Type::Custom);
  m_cancel->setTitle(QStringLiteral("取消"));
  m_cancel->setFrame(QRectF(kButtonLeft, buttonsTop, kButtonWidth, kButtonHeight));
  m_cancel->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { close(); });
  m_box->addSubview(m_cancel);
  m_confirm = new ui::Button(ui::Button::Type::Custom);
  m_confirm->setTitle(QStringLiteral("确定"));
  m_confirm->setFrame(QRectF(kButtonLeft + kButtonWidth + kButtonGap, buttonsTop, kButtonWidth, kButtonHeight));
  m_confirm->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { confirmClicked(); });
  m_box->addSubview(m_confirm);
  // Has to stay last, as it touches nearly all the views made above.
  setupAppearance();
}

// Sets only looks, no frames or texts apart from the placeholder, so it can be called again when
// the mode changes.
void ZQRPopChooseCountView::setupAppearance() {
  const ZQRUIAppearance& look = ZQRUIAppearance::defaultAppearance();
  const bool night = look.visibleMode() == 1;
  m_picture->setImage(ui::ImageStore::named(night ? QStringLiteral("pic_popup_bg_reward_encourage_night")
                                                  : QStringLiteral("pic_popup_bg_reward_encourage")));
  m_close->setImage(ui::ImageStore::named(night ? QStringLiteral("icon_close_popup_reward_encourage_night")
                                                : QStringLiteral("icon_close_popup_reward_encourage")),
                    ui::StateNormal);
  const QColor text = look.readPayViewSubTitle().fColor;
  for (ui::Label* label : {m_title, m_remainTip, m_remainLabel, m_payTip}) label->setTextColor(text);
  m_textField->setTextColor(text);
  m_textField->layer().setBorderWidth(1);
  m_textField->layer().setCornerRadius(4);
  m_textField->layer().setBorderColor(night ? style::reader::kNightBorder : style::kBorderGrey);
  // The placeholder takes the field's font, system 14.
  m_textField->setPlaceholder(QStringLiteral("请输入要购买的章节数"));
  m_textField->setPlaceholderColor(night ? style::kTextDark : style::kPlaceholderGrey);
  m_line->setBackgroundColor(night ? style::reader::kNightLine : style::kSeparator);

  const ZQRStyle pay = look.readerPayButton();
  const double radius = double(pay.cornerRadius);
  m_cancel->titleLabel()->setFont(font(style::kBodyFontSize));
  m_cancel->setTitleColor(pay.bgColor);
  m_cancel->setBackgroundColor(style::kClear);
  m_cancel->layer().setBorderWidth(1);
  m_cancel->layer().setBorderColor(pay.bgColor);
  m_cancel->layer().setCornerRadius(radius);
  m_confirm->titleLabel()->setFont(font(style::kBodyFontSize));
  m_confirm->setTitleColor(pay.fColor);
  m_confirm->setBackgroundColor(pay.bgColor);
  m_confirm->layer().setCornerRadius(radius);
  m_confirm->setClipsToBounds(true);
  m_cancel->setClipsToBounds(true);
}

// Does nothing unless popChooseCountViewInView has made a dialog. The remaining count is written
// to its label only here, so setRemainCount has to come before.
void ZQRPopChooseCountView::show() {
  ZQRPopChooseCountView* self = g_shared;
  if (!self) return;
  self->m_remainLabel->setText(QStringLiteral("%1章").arg(self->m_remainCount));
  // Hidden at once, so the dialog is not seen at full strength before the fade starts on the next
  // turn.
  self->setAlpha(0);
  QPointer<ZQRPopChooseCountView> weak(self);
  // On the next turn, so that a host may show the dialog while it still sets it up.
  dispatchMain([weak] {
    // The dialog may have been closed between the call and this turn.
    if (!weak || weak->m_closing) return;
    ui::Animator::animate(kFadeSeconds, [weak] { if (weak) weak->setAlpha(1); },
                          [weak](bool) {
                            // Focus waits for the end of the fade; a dialog closed meanwhile must
                            // not bring the keyboard back up.
                            if (weak && !weak->m_closing) weak->m_textField->becomeFirstResponder();
                          });
  });
}

void ZQRPopChooseCountView::dismiss() {
  if (g_shared) g_shared->close();
}

void ZQRPopChooseCountView::close() {
  // Repeated taps during the fade-out end here, so removal is scheduled once.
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
                            // Deletion is left to the event loop, as this still runs inside the
                            // dialog's own animation callback.
                            weak->deleteLater();
                          });
  });
}

// "12章" gives 12, " -3" gives -3, and an empty text or one starting with a letter gives 0.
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
    // Only ASCII digits count; full-width digits end the number like any other character.
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
    const int digit = c.unicode() - '0';
    // Tested before multiplying, so the sum never overflows. After 922337203685477580 a 7 still
    // fits and gives the maximum, while an 8 returns the bound.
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
  // Fetched before close, while the dialog is certainly in use.
  ZQRPopChooseCountViewDelegate* delegate = m_delegate.get();
  // With 20 chapters left, 1 and 20 pass; 0, which an empty field gives, and 21 are reported as
  // out of range. With none left no count passes.
  if (n >= 1 && n <= m_remainCount) {
    // Closing first releases the shared instance, so the delegate can open a new dialog from
    // within its callback.
    close();
    if (delegate) delegate->popChooseDidFinishChosenCount(n);
    return;
  }
  if (delegate) delegate->inputCountOutOfRange(n);
}

void ZQRPopChooseCountView::touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) {
  Q_UNUSED(event);
  for (const ui::Touch* touch : touches) {
    // Only touches that landed on the overlay itself count; one on the box or its controls has
    // that view as its target.
    if (touch && touch->view == this) {
      close();
      return;
    }
  }
}

}  // namespace zq
