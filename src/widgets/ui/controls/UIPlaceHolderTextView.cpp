/*
 * Keeps a label behind the text and sets its alpha from whether the text is empty. Typing reaches
 * textChanged through the notification centre, setText calls it directly, and layoutSubviews
 * builds the label and sets its first visible state. The label is looked up by its tag each time,
 * so a text change before the first layout finds none and does nothing.
 */
#include "widgets/ui/controls/UIPlaceHolderTextView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kFadeDuration = 0.25;
}  // namespace

UIPlaceHolderTextView::UIPlaceHolderTextView(const QRectF& frame, QObject* parent)
    : UIPlaceHolderTextView(frame, QString(), QColor(), parent) {}

UIPlaceHolderTextView::UIPlaceHolderTextView(const QRectF& frame, const QString& filePlaceholder,
                                             const QColor& fileColor, QObject* parent)
    : TextView(parent),
      m_placeholder(filePlaceholder),
      m_placeholderColor(fileColor.isValid() ? fileColor : style::kPlatformLightGrey) {
  setFrame(frame);
  registerNotificationObserver();
}

// The observer's callback holds a bare `this`, so it has to be removed before the object goes
// away.
UIPlaceHolderTextView::~UIPlaceHolderTextView() { NotificationCenter::defaultCenter().removeObserver(this); }

void UIPlaceHolderTextView::registerNotificationObserver() {
  // textChanged ignores the notification and reads this view's own text, so a call prompted by
  // another view would only set the same alpha again.
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(ui::kTextViewTextDidChangeNotification),
                                                  nullptr, [this](const Notification&) { textChanged(); });
}

void UIPlaceHolderTextView::setText(const QString& text) {
  TextView::setText(text);
  textChanged();
}

void UIPlaceHolderTextView::textChanged() {
  if (m_placeholder.isEmpty()) return;
  const double alpha = text().isEmpty() ? 1 : 0;
  ui::Animator::animate(kFadeDuration, [this, alpha] {
    if (View* label = viewWithTag(kPlaceholderTag)) label->setAlpha(alpha);
  });
}

void UIPlaceHolderTextView::layoutSubviews() {
  TextView::layoutSubviews();
  // Layout runs many times but the label is built once. Placeholder, colour and font are read at
  // that moment, so they need to be set before the first layout that finds a placeholder.
  if (!m_placeholder.isEmpty() && !m_placeHolderLabel) {
    m_placeHolderLabel = new ui::Label;
    // Leaves 8 points on each side, so bounds 300 wide give a label 284 wide. The height of 0 is
    // replaced by sizeToFit once the text is set.
    m_placeHolderLabel->setFrame(QRectF(8, 8, bounds().width() - 16, 0));
    m_placeHolderLabel->setLineBreakMode(ui::LineBreakMode::WordWrap);
    m_placeHolderLabel->setNumberOfLines(0);
    m_placeHolderLabel->setFont(font());
    m_placeHolderLabel->setBackgroundColor(style::kClear);
    m_placeHolderLabel->setTextColor(m_placeholderColor);
    // Starts hidden so that a view which already has text never shows the placeholder; the check
    // at the end reveals it without a fade.
    m_placeHolderLabel->setAlpha(0);
    m_placeHolderLabel->setTag(kPlaceholderTag);
    m_placeHolderLabel->setUserInteractionEnabled(false);
    addSubview(m_placeHolderLabel);
    m_placeHolderLabel->setText(m_placeholder);
    m_placeHolderLabel->sizeToFit();
    sendSubviewToBack(m_placeHolderLabel);
  }
  if (text().isEmpty() && !m_placeholder.isEmpty())
    if (View* label = viewWithTag(kPlaceholderTag)) label->setAlpha(1);
}

}  // namespace zq
