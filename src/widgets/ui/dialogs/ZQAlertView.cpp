/*
 * Builds an alert panel from measured text heights and reports which button was tapped. The
 * constructor stores the texts first because the height helpers read them, then places labels,
 * buttons and the panel itself from the same sums. A tap starts the dismissal if the alert sits in
 * an overlay, then calls the stored completion with the index taken from the button's tag. The
 * picture-style offer has no such buttons; it shares the dismissal but answers through the tap
 * handler with a bool.
 */
#include "widgets/ui/dialogs/ZQAlertView.h"

#include "base/DeviceAddition.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQWidgetStyle.h"
#include "widgets/ui/dialogs/ZQFFAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QPointer>

namespace zq {

namespace {

constexpr double kButtonHeight = 44;
constexpr double kTitleHeight = 20;
constexpr double kTopMargin = 15;
constexpr double kTitleGap = 12;
constexpr double kButtonsGap = 24;
constexpr double kTextInset = 15;
constexpr double kKeyboardGap = 40;
constexpr double kDismissDuration = 0.4;

double screenWidth() { return Device::profile().width; }
double screenHeight() { return Device::profile().height; }
// A 375-wide screen gives a 275-wide alert with 245 for text; a 320-wide one gives 260 and 230.
double sideMargin() { return screenWidth() > 320 ? 50 : 30; }
double alertWidth() { return screenWidth() - 2 * sideMargin(); }
double textWidth() { return alertWidth() - 2 * kTextInset; }
double hairlineWidth() {
  const int resolution = currentResolution();
  return resolution == ZQDeviceResolution480 || resolution == ZQDeviceResolutionPad ? 1 : 0.5;
}

}  // namespace

ZQAlertView::ZQAlertView(const QString& title, const QString& message, const QStringList& items, Completion complete,
                         QObject* parent)
    : View(QRectF(), parent), m_title(title), m_message(message), m_buttonTitles(items) {
  setBackgroundColor(style::kWhite);
  layer().setCornerRadius(8);
  setClipsToBounds(true);

  m_titleLabel = new ui::Label(title);
  m_titleLabel->setFrame(QRectF(kTextInset, kTopMargin, textWidth(), kTitleHeight));
  m_titleLabel->setTextAlignment(ui::TextAlignment::Center);
  m_titleLabel->setTextColor(blackTextColor());
  m_titleLabel->setFont(ui::TextMetrics::shared().font(style::kTitleFontSize, true));
  m_titleLabel->setBackgroundColor(style::kClear);
  addSubview(m_titleLabel);

  m_messageLabel = new ui::Label(message);
  // With a title the message starts at 15 + 20 + 12 = 47, without one at 27.
  m_messageLabel->setFrame(
      QRectF(kTextInset, kTopMargin + heightForTitle() + kTitleGap, textWidth(), heightForMessage()));
  m_messageLabel->setBackgroundColor(style::kClear);
  m_messageLabel->setTextAlignment(ui::TextAlignment::Center);
  m_messageLabel->setNumberOfLines(0);
  m_messageLabel->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_messageLabel->setTextColor(blackTextColor());
  addSubview(m_messageLabel);

  setupButtons(items);
  layout();
  m_complete = std::move(complete);
}

// Creates neither labels nor buttons, so titleLabel() and messageLabel() stay null on an alert
// made this way.
ZQAlertView::ZQAlertView(const QRectF& frame, QObject* parent) : View(frame, parent) {}

ZQAlertView* ZQAlertView::initWithTitleAndDelegate(const QString& title, const QString& message, QObject*,
                                                   const QString& cancelButtonTitle,
                                                   const QStringList& otherButtonTitles) {
  QStringList items;
  // Empty titles drop out before numbering: with an empty cancel title, the first title kept from
  // the others becomes index 0.
  if (!cancelButtonTitle.isEmpty()) items << cancelButtonTitle;
  for (const QString& other : otherButtonTitles)
    if (!other.isEmpty()) items << other;
  return new ZQAlertView(title, message, items, nullptr);
}

QList<ui::Button*> ZQAlertView::buttons() const {
  QList<ui::Button*> out;
  for (ui::View* sub : subviews())
    if (auto* b = qobject_cast<ui::Button*>(sub); b && b->tag() >= kButtonTagBase) out.append(b);
  return out;
}

double ZQAlertView::heightForTitle() const { return m_title.isEmpty() ? 0 : kTitleHeight; }

double ZQAlertView::heightForMessage() const {
  if (m_message.isEmpty()) return 0;
  ui::TextAttributes attributes;
  attributes.font = ui::TextMetrics::shared().font(style::kBodyFontSize);
  // Font and width must match those of the message label, or the measured height would not fit the
  // wrapped text. The measuring box is 1000 high.
  return ui::TextMetrics::shared()
      .boundingRect(ui::AttributedString(m_message, attributes), QSizeF(textWidth(), 1000), ui::LineBreakMode::WordWrap)
      .height();
}

double ZQAlertView::heightForButtons() const {
  const qsizetype n = m_buttonTitles.size();
  if (n == 0) return 0;
  // Two buttons share one row, so they count as 44; three are stacked and take 132.
  if (n == 2) return kButtonHeight;
  return kButtonHeight * double(n);
}

double ZQAlertView::visibleKeyboardHeight() const {
  const ui::Keyboard& keyboard = ui::Keyboard::shared();
  return keyboard.isVisible() ? keyboard.frame().height() : 0;
}

void ZQAlertView::layout() {
  // These terms must stay in step with the top computed in setupButtons. A title, a 40-high
  // message and two buttons give 155, which centres at y = 256 on a 667-high screen.
  const double height = heightForTitle() + heightForMessage() + heightForButtons() + kTopMargin + kTitleGap + kButtonsGap;
  double y = (screenHeight() - height) / 2;
  if (const double k = visibleKeyboardHeight(); k != 0) {
    // With a 258-high keyboard the same alert moves to 667 − 258 − 40 − 155 = 214. If the result
    // is not above 0, the alert stays centred.
    const double lifted = screenHeight() - k - kKeyboardGap - height;
    if (lifted > 0) y = lifted;
  }
  setFrame(QRectF(sideMargin(), y, alertWidth(), height));
}

void ZQAlertView::setupButtons(const QStringList& titles) {
  const double w = alertWidth();
  const double h = hairlineWidth();
  // For a title and a 40-high message this is 111, so a single row of buttons ends at 155, exactly
  // the panel's bottom edge.
  const double top = kTopMargin + heightForTitle() + kTitleGap + heightForMessage() + kButtonsGap;
  const bool sideBySide = titles.size() == 2;
  for (int i = 0; i < titles.size(); ++i) {
    auto* button = new ui::Button(ui::Button::Type::Custom);
    button->setTag(kButtonTagBase + i);
    button->setTitleColor(style::widgets::kButtonBlue);
    button->setTitle(titles[i]);
    if (sideBySide)
      button->setFrame(QRectF(w / 2 * i, top, w / 2, kButtonHeight));
    else
      button->setFrame(QRectF(0, top + kButtonHeight * i, w, kButtonHeight));
    QPointer<ui::Button> b(button);
    button->addTarget(this, ui::TouchDown, [this, b](ui::Control*) { if (b) onButtonTouchDown(b); });
    button->addTarget(this, ui::TouchDragExit, [this, b](ui::Control*) { if (b) onButtonTouchExist(b); });
    button->addTarget(this, ui::TouchUpInside, [this, b](ui::Control*) { if (b) onButtonTouchUp(b); });

    const QRectF f = button->frame();
    auto* line = new ui::View(QRectF(f.x(), f.y() - h, f.width(), h));
    line->setBackgroundColor(style::kPlatformLightGrey);
    addSubview(line);
    if (sideBySide && i == 0) {
      // The divider lies inside the left button's half and is added before that button, so the
      // button's pressed colour can cover it.
      auto* vertical = new ui::View(QRectF(w / 2 - h, f.y(), h, kButtonHeight));
      vertical->setBackgroundColor(style::kPlatformLightGrey);
      addSubview(vertical);
    }
    addSubview(button);
  }
}

void ZQAlertView::onButtonTouchDown(ui::Button* button) { button->setBackgroundColor(style::kLine); }

// Clear rather than white, so that the divider beneath the left button shows again.
void ZQAlertView::onButtonTouchExist(ui::Button* button) { button->setBackgroundColor(style::kClear); }

bool ZQAlertView::isInOverlay() const { return qobject_cast<ZQTranslucenceView*>(superview()) != nullptr; }

void ZQAlertView::onButtonTouchUp(ui::Button* button) {
  // The tag 339 gives index 1.
  const qint64 index = button->tag() - kButtonTagBase;
  if (isInOverlay()) dismiss();
  // The block runs while the dismissal is under way: it may show another alert at once.
  if (m_complete) {
    // The copy keeps the running function alive if it replaces the stored one through setComplete.
    const Completion complete = m_complete;
    complete(index);
  }
}

// The alert removes whatever view holds it, overlay or not, so a direct caller must be sure that
// this view may go; the tap handlers ask isInOverlay first. The notification goes out before the
// check on self, so observers hear of it even when the alert has been destroyed meanwhile.
void ZQAlertView::dismiss() {
  QPointer<ZQAlertView> self(this);
  ui::Animator::animate(kDismissDuration, [this] { setHidden(true); }, [self](bool) {
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQAlertViewDismissNotification), nullptr);
    if (!self) return;
    if (ui::View* container = self->superview()) {
      container->removeFromSuperview();
      // An overlay belongs to nobody once it leaves the window.
      if (qobject_cast<ZQTranslucenceView*>(container)) container->deleteLater();
    }
  });
}

ZQAlertView* ZQAlertView::initFreeFlowAlertViewWithTouchCompletion(TapHandler completion) {
  const DeviceProfile& p = Device::profile();
  const QSizeF size = p.width <= 320 ? QSizeF(287.1, 340) : QSizeF(319, 318);
  auto* view = new ZQAlertView(QRectF(QPointF(0, 0), size), nullptr);
  view->setBackgroundColor(style::kClear);
  // The centre lies 6 to the right of the screen's: at a width of 375 it is 193.5, and the
  // 319-wide view runs from 34 to 353.
  view->setCenter(QPointF(p.width / 2 + 6, p.height / 2));
  auto* content = new ZQFFAlertView(size, view);
  content->setFrame(QRectF(QPointF(0, 0), size));
  view->addSubview(content);
  view->setTapHandler(std::move(completion));
  return view;
}

// As in onButtonTouchUp, the dismissal starts before the handler runs, and the handler is copied
// so that it may set a new one. Outside an overlay the view stays where it is and only the handler
// runs.
void ZQAlertView::clickFreeFlowButton() {
  if (isInOverlay()) dismiss();
  if (m_tapHandler) {
    const TapHandler handler = m_tapHandler;
    handler(true);
  }
}

void ZQAlertView::clickCloseButton() {
  if (isInOverlay()) dismiss();
  if (m_tapHandler) {
    const TapHandler handler = m_tapHandler;
    handler(false);
  }
}

}  // namespace zq
