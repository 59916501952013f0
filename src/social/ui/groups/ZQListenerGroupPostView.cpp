/*
 * Draws a "+" button over three entry buttons of the same size and moves the entries up and back
 * by transforms alone. onAddButton is the main switch: it flips m_active, shows or hides the
 * background view if one is set, starts the matching animation and then reports the state.
 * Choosing an entry runs the owner's block first and then goes through the same switch.
 * postViewShow and postViewDismiss put the menu on or off the screen with no animation.
 */
#include "social/ui/groups/ZQListenerGroupPostView.h"

#include <QTransform>

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/ZQSocialStyle.h"
#include "social/ui/groups/ZQGroupsArt.h"

namespace zq {

namespace {
constexpr double kLGPostViewStep = 63;
constexpr double kLGPostViewTurn = 2.356194490192345;  // 3π/4: the "+" becomes a cross
constexpr double kLGPostViewSeconds = 0.25;
}  // namespace

ZQListenerGroupPostView::ZQListenerGroupPostView(const QRectF& frame, QObject* parent) : ui::View(parent) {
  registerGroupsArt();
  setFrame(frame);
  setBackgroundColor(style::kClear);
  const QRectF all(0, 0, frame.width(), frame.height());
  auto entry = [&](int tag, const QString& title) {
    auto* b = new ui::Button(ui::Button::Type::Custom);
    b->setFrame(all);
    b->setTag(tag);
    b->setBackgroundImage(ui::ImageStore::named(QStringLiteral("popup_bg")));
    b->setTitle(title);
    b->setTitleColor(style::kWhite, ui::StateNormal);
    b->setTitleColor(style::social::kPressedTitle, ui::StateHighlighted);
    b->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
    b->addTarget(this, ui::TouchUpInside, [this, b](ui::Control*) { onPostButton(b); });
    addSubview(b);
    return b;
  };
  m_recommendButton = entry(kFirstTag, QStringLiteral("推荐"));
  m_recordButton = entry(kFirstTag + 2, QStringLiteral("录音"));
  m_topicButton = entry(kFirstTag + 1, QStringLiteral("发帖"));
  // Added last, so it lies over the three entries while they rest in the same place.
  m_postButton = new ui::Button(ui::Button::Type::Custom);
  m_postButton->setFrame(all);
  m_postButton->setBackgroundImage(ui::ImageStore::named(QStringLiteral("post_icon")));
  m_postButton->setAccessibilityLabel(QStringLiteral("发布"));
  m_postButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { onAddButton(); });
  addSubview(m_postButton);
  m_recordButton->setHidden(true);
  m_topicButton->setHidden(true);
}

void ZQListenerGroupPostView::postViewShow() {
  m_postButton->setHidden(false);
  m_active = false;
  // Folds an open menu at once: the entries drop back under the "+" and their hidden flags stay as
  // they are.
  for (ui::Button* b : {m_postButton, m_recommendButton, m_recordButton, m_topicButton}) b->setTransform(QTransform());
}

void ZQListenerGroupPostView::postViewDismiss() {
  for (ui::Button* b : {m_postButton, m_recommendButton, m_recordButton, m_topicButton}) b->setHidden(true);
  if (m_backgroundView) m_backgroundView->setHidden(true);
}

void ZQListenerGroupPostView::onAddButton() {
  m_active = !m_active;
  if (m_backgroundView) m_backgroundView->setHidden(!m_active);
  if (m_active)
    openAnimation();
  else
    closeAnimation();
  if (m_addPostBlk) m_addPostBlk(m_active);
}

void ZQListenerGroupPostView::onPostButton(ui::Button* entry) {
  // A tag of 880 gives 880 - 878 = 2. The entry was tapped while the menu was open, so onAddButton
  // then closes it.
  if (m_postBlock) m_postBlock(entry->tag() - kFirstTag);
  onAddButton();
}

void ZQListenerGroupPostView::tapBackgroundView() {
  m_active = false;
  if (m_backgroundView) m_backgroundView->setHidden(true);
  closeAnimation();
}

void ZQListenerGroupPostView::openAnimation() {
  ui::AnimationOptions linear;
  linear.curve = ui::AnimationCurve::Linear;
  ui::Animator::animate(kLGPostViewSeconds, 0, linear, [this] {
    for (ui::Button* b : {m_recordButton, m_topicButton, m_recommendButton}) b->setHidden(false);
    // Negative y is up: the entries end 126, 63 and 189 points above the "+".
    m_recordButton->setTransform(QTransform::fromTranslate(0, -2 * kLGPostViewStep));
    m_topicButton->setTransform(QTransform::fromTranslate(0, -kLGPostViewStep));
    m_recommendButton->setTransform(QTransform::fromTranslate(0, -3 * kLGPostViewStep));
    QTransform turn;
    turn.rotateRadians(kLGPostViewTurn);
    m_postButton->setTransform(turn);
  });
}

void ZQListenerGroupPostView::closeAnimation() {
  ui::AnimationOptions linear;
  linear.curve = ui::AnimationCurve::Linear;
  // The completion may run after the view is gone, so it holds a guarded pointer.
  QPointer<ZQListenerGroupPostView> self(this);
  ui::Animator::animate(
      kLGPostViewSeconds, 0, linear,
      [this] {
        for (ui::Button* b : {m_recordButton, m_topicButton, m_recommendButton, m_postButton}) b->setTransform(QTransform());
      },
      [self](bool finished) {
        // An interrupted close leaves the entries where they rest, under the "+".
        if (!self || !finished) return;
        // The recommend button is not hidden here: it stays under the "+", which covers it.
        self->m_recordButton->setHidden(true);
        self->m_topicButton->setHidden(true);
      });
}

ui::View* ZQListenerGroupPostView::hitTest(const QPointF& point, ui::TouchEvent* event) {
  if (isHidden() || !isUserInteractionEnabled()) return nullptr;
  const auto& subs = subviews();
  // Subviews are tried front to back and ahead of the view's own area, because an open entry
  // stands up to 189 points above the frame.
  for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
    if (ui::View* hit = (*it)->hitTest(convertPointTo(point, *it), event)) return hit;
  }
  return ui::View::hitTest(point, event);
}

}  // namespace zq
