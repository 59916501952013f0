/*
 * Lays out one of the user's own letters from the right edge: the avatar first, then the bubble
 * against it, then the send state under the bubble. The order matters, since each step reads the
 * frame set by the one before. The send state follows the letter's sendOk: 0 hides it, 1 shows the
 * sending look and -1 the failed look. A failed row also watches the minutes, because its text
 * contains a relative time.
 */
#include "social/ui/messages/ZQMsgChatBubbleTextCellRight.h"

#include "account/ZQUserManager.h"
#include "base/ImageWebCache.h"
#include "models/ZQChatMessageDetail.h"
#include "models/ZQUser.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MinuteTurn.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/ZQSocialStyle.h"

namespace zq {

namespace {
constexpr double kRightAvatarInset = 50;  // from the right edge: 10 of margin and the avatar
constexpr double kRightBubbleGap = 5;
constexpr double kRightStatusWidth = 150;
constexpr double kRightStatusHeight = 16;
constexpr double kRightStatusIconSide = 10;
}  // namespace

ZQMsgChatBubbleTextCellRight::ZQMsgChatBubbleTextCellRight(const QString& reuseIdentifier, QObject* parent)
    : ZQMsgChatBubbleCell(reuseIdentifier, parent) {
  // The tail is on the right here, so the wide rim goes to the right and the narrow one to the
  // left, the mirror of the received bubble.
  const ui::EdgeInsets caps{kBubbleCapTop, kBubbleOtherSide, kBubbleCapBottom, kBubbleTailSide};
  m_bubble->setImage(ui::ImageStore::named(QStringLiteral("chatbubbleright")).resizable(caps, ui::Image::ResizingMode::Stretch));
  m_bubble->setHighlightedImage(
      ui::ImageStore::named(QStringLiteral("chatbubbleright_highlight")).resizable(caps, ui::Image::ResizingMode::Stretch));
  m_status = new ui::Label;
  m_status->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_status->setTextAlignment(ui::TextAlignment::Left);
  m_status->setHidden(true);
  m_statusImage = new ui::ImageView;
  m_statusImage->setFrame(QRectF(0, 0, kRightStatusIconSide, kRightStatusIconSide));
  m_statusImage->setHidden(true);
  contentView()->addSubview(m_status);
  contentView()->addSubview(m_statusImage);
}

void ZQMsgChatBubbleTextCellRight::setChatMessage(const std::shared_ptr<ZQChatMessageDetail>& message) {
  ZQMsgChatBubbleCell::setChatMessage(message);
  if (!message) return;
  QRectF f = m_content->frame();
  // A provisional width: layoutSubviews replaces this frame with the measured size stored in the
  // letter.
  f.setSize(QSizeF(200, 1e6));
  m_content->setFrame(f);
  m_content->setTextColor(style::kWhite);
  m_content->setText(message->content);
  m_content->sizeToFit();
  // The avatar comes from the active account, not from the letter; without an active user an empty
  // address is passed.
  const auto user = ZQUserManager::shareUserManager().activeUser();
  zq_setAvatorWithURL(m_avatar, user ? user->cover : QString(), ui::ImageStore::named(QStringLiteral("default_head")));
  m_date->setTimedText([t = message->createTime]() -> QString { return timeText(t); });
  setNeedsLayout();
  layoutIfNeeded();
}

void ZQMsgChatBubbleTextCellRight::layoutSubviews() {
  ZQMsgChatBubbleCell::layoutSubviews();
  const auto& message = chatMessage();
  if (!message) return;
  const double rowWidth = bounds().width();
  const double top = bubbleTop();
  m_avatar->setFrame(QRectF(rowWidth - kRightAvatarInset, top, m_avatar->frame().width(), m_avatar->frame().height()));
  const double width = std::max(message->contentStrWidth + kBubbleTailSide + kBubbleOtherSide, kBubbleMinWidth);
  // In a row 320 wide the avatar starts at 270; with a text 100 wide the bubble is 139 wide and
  // starts at 270 - 139 - 5 = 126.
  const double x = m_avatar->frame().left() - width - kRightBubbleGap;
  m_bubble->setFrame(QRectF(x, top, width, message->contentStrHeight + 24));
  m_content->setFrame(QRectF(x + kBubbleOtherSide, top + 12, message->contentStrWidth, message->contentStrHeight));
  layoutStatus();
}

void ZQMsgChatBubbleTextCellRight::layoutStatus() {
  // The letter is used unchecked here: layoutSubviews calls this after its own null check and
  // after placing the bubble.
  const auto& message = chatMessage();
  const double rowWidth = bounds().width();
  // Under the bubble, ending where the bubble ends.
  m_status->setFrame(QRectF(rowWidth - kRightAvatarInset - kRightBubbleGap - kRightStatusWidth,
                            m_bubble->frame().bottom() + 10, kRightStatusWidth, kRightStatusHeight));
  // A reused row may have shown a failed letter before; in any other state it must stop asking for
  // a new layout each minute.
  if (message->sendOk != -1) ui::MinuteTurn::stopObserving(this);
  switch (message->sendOk) {
    case 0:
      m_status->setHidden(true);
      m_statusImage->setHidden(true);
      break;
    case -1:
      m_status->setHidden(false);
      m_statusImage->setHidden(false);
      m_statusImage->setImage(ui::ImageStore::named(QStringLiteral("chatsenderror")));
      m_status->setTextColor(style::social::kSendFailed);
      m_status->setTimedText([t = message->createTime]() -> QString {
        return QStringLiteral("发送失败 %1").arg(timeText(t));
      });
      // The mark is fitted to its text below: as the minutes turn the text grows ("刚刚",
      // "2分钟前"), so the row lays it out again.
      ui::MinuteTurn::observe(this, [this] { setNeedsLayout(); });
      break;
    case 1:
      m_status->setHidden(false);
      m_statusImage->setHidden(false);
      m_statusImage->setImage(ui::ImageStore::named(QStringLiteral("chatsending")));
      m_status->setTextColor(style::kTextLightGrey);
      m_status->setText(QStringLiteral("发送中"));
      break;
    // Any other value leaves label and icon as they were last set.
    default:
      break;
  }
  // The text sits at the bubble's right end; the icon just left of it.
  const double textWidth = ui::TextMetrics::shared().singleLineSize(m_status->text(), m_status->font()).width();
  QRectF s = m_status->frame();
  // The right edge stays and the left edge moves. In a row 320 wide the right edge is 320 - 50 - 5
  // = 265, so a text 60 wide starts at 205. A text over 150 is held to 150 and starts at 115.
  s.setLeft(s.right() - std::min(textWidth, kRightStatusWidth));
  m_status->setFrame(s);
  QRectF icon = m_statusImage->frame();
  icon.moveCenter(QPointF(icon.center().x(), s.center().y()));
  // The icon is 10 wide, so an offset of 11 leaves one point between it and the text.
  icon.moveLeft(s.left() - 11);
  m_statusImage->setFrame(icon);
}

}  // namespace zq
