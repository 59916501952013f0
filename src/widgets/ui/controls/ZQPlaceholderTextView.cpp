/*
 * Lays a label over a text view as its placeholder and toggles it from the editing callbacks, not
 * from changes of the text. Starting to edit hides the label before anything is typed, and ending
 * brings it back only when the text is empty.
 */
#include "widgets/ui/controls/ZQPlaceholderTextView.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

ZQPlaceholderTextView::ZQPlaceholderTextView(const QRectF& frame, QObject* parent) : View(frame, parent) {
  m_textView = new ui::TextView;
  m_textView->setFrame(frame);
  m_textView->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_textView->setDelegate(this, this);
  addSubview(m_textView);

  m_placeholderLabel = new ui::Label;
  // Keeps a margin of 10 on both sides: a frame 300 wide gives a label 280 wide.
  m_placeholderLabel->setFrame(QRectF(10, 10, frame.width() - 20, 20));
  m_placeholderLabel->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_placeholderLabel->setTextColor(style::kTextLightGrey);
  m_placeholderLabel->setBackgroundColor(style::kClear);
  // Taps go through to the text view under it.
  m_placeholderLabel->setUserInteractionEnabled(false);
  addSubview(m_placeholderLabel);
}

QString ZQPlaceholderTextView::placeholder() const { return m_placeholderLabel->text(); }

void ZQPlaceholderTextView::setPlaceholder(const QString& placeholder) { m_placeholderLabel->setText(placeholder); }

void ZQPlaceholderTextView::textViewDidBeginEditing(ui::TextView*) { m_placeholderLabel->setHidden(true); }

void ZQPlaceholderTextView::textViewDidEndEditing(ui::TextView* textView) {
  // With text present the label simply stays hidden, as the begin callback left it.
  if (textView->text().isEmpty()) m_placeholderLabel->setHidden(false);
}

}  // namespace zq
