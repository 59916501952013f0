/*
 * Draws one notice row. The constructor creates the views and their fixed looks,
 * setCellContentWithNotice writes the contents of a notice, and layoutSubviews places whatever
 * depends on the row's width. Since rows are reused, each fill has to overwrite everything the
 * previous notice left behind.
 */
#include "social/ui/messages/ZQMsgSystemNoticeCell.h"

#include "app/ZQTools.h"
#include "base/Date.h"
#include "base/ImageWebCache.h"
#include "models/ZQSystemNotice.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/ZQSocialStyle.h"

namespace zq {

namespace {
constexpr double kNoticeCellInset = 12;
// Placed at y = 10, the picture leaves 10 below it in a row of kRowHeight 64.
constexpr double kNoticeCellAvatar = 44;
constexpr double kNoticeCellDot = 10;
}  // namespace

ZQMsgSystemNoticeCell::ZQMsgSystemNoticeCell(const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(Style::Default, reuseIdentifier, parent) {
  setBackgroundColor(style::kWhite);
  m_avatar = new ui::ImageView;
  m_avatar->setFrame(QRectF(kNoticeCellInset, 10, kNoticeCellAvatar, kNoticeCellAvatar));
  m_avatar->setImage(ui::ImageStore::named(QStringLiteral("default_head")));
  m_badge = new ui::View;
  // Starts at x = 12 + 44 - 8 = 48, so the dot overlaps the picture, which ends at 56, and sticks
  // out 2 to its right.
  m_badge->setFrame(QRectF(kNoticeCellInset + kNoticeCellAvatar - 8, 9, kNoticeCellDot, kNoticeCellDot));
  m_badge->setBackgroundColor(style::social::kNoticeDot);
  // Half of kNoticeCellDot, which makes the square a circle; change both together.
  m_badge->layer().setCornerRadius(5);
  m_nickName = new ui::Label;
  m_nickName->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_nickName->setTextColor(style::kText);
  m_date = new ui::Label;
  m_date->setFont(ui::TextMetrics::shared().font(style::kMiniFontSize));
  m_date->setTextColor(style::kTextGrey153);
  m_date->setTextAlignment(ui::TextAlignment::Right);
  m_message = new ui::Label;
  m_message->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
  m_message->setTextColor(style::kTextGrey153);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(style::kHairline);
  // The dot is added last so that it lies over the picture.
  for (ui::View* v : {static_cast<ui::View*>(m_avatar), static_cast<ui::View*>(m_nickName),
                      static_cast<ui::View*>(m_date), static_cast<ui::View*>(m_message), m_bottomLine, m_badge})
    contentView()->addSubview(v);
}

void ZQMsgSystemNoticeCell::setCellContentWithNotice(const std::shared_ptr<ZQSystemNotice>& notice) {
  // With a null notice the row keeps its former contents.
  if (!notice) return;
  const ui::Image placeholder = ui::ImageStore::named(QStringLiteral("default_head"));
  if (!notice->userCover.isEmpty()) {
    zq_setAvatorWithURL(m_avatar, notice->userCover, placeholder);
  } else {
    zq_setAvatorWithURL(m_avatar, QString(), placeholder);  // drops a reused row's load
    m_avatar->setImage(placeholder);
  }
  m_nickName->setText(notice->userNickName);
  m_message->setText(notice->content);
  // Set for read and unread alike, because a reused row may have had its dot hidden; only state 0
  // shows it.
  m_badge->setHidden(notice->readState != 0);
  // Holds a copy of the time, so a later reuse of the row for another notice cannot change it.
  m_date->setTimedText([t = notice->createTime]() -> QString {
    return autoBeforeTimeStringFormatFromSeconds(t);
  });
  setNeedsLayout();
  layoutIfNeeded();
}

// Only notes the choice; the line moves in the next layout pass. The list passes true for its last
// row and false for the others.
void ZQMsgSystemNoticeCell::showAllBottomLine(bool whole) {
  m_wholeLine = whole;
  setNeedsLayout();
}

void ZQMsgSystemNoticeCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = contentView()->bounds().width();
  const double h = contentView()->bounds().height();
  const double textLeft = kNoticeCellInset * 2 + kNoticeCellAvatar;
  // The date comes first because the name's width is taken from its left edge. At w = 320 the date
  // starts at 218 and the text at 68, so the name gets 218 - 68 - 8 = 142 and cannot run under the
  // date.
  m_date->setFrame(QRectF(w - kNoticeCellInset - 90, 13, 90, 16));
  m_nickName->setFrame(QRectF(textLeft, 11, m_date->frame().left() - textLeft - 8, 20));
  m_message->setFrame(QRectF(textLeft, 36, w - kNoticeCellInset - textLeft, 18));
  const double hairline = ZQTools::lineWidthBaseDevice();
  const double left = m_wholeLine ? 0 : kNoticeCellInset;
  // Lies inside the row at its lower edge. At w = 320 it is 308 wide from x = 12, or 320 wide from
  // 0 for the whole line.
  m_bottomLine->setFrame(QRectF(left, h - hairline, w - left, hairline));
}

}  // namespace zq
