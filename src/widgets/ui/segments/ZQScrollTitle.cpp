/*
 * Shows one line of text in two labels and, when the line is wider than the view, slides both left
 * by the text width plus the gap, pass after pass. setText measures the text, derives the pass
 * time from it and starts the first pass; the end of the first label's animation then starts the
 * next one. Layout puts the copies side by side and hides the second when the text fits. A pass
 * that ends unfinished starts no other, so stopping breaks the chain.
 */
#include "widgets/ui/segments/ZQScrollTitle.h"

#include <QPointer>

#include "platform/foundation/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {

const QString kFirstKey = QStringLiteral("firstAnim");
const QString kSecondKey = QStringLiteral("secondAnim");

}  // namespace

ZQScrollTitle::ZQScrollTitle(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  setClipsToBounds(true);
  m_labelSpace = 20;
  setScrollSpeed(10);
  for (ui::Label** label : {&m_firstLabel, &m_secondLabel}) {
    *label = new ui::Label;
    (*label)->setFrame(QRectF());
    (*label)->setTextAlignment(ui::TextAlignment::Left);
    if (Device::compareSystemVersion(QStringLiteral("7.0")) < 0) (*label)->setBackgroundColor(style::kClear);
    addSubview(*label);
  }
}

ZQScrollTitle::~ZQScrollTitle() { stopAnimation(); }

void ZQScrollTitle::setText(const QString& text) {
  stopAnimation();
  for (ui::Label* label : {m_firstLabel, m_secondLabel}) {
    label->setText(text);
    // The whole line, however wide the label was before (a zero width is unbounded).
    label->setFrame(QRectF(label->frame().topLeft(), label->sizeThatFits(QSizeF(0, 0))));
  }
  calculateAnimationDuration();
  setNeedsLayout();
  // The widths set above are enough to decide whether to run; the pending layout then places the
  // copies.
  startAnimation();
}

QString ZQScrollTitle::text() const { return m_firstLabel->text(); }

void ZQScrollTitle::setFont(const QFont& font) {
  m_firstLabel->setFont(font);
  m_secondLabel->setFont(font);
}

QFont ZQScrollTitle::font() const { return m_firstLabel->font(); }

void ZQScrollTitle::setTextColor(const QColor& color) {
  m_firstLabel->setTextColor(color);
  m_secondLabel->setTextColor(color);
}

QColor ZQScrollTitle::textColor() const { return m_firstLabel->textColor(); }

void ZQScrollTitle::setScrollSpeed(float speed) {
  // Written this way, the test refuses NaN as well as zero and negative speeds.
  if (!(speed > 0)) return;
  m_scrollSpeed = speed;
  calculateAnimationDuration();
}

void ZQScrollTitle::calculateAnimationDuration() {
  // The constructor sets the speed before it makes the labels, so the first call finds none and
  // the time stays 0 until a text is measured.
  if (!m_firstLabel) return;
  // The pass covers the width plus the gap, so the text moves slightly faster than the speed.
  m_animationDuration = float(m_firstLabel->bounds().width()) / m_scrollSpeed;
}

bool ZQScrollTitle::couldScrollable() const { return m_firstLabel->frame().width() > frame().width(); }

void ZQScrollTitle::layoutSubviews() {
  ui::View::layoutSubviews();
  m_secondLabel->setHidden(!couldScrollable());
  resetLabelPostion();
}

void ZQScrollTitle::resetLabelPostion() {
  const QRectF first(0, 0, m_firstLabel->frame().width(), frame().height());
  // Both copies take the view's full height here and keep the measured width, which
  // couldScrollable compares with the view's.
  m_firstLabel->setFrame(first);
  m_secondLabel->setFrame(QRectF(first.right() + m_labelSpace, 0, first.width(), first.height()));
}

void ZQScrollTitle::runScrollAnimation() {
  stopAnimation();
  if (!couldScrollable()) return;
  // With a text 300 wide and a gap of 20 both copies move 320 left, so the second ends where the
  // first began and the jump back to 0 does not show. At speed 10 the pass takes 300 / 10 = 30 s.
  const double distance = m_firstLabel->frame().width() + m_labelSpace;
  QPointer<ZQScrollTitle> self(this);
  auto pass = [&](ui::Label* label, const QString& key, bool reports) {
    auto animation = ui::LayerAnimation::basic(QStringLiteral("transform.translation.x"));
    animation->fromValue = 0.0;
    animation->toValue = -distance;
    animation->duration = m_animationDuration;
    animation->timing = ui::LayerAnimation::Timing::Linear;
    animation->beginTime = label->layer().localTime() + kPauseSeconds;
    // Both copies end together; the first one's end starts the next pass.
    if (reports) {
      animation->didStop = [self](bool finished) {
        if (self) self->animationDidStop(finished);
      };
    }
    label->layer().addAnimation(animation, key);
  };
  pass(m_firstLabel, kFirstKey, true);
  pass(m_secondLabel, kSecondKey, false);
}

void ZQScrollTitle::animationDidStop(bool finished) {
  if (finished) runScrollAnimation();
}

void ZQScrollTitle::stopAnimation() {
  layer().removeAllAnimations();
  if (m_firstLabel) m_firstLabel->layer().removeAllAnimations();
  if (m_secondLabel) m_secondLabel->layer().removeAllAnimations();
}

}  // namespace zq
