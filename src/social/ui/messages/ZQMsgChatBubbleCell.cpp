/*
 * Builds the views that the left and right rows share and leaves placing the bubble to the
 * subclasses. A subclass's layout first runs the one here, which stretches the time label across
 * the row, and then calls bubbleTop to learn where avatar and bubble start. That answer depends on
 * the letter's displayCreateTime, which the conversation screen settles while it computes row
 * heights. Menu actions come in as strings and go out through the delegate, which is checked at
 * each call because it may be gone.
 */
#include "social/ui/messages/ZQMsgChatBubbleCell.h"

#include "base/Date.h"
#include "models/ZQChatMessageDetail.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/messages/ZQMessagesArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kBubbleCellDateTop = 14;
constexpr double kBubbleCellDateHeight = 21;  // the time ends 35 below the row's top
constexpr double kBubbleCellGap = 10;
constexpr double kBubbleCellAvatarSide = 40;
}  // namespace

ZQMsgChatBubbleCell::ZQMsgChatBubbleCell(const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(Style::Default, reuseIdentifier, parent) {
  // The subclass constructors look up their bubble pictures by name, so the drawings must be
  // registered before those bodies run.
  registerMessagesArt();
  setSelectionStyle(SelectionStyle::None);
  setBackgroundColor(style::kSoftBackground);
  contentView()->setBackgroundColor(style::kSoftBackground);
  m_date = new ui::Label;
  m_date->setFrame(QRectF(0, kBubbleCellDateTop, 320, kBubbleCellDateHeight));
  m_date->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_date->setTextColor(style::kTextLightGrey);
  m_date->setTextAlignment(ui::TextAlignment::Center);
  m_bubble = new ui::ImageView;
  m_avatar = new ui::ImageView;
  m_avatar->setFrame(QRectF(kBubbleCellGap, kBubbleCellGap, kBubbleCellAvatarSide, kBubbleCellAvatarSide));
  m_content = new ui::Label;
  m_content->setBackgroundColor(style::kClear);
  m_content->setTextAlignment(ui::TextAlignment::Left);
  m_content->setNumberOfLines(0);
  m_content->setFont(ui::TextMetrics::shared().font(kTextFontSize));
  for (ui::View* v : {static_cast<ui::View*>(m_date), static_cast<ui::View*>(m_avatar),
                      static_cast<ui::View*>(m_bubble), static_cast<ui::View*>(m_content)})
    contentView()->addSubview(v);
}

void ZQMsgChatBubbleCell::setChatMessage(const std::shared_ptr<ZQChatMessageDetail>& message) {
  m_chatMessage = message;
}

void ZQMsgChatBubbleCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // The time runs across the whole row, centred.
  QRectF date = m_date->frame();
  // setLeft keeps the right edge and so alters the width; the width is therefore set after it.
  date.setLeft(0);
  date.setWidth(bounds().width());
  m_date->setFrame(date);
}

QString ZQMsgChatBubbleCell::timeText(double createTimeMs) {
  return autoBeforeTimeStringFormatFromSeconds(createTimeMs / 1000);
}

double ZQMsgChatBubbleCell::bubbleTop() {
  const qint64 display = m_chatMessage ? m_chatMessage->displayCreateTime : 0;
  if (display == 2) {
    m_date->setHidden(true);
    return kBubbleCellGap;
  }
  if (display == 1) {
    m_date->setHidden(false);
    // The label ends at 14 + 21 = 35, so the bubble starts at 45 instead of 10. The row height
    // grows by the same 35 when the time is shown.
    return m_date->frame().bottom() + kBubbleCellGap;
  }
  // Not decided yet, or no letter: the bubble stays where it is and the time label is left as it
  // was.
  return m_bubble->frame().top();
}

bool ZQMsgChatBubbleCell::canPerformAction(const QString& action, QObject*) const {
  // Asked while the menu is being built: the screen highlights the bubble each time.
  if (!ui::MenuController::shared().isMenuVisible()) {
    // The query is const while the delegate takes a mutable cell, hence the cast. Once the menu is
    // visible the query has no side effect.
    if (auto* d = m_delegate.get()) d->didResponseAction(const_cast<ZQMsgChatBubbleCell*>(this));
  }
  return action == QLatin1String("resend:") || action == QLatin1String("copyChat:") ||
         action == QLatin1String("deleteChat:");
}

bool ZQMsgChatBubbleCell::performAction(const QString& action, QObject* sender) {
  if (action == QLatin1String("resend:")) {
    resend(sender);
  } else if (action == QLatin1String("copyChat:")) {
    copyChat(sender);
  } else if (action == QLatin1String("deleteChat:")) {
    deleteChat(sender);
  } else {
    return false;
  }
  return true;
}

void ZQMsgChatBubbleCell::resend(QObject*) {
  if (auto* d = m_delegate.get()) d->doResendChatAction(this);
}

void ZQMsgChatBubbleCell::copyChat(QObject*) {
  if (auto* d = m_delegate.get()) d->doCopyChatAction(this);
}

void ZQMsgChatBubbleCell::deleteChat(QObject*) {
  if (auto* d = m_delegate.get()) d->doDeleteChatAction(this);
}

}  // namespace zq
