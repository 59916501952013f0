/*
 * Shows one dynamic as a row: who wrote it and when, its text, a box for the entity it is about,
 * and the comment count. The constructor builds the views and wires the taps;
 * setCellDataWithDynamic fills them and calls placeViews, which stacks the box and the bottom line
 * under the text by its measured height. Taps on the avatar and name go to m_headTouchBlock, the
 * others to the delegate. The cell type has to be set before the data, because filling reads it.
 */
#include "social/ui/ZQMsgCommentCell.h"

#include "app/ZQTools.h"
#include "base/Date.h"
#include "base/FormatNumber.h"
#include "base/ImageWebCache.h"
#include "models/ZQDynamic.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/personal/ZQPersonalCentreArt.h"

namespace zq {

namespace {
const QColor kMsgRowGrey(0x87, 0x87, 0x87);
const QColor kMsgRowText(0x1F, 0x1F, 0x1F);
const QColor kMsgRowBox(245, 245, 245);
const QColor kMsgRowLine(228, 228, 234);
constexpr double kMsgRowTextLineHeight = 18;
// Rows in a list cut the text at this many lines; the detail head uses 0 instead, which means no
// limit.
constexpr int kMsgRowListLines = 2;

QFont msgRowFont(double size, bool bold = false) { return ui::TextMetrics::shared().font(size, bold); }

ui::Label* msgRowLabel(double size, const QColor& color, bool bold = false) {
  auto* label = new ui::Label;
  label->setFont(msgRowFont(size, bold));
  label->setTextColor(color);
  label->setBackgroundColor(Qt::transparent);
  return label;
}

ui::ImageView* msgRowImage(const QRectF& frame) {
  auto* image = new ui::ImageView;
  image->setFrame(frame);
  return image;
}

// Text made only of spaces or line breaks counts as none, so it takes up no height in the row.
bool msgRowHasText(const ZQDynamic& d) { return !d.dy_des.trimmed().isEmpty(); }
}  // namespace

ZQMsgCommentCell::ZQMsgCommentCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQBaseLineCell(style, reuseIdentifier, parent) {
  registerPersonalCentreArt();
  setSelectionStyle(SelectionStyle::None);
  ui::View* content = contentView();
  // The handlers below check this pointer, so one that fires after the cell is gone does nothing.
  QPointer<ZQMsgCommentCell> self(this);

  m_avatar = msgRowImage(QRectF(10, 10, 40, 40));
  m_avatar->setUserInteractionEnabled(true);
  auto* headTap = new ui::TapGestureRecognizer;
  headTap->addTarget([self](ui::GestureRecognizer*) {
    if (self) self->touchHead();
  });
  m_avatar->addGestureRecognizer(headTap);
  content->addSubview(m_avatar);
  // Sits on the avatar's lower right corner: both frames end at 50, 50.
  m_verifyIcon = msgRowImage(QRectF(36, 36, 14, 14));
  m_verifyIcon->setImage(ui::ImageStore::named(QStringLiteral("userphoto_dv_icon")));
  content->addSubview(m_verifyIcon);

  m_nickName = msgRowLabel(15, QColor(0x33, 0x33, 0x33));
  m_nickName->setUserInteractionEnabled(true);
  auto* nameTap = new ui::TapGestureRecognizer;
  nameTap->addTarget([self](ui::GestureRecognizer*) {
    if (self) self->touchHead();
  });
  m_nickName->addGestureRecognizer(nameTap);
  content->addSubview(m_nickName);
  // Only a starting frame; placeViews moves the icon to the right of the name once the name's
  // width is known.
  m_memberIcon = msgRowImage(QRectF(0, 13, 25, 14));
  m_memberIcon->setImage(ui::ImageStore::named(QStringLiteral("new_member_icon")));
  content->addSubview(m_memberIcon);
  m_time = msgRowLabel(12, kMsgRowGrey);
  content->addSubview(m_time);
  m_content = msgRowLabel(14, kMsgRowText);
  m_content->setLineBreakMode(ui::LineBreakMode::WordWrap);
  content->addSubview(m_content);

  m_entityView = new ui::View;
  m_entityView->setBackgroundColor(kMsgRowBox);
  auto* boxTap = new ui::TapGestureRecognizer;
  boxTap->addTarget([self](ui::GestureRecognizer*) {
    // A tap is passed on only while both the delegate and its owner are set.
    if (self && self->m_delegate && self->m_delegateOwner) self->m_delegate->didClickWholeEntityViewInCell(self);
  });
  m_entityView->addGestureRecognizer(boxTap);
  content->addSubview(m_entityView);
  m_entityCover = msgRowImage(QRectF(5, 5, 50, 50));
  m_entityCover->setContentMode(ui::ContentMode::ScaleAspectFill);
  m_entityCover->setClipsToBounds(true);
  m_entityCover->setUserInteractionEnabled(true);
  auto* coverTap = new ui::TapGestureRecognizer;
  // The cover has a recognizer of its own inside the box, so the delegate can tell a tap on the
  // picture from one on the rest.
  coverTap->addTarget([self](ui::GestureRecognizer*) {
    if (self && self->m_delegate && self->m_delegateOwner) self->m_delegate->didClickEntityCoverInCell(self);
  });
  m_entityCover->addGestureRecognizer(coverTap);
  m_entityView->addSubview(m_entityCover);
  m_entityName = msgRowLabel(14, kMsgRowText);
  m_entityName->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  m_entityView->addSubview(m_entityName);
  m_entityAnnouncer = msgRowLabel(12, kMsgRowGrey);
  m_entityView->addSubview(m_entityAnnouncer);
  m_placeholder = new ui::Button;
  m_placeholder->setTitle(QStringLiteral("该资源不存在或已被删除"));
  m_placeholder->setTitleColor(kMsgRowGrey);
  m_placeholder->titleLabel()->setFont(msgRowFont(13));
  // The button fills the whole box when the entity is gone and reports the same call as the box,
  // so the delegate also gets this call for rows without an entity.
  m_placeholder->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self && self->m_delegate && self->m_delegateOwner) self->m_delegate->didClickWholeEntityViewInCell(self);
  });
  m_entityView->addSubview(m_placeholder);

  m_commentCount = msgRowLabel(12, kMsgRowGrey);
  m_commentCount->setTextAlignment(ui::TextAlignment::Right);
  content->addSubview(m_commentCount);
  m_replyButton = new ui::Button;
  m_replyButton->setTitle(QStringLiteral("回复"));
  // setCellDataWithDynamic hides the button again, so it has to be shown after the data is set.
  m_replyButton->setHidden(true);
  m_replyButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self && self->m_delegate && self->m_delegateOwner) self->m_delegate->didTouchReplyButtonOfCell(self);
  });
  content->addSubview(m_replyButton);
  m_deleteButton = new ui::Button;
  m_deleteButton->setTitle(QStringLiteral("删除"));
  m_deleteButton->setTitleColor(QColor(0x4A, 0x90, 0xE2));
  m_deleteButton->titleLabel()->setFont(msgRowFont(13));
  // Setting the data does not touch this flag, so a reused row keeps it as the last row left it.
  m_deleteButton->setHidden(true);
  m_deleteButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self && self->m_delegate && self->m_delegateOwner) self->m_delegate->didClickDeleteButtonWithCell(self);
  });
  content->addSubview(m_deleteButton);
  m_middlieLine = new ui::View;
  m_middlieLine->setBackgroundColor(kMsgRowLine);
  m_middlieLine->setHidden(true);
  content->addSubview(m_middlieLine);
}

// This only asks for a new layout. The label's line limit and the count's visibility change with
// the next setCellDataWithDynamic.
void ZQMsgCommentCell::setCellType(qint64 type) {
  m_cellType = type;
  setNeedsLayout();
}

void ZQMsgCommentCell::touchHead() {
  // In the personal centre a tap on the avatar or name is ignored, even with a block set.
  if (m_cellType == DynamicPersonalCentre) return;
  if (m_headTouchBlock && m_dynamic) m_headTouchBlock(m_dynamic);
}

// Needs no cell, so the text's height can be known before a row exists. It matches the frame
// placeViews sets only when called with the same width and cell type.
QRectF ZQMsgCommentCell::textFrameForDynamic(const ZQDynamic& dynamic, double width, qint64 cellType) {
  // The zero height is a signal: placeViews then puts the box at kTextTop, where the text would
  // have been.
  if (!msgRowHasText(dynamic)) return QRectF(kTextLeft, kTextTop, width - kTextLeft - 10, 0);
  const double w = width - kTextLeft - 10;
  ui::TextAttributes attributes;
  attributes.font = msgRowFont(14);
  const int lines = cellType == DynamicDetailHead ? 0 : kMsgRowListLines;
  // The height of 1e9 leaves the text unbounded, so only the width and the line limit decide the
  // result.
  const QRectF r = ui::TextMetrics::shared().boundingRect(ui::AttributedString(dynamic.dy_des, attributes),
                                                          QSizeF(w, 1e9), ui::LineBreakMode::WordWrap, lines);
  // Rounded up so that the last line is not cut: a measured 33.4 becomes 34.
  return QRectF(kTextLeft, kTextTop, w, std::ceil(r.height()));
}

void ZQMsgCommentCell::setCellDataWithDynamic(const std::shared_ptr<ZQDynamic>& dynamic) {
  m_dynamic = dynamic;
  // Stands in for a null dynamic, so the code below needs no null checks; it has to outlive `d`,
  // which may refer to it.
  const ZQDynamic empty;
  const ZQDynamic& d = dynamic ? *dynamic : empty;
  zq_setAvatorWithURL(m_avatar, d.dy_userCover, ui::ImageStore::named(QStringLiteral("default_head")));
  m_nickName->setText(d.dy_nickName);
  // The time is divided by 1000 because the formatter takes seconds. The comment summary follows
  // directly, or nothing when there is none.
  m_time->setText(autoBeforeTimeStringFormatFromSeconds(d.dy_createTime / 1000) + d.getCommentSummary().value_or(QString()));
  m_verifyIcon->setHidden(!d.isVerifyDynamicsUser());
  m_memberIcon->setHidden(!d.isMemberDynamicsUser());
  m_content->setText(d.dy_des);
  m_content->setNumberOfLines(m_cellType == DynamicDetailHead ? 0 : kMsgRowListLines);
  // An empty entity name is taken as the sign that the entity no longer exists: the placeholder
  // then replaces cover, name and announcer.
  const bool gone = d.dy_entityName.isEmpty();
  m_entityCover->setHidden(gone);
  m_entityName->setHidden(gone);
  m_entityAnnouncer->setHidden(gone);
  m_placeholder->setHidden(!gone);
  if (!gone) {
    zq_setImageWithURL(m_entityCover, d.dy_entityCover, ui::ImageStore::named(QStringLiteral("square_default")));
    m_entityName->setText(d.dy_entityName);
    const QString who = d.dy_entityAnnouncer.isEmpty() ? QStringLiteral("佚名") : d.dy_entityAnnouncer;
    // Type 4 names an announcer, any other type an uploader; an empty name has already become
    // "佚名".
    m_entityAnnouncer->setText((d.dy_entityType == 4 ? QStringLiteral("主播：") : QStringLiteral("上传：")) + who);
  }
  m_replyButton->setHidden(true);
  m_commentCount->setHidden(m_cellType == DynamicDetailHead);
  // A negative count is raised to 0 before formatting, so -1 reads like 0.
  m_commentCount->setText(QStringLiteral("评论 %1").arg(formatStringWithNumber(std::max<qint64>(0, d.dy_commentCount))));
  // Placed at once, since a new text changes the height that everything below it depends on.
  placeViews();
}

void ZQMsgCommentCell::placeViews() {
  // Before the first layout the content view may have no width yet; the cell's own frame is used
  // then.
  const double w = contentView()->frame().width() > 0 ? contentView()->frame().width() : frame().width();
  const QString name = m_nickName->text();
  // The name takes its own width, rounded up, but at most the row's less 110, which leaves room
  // for the member icon: a row of 375 allows 265. A row narrower than 110 gives 0, not a negative
  // width.
  const double nameWidth = std::min(
      std::ceil(ui::TextMetrics::shared().singleLineSize(name, m_nickName->font()).width()), std::max(0.0, w - 110));
  m_nickName->setFrame(QRectF(kTextLeft, 12, nameWidth, 18));
  m_memberIcon->setFrame(QRectF(kTextLeft + nameWidth + 5, 14, 25, 14));
  m_time->setFrame(QRectF(kTextLeft, 34, std::max(0.0, w - kTextLeft - 10), 14));
  const QRectF text = m_dynamic ? textFrameForDynamic(*m_dynamic, w, m_cellType) : QRectF(kTextLeft, kTextTop, 0, 0);
  m_content->setFrame(text);
  // With text 34 high the box starts at kTextTop + 42, that is 34 plus the gap of 8; without text
  // there is no gap.
  const double boxY = text.height() > 0 ? text.bottom() + 8 : kTextTop;
  m_entityView->setFrame(QRectF(kTextLeft, boxY, std::max(0.0, w - kTextLeft - 10), kBoxHeight));
  const double inner = m_entityView->frame().width();
  // The 75 taken off is the left offset of 65, past the cover's edge at 55, and a right margin of
  // 10.
  m_entityName->setFrame(QRectF(65, 12, std::max(0.0, inner - 75), 17));
  m_entityAnnouncer->setFrame(QRectF(65, 35, std::max(0.0, inner - 75), 14));
  m_placeholder->setFrame(QRectF(0, 0, inner, kBoxHeight));
  const double bottom = m_entityView->frame().bottom() + 6;
  m_deleteButton->setFrame(QRectF(kTextLeft - 8, bottom, 46, 24));
  // Ends 10 before the row's right edge: at a width of 375 it runs from 265 to 365.
  m_commentCount->setFrame(QRectF(w - 110, bottom + 5, 100, 14));
  m_middlieLine->setFrame(QRectF(kTextLeft, bottom, std::max(0.0, w - kTextLeft), ZQTools::lineWidthBaseDevice()));
}

void ZQMsgCommentCell::layoutSubviews() {
  setBackgroundColor(Qt::white);
  contentView()->setBackgroundColor(Qt::white);
  // Measured again on each layout, because a new width can wrap the text differently and move what
  // lies below it.
  placeViews();
  ZQBaseLineCell::layoutSubviews();
}

}  // namespace zq
