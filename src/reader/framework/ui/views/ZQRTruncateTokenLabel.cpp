/*
 * Shows a text and a token side by side through two inner labels, created on the first non-empty
 * token. Until then it acts as a plain label; afterwards `setText` and later tokens update the
 * inner labels.
 */
#include "reader/framework/ui/views/ZQRTruncateTokenLabel.h"

#include "platform/ui/LayoutConstraint.h"

namespace zq {

void ZQRTruncateTokenLabel::setTruncateTokenString(const QString& token) {
  m_truncateTokenString = token;
  // An empty token is stored but neither creates the inner labels nor changes a token already
  // displayed.
  if (token.isEmpty()) return;
  if (m_tokenLabel) {
    m_tokenLabel->setText(token);
    return;
  }
  m_mainTextLabel = new ui::Label;
  // Text and style are copied once, and the copy must come before the outer text is cleared below.
  m_mainTextLabel->setText(text());
  m_mainTextLabel->setFont(font());
  m_mainTextLabel->setTextColor(textColor());
  m_mainTextLabel->setLineBreakMode(lineBreakMode());
  // The base method is named explicitly because this class's `setText` would now clear the inner
  // label instead.
  ui::Label::setText(QString());
  m_mainTextLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(m_mainTextLabel);
  m_mainTextLabel->leftAnchor().constraintEqualTo(leftAnchor())->setActive(true);
  m_mainTextLabel->topAnchor().constraintEqualTo(topAnchor())->setActive(true);
  m_mainTextLabel->bottomAnchor().constraintEqualTo(bottomAnchor())->setActive(true);
  // Low hugging lets the text label stretch over spare width, while the token's required
  // compression resistance makes the text give way when space is short.
  m_mainTextLabel->setContentHuggingPriority(ui::LayoutPriority::DefaultLow, ui::LayoutAxis::Horizontal);

  m_tokenLabel = new ui::Label;
  m_tokenLabel->setText(token);
  m_tokenLabel->setFont(font());
  m_tokenLabel->setTextColor(textColor());
  m_tokenLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(m_tokenLabel);
  m_tokenLabel->rightAnchor().constraintEqualTo(rightAnchor())->setActive(true);
  m_tokenLabel->topAnchor().constraintEqualTo(topAnchor())->setActive(true);
  m_tokenLabel->bottomAnchor().constraintEqualTo(bottomAnchor())->setActive(true);
  m_tokenLabel->leftAnchor().constraintEqualTo(m_mainTextLabel->rightAnchor())->setActive(true);
  m_tokenLabel->setContentCompressionResistancePriority(ui::LayoutPriority::Required, ui::LayoutAxis::Horizontal);
  setNeedsLayout();
}

void ZQRTruncateTokenLabel::setText(const QString& text) {
  if (m_mainTextLabel)
    m_mainTextLabel->setText(text);
  else
    ui::Label::setText(text);
}

}  // namespace zq
