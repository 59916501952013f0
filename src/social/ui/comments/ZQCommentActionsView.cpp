/*
 * Builds the button bar of a comment's popover, with the buttons chosen by show type and the art
 * by direction. The constructor does all the layout, placing each button after the one before it,
 * and the base class takes the click handler. Some of the art includes the bubble's pointer; those
 * buttons are taller and have their title shifted to stay clear of it.
 */
#include "social/ui/comments/ZQCommentActionsView.h"

#include "platform/ui/Button.h"
#include "social/ui/comments/ZQCommentArt.h"

namespace zq {

namespace {
constexpr double kActionsBarGap = 0.5;
constexpr double kActionsBarTitleShift = 9;
}  // namespace

// clickComplete is moved into the base class, so the body must not use it. m_direction is set
// before the body runs, which addActionButton() relies on.
ZQCommentActionsView::ZQCommentActionsView(const QRectF& frame, qint64 showType, qint64 direction, Click clickComplete,
                                           QObject* parent)
    : ZQPopoverButtonBar(frame, std::move(clickComplete), parent), m_showType(showType), m_direction(direction) {
  registerCommentArt();
  const bool down = direction == 1;
  // The plain buttons are 36 high and the one with the pointer 45. The 9 between them is the
  // pointer's share: at the bottom for direction 1, otherwise at the top, where the plain buttons
  // have to start 9 lower to line up with the bubble's body.
  const double d = down ? 0 : kActionsBarTitleShift;
  // Chooses between the two art names of a button: the first for direction 1, the second for any
  // other value.
  const auto pick = [down](const char* below, const char* above) {
    return QString::fromLatin1(down ? below : above);
  };
  // Type 0 gets three buttons, type 1 gets reply and inform, and any other value gets delete
  // alone.
  if (showType == 0) {
    m_replyButton = addActionButton(QStringLiteral("回复"), kReplyTag, QRectF(0, d, 81, 36),
                                    QStringLiteral("comment_reply"), QStringLiteral("comment_reply_highlighted"), false);
    const double informX = m_replyButton->frame().width() + kActionsBarGap;
    m_informButton = addActionButton(QStringLiteral("拉黑"), kInformTag, QRectF(informX, 0, 81, 45),
                                     pick("comment_inform", "comment_inform_up"),
                                     pick("comment_inform_highlighted", "comment_inform_highted_up"), true);
    // Each button starts half a unit after the last one's right edge: reply covers 0 to 81, inform
    // 81.5 to 162.5 and delete 163 to 244.
    const double deleteX = m_informButton->frame().x() + m_informButton->frame().width() + kActionsBarGap;
    m_deleteButton = addActionButton(QStringLiteral("删除"), kDeleteTag, QRectF(deleteX, d, 81, 36),
                                     QStringLiteral("comment_delete"), QStringLiteral("comment_delete_highlighted"), false);
  } else if (showType == 1) {
    m_replyButton = addActionButton(QStringLiteral("回复"), kReplyTag, QRectF(0, 0, 122, 45),
                                    pick("comment_reply_2", "comment_reply_2_up"),
                                    pick("comment_reply_2_highlighted", "comment_reply_2_up_highlighted"), true);
    // Two wider buttons fill about the same length as the three above: 0 to 122 and 122.5 to
    // 244.5.
    const double informX = m_replyButton->frame().width() + kActionsBarGap;
    m_informButton = addActionButton(QStringLiteral("举报"), kInformTag, QRectF(informX, 0, 122, 45),
                                     pick("comment_inform_2", "comment_inform_2_up"),
                                     pick("comment_inform_2_highlighted", "commment_inform_2_up_highlighted"), true);
  } else {
    m_deleteButton = addActionButton(QStringLiteral("删除"), kDeleteTag, QRectF(0, 0, 150, 49),
                                     pick("comment", "comment_up"), pick("comment_hover", "comment_up_hover"), true);
  }
}

// insetTitle is true for the buttons whose art includes the pointer; the plain ones keep their
// title centred in their own frame.
ui::Button* ZQCommentActionsView::addActionButton(const QString& title, qint64 tag, const QRectF& frame,
                                                  const QString& normal, const QString& highlighted, bool insetTitle) {
  ui::Button* button = addBarButton(title, tag, frame, normal, highlighted);
  // The title keeps to the bubble's body, away from the pointer.
  if (insetTitle) shiftTitle(button, m_direction == 1 ? -kActionsBarTitleShift : kActionsBarTitleShift);
  return button;
}

void ZQCommentActionsView::barWillDismiss() {
  // The delegate is optional; without one the bar closes unreported.
  if (ZQCommentActionsViewDelegate* d = delegate()) d->commentActionViewDidDismiss(this);
}

}  // namespace zq
