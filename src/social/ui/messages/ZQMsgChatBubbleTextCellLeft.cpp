/*
 * Lays out a received letter from the left edge, with the text inset by the bubble's rims. Setting
 * a letter fills the views and lays the row out at once. The bubble's size comes from the text
 * measurements kept in the letter, so those have to be filled in beforehand.
 */
#include "social/ui/messages/ZQMsgChatBubbleTextCellLeft.h"

#include "base/ImageWebCache.h"
#include "models/ZQChatMessageDetail.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kLeftBubbleX = 55;  // 5 right of the avatar
}  // namespace

ZQMsgChatBubbleTextCellLeft::ZQMsgChatBubbleTextCellLeft(const QString& reuseIdentifier, QObject* parent)
    : ZQMsgChatBubbleCell(reuseIdentifier, parent) {
  const ui::EdgeInsets caps{kBubbleCapTop, kBubbleTailSide, kBubbleCapBottom, kBubbleOtherSide};
  m_bubble->setImage(ui::ImageStore::named(QStringLiteral("chatbubbleleft")).resizable(caps, ui::Image::ResizingMode::Stretch));
  m_bubble->setHighlightedImage(
      ui::ImageStore::named(QStringLiteral("chatbubbleleft_highlight")).resizable(caps, ui::Image::ResizingMode::Stretch));
  m_bubble->setFrame(QRectF(kLeftBubbleX, 10, kBubbleMinWidth, 42));
  m_content->setTextColor(style::kText);
}

void ZQMsgChatBubbleTextCellLeft::setChatMessage(const std::shared_ptr<ZQChatMessageDetail>& message) {
  ZQMsgChatBubbleCell::setChatMessage(message);
  // A null letter is stored, but the views keep their previous contents.
  if (!message) return;
  QRectF f = m_content->frame();
  f.setSize(QSizeF(message->contentStrWidth, 1e6));
  m_content->setFrame(f);
  m_content->setText(message->content);
  m_content->sizeToFit();
  zq_setAvatorWithURL(m_avatar, message->otherUserCover, ui::ImageStore::named(QStringLiteral("default_head")));
  // The time is captured by value, so the label's text does not depend on the letter staying alive
  // or in this row.
  m_date->setTimedText([t = message->createTime]() -> QString { return timeText(t); });
  setNeedsLayout();
  layoutIfNeeded();
}

void ZQMsgChatBubbleTextCellLeft::layoutSubviews() {
  ZQMsgChatBubbleCell::layoutSubviews();
  const auto& message = chatMessage();
  if (!message) return;
  const double top = bubbleTop();
  QRectF a = m_avatar->frame();
  a.moveTop(top);
  m_avatar->setFrame(a);
  // A text 100 wide gives 100 + 22 + 17 = 139; one 2 wide gives 41 and is raised to the minimum of
  // 42.
  const double width = std::max(message->contentStrWidth + kBubbleTailSide + kBubbleOtherSide, kBubbleMinWidth);
  const double x = m_bubble->frame().x();
  // The 24 is 12 above and 12 below the text, matching the offset used for the label.
  m_bubble->setFrame(QRectF(x, top, width, message->contentStrHeight + 24));
  QRectF c = m_content->frame();
  c.moveTopLeft(QPointF(x + kBubbleTailSide, top + 12));
  m_content->setFrame(c);
}

}  // namespace zq
