/*
 * Shows one conversation's summary and lays it out from the right: the date limits the nick name,
 * and the badge limits the newest letter's text. setSession fills the views and asks for a layout,
 * which then reads the badge's size and visibility. The bottom line is shared by two methods:
 * setShowWholeBottomLine sets its horizontal extent and the layout its vertical one, so neither
 * undoes the other. The delete action passes through the row to its delegate.
 */
#include "social/ui/messages/ZQMsgChatSessionCell.h"

#include "app/ZQTools.h"
#include "base/Date.h"
#include "base/ImageWebCache.h"
#include "models/ZQChatSession.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/controls/ZQBadge.h"

namespace zq {

namespace {
constexpr double kSessionCellInset = 12;
constexpr double kSessionCellAvatar = 44;
constexpr double kSessionCellDateWidth = 90;
}  // namespace

ZQMsgChatSessionCell::ZQMsgChatSessionCell(const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(Style::Default, reuseIdentifier, parent) {
  setBackgroundColor(style::kWhite);
  m_avatar = new ui::ImageView;
  m_avatar->setFrame(QRectF(kSessionCellInset, 10, kSessionCellAvatar, kSessionCellAvatar));
  m_avatar->setImage(ui::ImageStore::named(QStringLiteral("default_head")));
  m_nickName = new ui::Label;
  m_nickName->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_nickName->setTextColor(style::kText);
  m_message = new ui::Label;
  m_message->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
  m_message->setTextColor(style::kTextGrey153);
  m_date = new ui::Label;
  m_date->setFont(ui::TextMetrics::shared().font(style::kMiniFontSize));
  m_date->setTextColor(style::kTextGrey153);
  m_date->setTextAlignment(ui::TextAlignment::Right);
  m_badge = new ZQBadge(QPointF(0, 0), style::kMiniFontSize);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(style::kHairline);
  // The height of 1 is provisional; layoutSubviews replaces it with the device's hairline and puts
  // the line at the row's foot.
  m_bottomLine->setFrame(QRectF(kSessionCellInset, kRowHeight - 1, Device::profile().width - kSessionCellInset, 1));
  for (ui::View* v : {static_cast<ui::View*>(m_avatar), static_cast<ui::View*>(m_nickName),
                      static_cast<ui::View*>(m_message), static_cast<ui::View*>(m_date),
                      static_cast<ui::View*>(m_badge), m_bottomLine})
    contentView()->addSubview(v);
}

void ZQMsgChatSessionCell::setSession(const std::shared_ptr<ZQChatSession>& session) {
  m_session = session;
  // A null session is stored, but the row keeps showing the previous contents.
  if (!session) return;
  m_nickName->setText(session->userNickName);
  m_badge->setBadgeNum(session->unreadCount);
  m_message->setText(session->content);
  // The session's time is in milliseconds and the formatter takes seconds. The captured value
  // keeps the label independent of the session object.
  m_date->setTimedText([t = session->createTime / 1000]() -> QString {
    return autoBeforeTimeStringFormatFromSeconds(t);
  });
  zq_setAvatorWithURL(m_avatar, session->userCover, ui::ImageStore::named(QStringLiteral("default_head")));
  setNeedsLayout();
}

void ZQMsgChatSessionCell::setShowWholeBottomLine(bool whole) {
  m_showWholeBottomLine = whole;
  const double screen = Device::profile().width;
  QRectF line = m_bottomLine->frame();
  line.setLeft(whole ? 0 : kSessionCellInset);
  // Set after the left edge, because setLeft keeps the right edge and so changes the width. On a
  // screen 320 wide the inset line runs from 12 with a width of 308.
  line.setWidth(whole ? screen : screen - kSessionCellInset);
  m_bottomLine->setFrame(line);
}

void ZQMsgChatSessionCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = contentView()->bounds().width();
  const double h = contentView()->bounds().height();
  const double textLeft = kSessionCellInset * 2 + kSessionCellAvatar;
  m_date->setFrame(QRectF(w - kSessionCellInset - kSessionCellDateWidth, 13, kSessionCellDateWidth, 16));
  // With a content width of 320 the date starts at 320 - 12 - 90 = 218 and the text at 12 * 2 + 44
  // = 68, which leaves the name 218 - 68 - 8 = 142.
  m_nickName->setFrame(QRectF(textLeft, 11, m_date->frame().left() - textLeft - 8, 20));
  m_badge->setFrame(QRectF(QPointF(w - kSessionCellInset - m_badge->frame().width(), 36), m_badge->frame().size()));
  // Without a badge the text may run to the right margin; otherwise it stops 8 before the badge.
  const double messageRight = m_badge->isHidden() ? w - kSessionCellInset : m_badge->frame().left() - 8;
  m_message->setFrame(QRectF(textLeft, 36, messageRight - textLeft, 18));
  const double hairline = ZQTools::lineWidthBaseDevice();
  QRectF line = m_bottomLine->frame();
  line.moveTop(h - hairline);
  line.setHeight(hairline);
  m_bottomLine->setFrame(line);
}

bool ZQMsgChatSessionCell::canPerformAction(const QString& action, QObject*) const {
  return action == QLatin1String("deleteSession:");
}

bool ZQMsgChatSessionCell::performAction(const QString& action, QObject* sender) {
  if (action != QLatin1String("deleteSession:")) return false;
  deleteSession(sender);
  return true;
}

void ZQMsgChatSessionCell::deleteSession(QObject*) {
  if (auto* d = m_delegate.get()) d->doDeleteSessionAction(this);
}

}  // namespace zq
