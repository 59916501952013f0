/*
 * Keeps one label laid over a picture by constraints. Both constructors end in the one that takes
 * a given label or makes its own; setTitle swaps it later, and each path finishes in
 * makeTitleLabelConstraint.
 */
#include "widgets/ui/controls/ZQRoundRectImageLabel.h"

#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace zq {

namespace {
constexpr double kSideInset = 15;
}

ZQRoundRectImageLabel::ZQRoundRectImageLabel(const QRectF& frame, QObject* parent)
    : ZQRoundRectImageLabel(frame, nullptr, parent) {}

ZQRoundRectImageLabel::ZQRoundRectImageLabel(const QRectF& frame, ui::Label* decodedTitle, QObject* parent)
    : ImageView(parent) {
  setFrame(frame);
  m_title = decodedTitle ? decodedTitle : new ui::Label;
  if (!decodedTitle) m_title->setFrame(QRectF());
  addSubview(m_title);
  makeTitleLabelConstraint();
}

void ZQRoundRectImageLabel::setTitle(ui::Label* title) {
  if (title == m_title) return;
  // The old label must lose its constraints here, while m_title still points to it.
  if (m_title) m_title->removeAllConstraints();
  m_title = title;
  if (m_title) {
    if (m_title->superview() != this) addSubview(m_title);
    makeTitleLabelConstraint();
  }
}

void ZQRoundRectImageLabel::makeTitleLabelConstraint() {
  if (!m_title) return;
  m_title->setTextAlignment(ui::TextAlignment::Center);
  // Clearing first lets this run again on the same label without piling up duplicates.
  m_title->removeAllConstraints();
  m_title->setTranslatesAutoresizingMaskIntoConstraints(false);
  // In a 200-wide view the title runs from 15 to 185.
  ui::LayoutConstraint::activate({
      m_title->leftAnchor().constraintEqualTo(leftAnchor(), kSideInset),
      m_title->rightAnchor().constraintEqualTo(rightAnchor(), -kSideInset),
      m_title->heightAnchor().constraintEqualTo(heightAnchor()),
      m_title->centerYAnchor().constraintEqualTo(centerYAnchor()),
  });
  setNeedsLayout();
}

}  // namespace zq
