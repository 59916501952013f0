/*
 * Builds a popover bar of one, two or three buttons whose backgrounds and titles suit a pointer
 * hanging down or rising. The constructor stores direction and items, creates the buttons and then
 * dresses them, in that order, because each step reads what the one before has set. Closing is
 * reported to the delegate.
 */
#include "social/ui/groups/ZQLGMenuView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "social/ui/groups/ZQGroupMembersArt.h"

namespace zq {

namespace {
constexpr double kLGMenuGap = 0.5;
constexpr double kLGMenuTitleShift = 9;
}  // namespace

ZQLGMenuView::ZQLGMenuView(const QRectF& frame, const QStringList& items, qint64 direction, Click clickComplete,
                           QObject* parent)
    : ZQPopoverButtonBar(frame, std::move(clickComplete), parent), m_direction(direction), m_items(items) {
  registerGroupMembersArt();
  // The menu deletes itself once closed, so holders need a pointer that clears itself, such as
  // `QPointer`.
  setDeletesWhenClosed(true);
  setupButtons();
  adjustButtonTitleAndBackgroundImage();
}

void ZQLGMenuView::setupButtons() {
  if (m_items.isEmpty()) return;
  // The side buttons of three stand 9 points lower when the pointer rises above the
  // middle one.
  const double y0 = m_direction == 1 ? 0 : kLGMenuTitleShift;
  if (m_items.size() == 3) {
    m_leftButton = addBarButton(m_items[0], 0, QRectF(0, y0, 95, 36), QStringLiteral("comment_reply"),
                                QStringLiteral("comment_reply_highlighted"));
    // Each button starts half a point after the one before: the middle one at 95.5 and the right
    // one at 191.
    const double middleX = m_leftButton->frame().right() + kLGMenuGap;
    m_middleButton = addBarButton(m_items[1], 1, QRectF(middleX, 0, 95, 45), QString(), QString());
    const double rightX = m_middleButton->frame().right() + kLGMenuGap;
    m_rightButton = addBarButton(m_items[2], 2, QRectF(rightX, y0, 95, 36), QStringLiteral("comment_delete"),
                                 QStringLiteral("comment_delete_highlighted"));
  } else if (m_items.size() == 2) {
    m_leftButton = addBarButton(m_items[0], 0, QRectF(0, 0, 143, 45), QStringLiteral("comment_reply"),
                                QStringLiteral("comment_reply_highlighted"));
    const double rightX = m_leftButton->frame().right() + kLGMenuGap;
    m_rightButton = addBarButton(m_items[1], 1, QRectF(rightX, 0, 143, 45), QString(), QString());
  } else {
    // One item, or more than three of which the first shows.
    m_middleButton =
        addBarButton(m_items[0], 0, QRectF(0, 0, 285, 49), QStringLiteral("comment"), QStringLiteral("comment_hover"));
  }
}

void ZQLGMenuView::adjustButtonTitleAndBackgroundImage() {
  const bool down = m_direction == 1;
  // Titles shift by -9 with the pointer down and by 9 with it up, since the pointer takes up part
  // of the button's height.
  const double shift = down ? -kLGMenuTitleShift : kLGMenuTitleShift;
  const auto face = [down](ui::Button* b, const char* below, const char* belowPressed, const char* above,
                           const char* abovePressed) {
    if (!b) return;
    b->setBackgroundImage(ui::ImageStore::named(QString::fromLatin1(down ? below : above)));
    b->setBackgroundImage(ui::ImageStore::named(QString::fromLatin1(down ? belowPressed : abovePressed)),
                          ui::StateHighlighted);
  };
  if (m_items.size() == 2) {
    face(m_leftButton, "comment_reply_2", "comment_reply_2_highlighted", "comment_reply_2_up",
         "comment_reply_2_up_highlighted");
    face(m_rightButton, "comment_inform_2", "comment_inform_2_highlighted", "comment_inform_2_up",
         "commment_inform_2_up_highlighted");
    shiftTitle(m_leftButton, shift);
    // The right title copies the left one's insets, so both stay on one line. With three items
    // only the middle button is dressed here, and the side ones keep the images from
    // `setupButtons`.
    if (m_leftButton && m_rightButton) m_rightButton->setTitleEdgeInsets(m_leftButton->titleEdgeInsets());
  } else if (m_items.size() == 3) {
    face(m_middleButton, "comment_inform", "comment_inform_highlighted", "comment_inform_up",
         "comment_inform_highted_up");
    shiftTitle(m_middleButton, shift);
  } else {
    face(m_middleButton, "comment", "comment_hover", "comment_up", "comment_up_hover");
    shiftTitle(m_middleButton, shift);
  }
}

// The delegate is called while the menu still exists, so it may read from it but should not keep
// the plain pointer.
void ZQLGMenuView::barWillDismiss() {
  if (ZQLGMenuViewDelegate* d = delegate()) d->menuViewDidDismiss(this);
}

}  // namespace zq
