/*
 * Draws one table row in two ways from a single set of views: a dynamic with its attached item, or
 * a notice that somebody commented on or replied to something of the viewer's. The constructor
 * builds the views once; setCellType picks the mode, and setCellDataWithDynamic or setComment then
 * writes the data. Frames are set separately by placeViews, which runs again on each layout pass
 * and hands over to placeNoticeViews in notice mode. The static measuring functions need no cell,
 * so a height can be worked out before a row exists, provided their fonts and widths stay in step
 * with the labels. Taps leave through the delegate or, for the avatar and name, through a block
 * that receives the model last filled in.
 */
#include "social/ui/dynamics/ZQMsgCommentCell.h"

#include "app/ZQTools.h"
#include "base/Date.h"
#include "base/FormatNumber.h"
#include "base/ImageWebCache.h"
#include "account/ZQUserManager.h"
#include "models/ZQCommentNotice.h"
#include "models/ZQDynamic.h"
#include "models/ZQEntityType.h"
#include "models/ZQUser.h"
#include "platform/foundation/Device.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "social/ui/messages/ZQMessagesArt.h"
#include "social/ui/ZQSocialStyle.h"
#include "social/ui/personal/ZQPersonalCentreArt.h"
#include <QUrl>

namespace zq {

namespace {
constexpr double kMsgRowTextLineHeight = 18;
// Limit for the description of a dynamic in a list. The detail head passes 0 instead, which lifts
// the limit, and both the label and textFrameForDynamic must make the same choice.
constexpr int kMsgRowListLines = 2;

QFont msgRowFont(double size, bool bold = false) { return ui::TextMetrics::shared().font(size, bold); }

ui::Label* msgRowLabel(double size, const QColor& color, bool bold = false) {
  auto* label = new ui::Label;
  label->setFont(msgRowFont(size, bold));
  label->setTextColor(color);
  label->setBackgroundColor(style::kClear);
  return label;
}

ui::ImageView* msgRowImage(const QRectF& frame) {
  auto* image = new ui::ImageView;
  image->setFrame(frame);
  return image;
}

// A description made only of spaces or line breaks counts as none, so it takes no height in the
// row.
bool msgRowHasText(const ZQDynamic& d) { return !d.dy_des.trimmed().isEmpty(); }

// ---- notice mode ----
constexpr double kMsgNoticeInset = 12;
constexpr double kMsgNoticeAvatar = 41;
constexpr double kMsgNoticeTextLeft = 63;

// Action texts by item type: a comment (kind 0) and a reply (kind 1).
std::pair<QString, QString> msgNoticeActions(qint64 type) {
  // The leading space parts the action from the time it is appended to in setComment. A type not
  // listed gives two empty strings, and the line then shows the time alone.
  switch (type) {
    case 1:
    case 2: return {QStringLiteral(" 评论了我的节目"), QStringLiteral(" 回复了我的节目评论")};
    case 4: return {QStringLiteral(" 评论了我的书籍"), QStringLiteral(" 回复了我的书籍评论")};
    case 5: return {QStringLiteral(" 评论了我的动态"), QStringLiteral(" 回复了我的动态评论")};
    case 6: return {QStringLiteral(" 评论了我的听友会帖子"), QStringLiteral(" 在听友会回复了我的评论")};
    case 7: return {QStringLiteral(" 评论了我的听单"), QStringLiteral(" 回复了我的听单评论")};
    default: return {};
  }
}

QString msgNoticeAuthor(const QString& prefix, const QString& author) {
  return prefix + (author.isEmpty() ? QStringLiteral("佚名") : author);
}
}  // namespace

// Views shared by both modes get their dynamic-mode fonts and colours here. Frames set here are
// starting values or fixed positions inside the box; those that depend on width or text come from
// placeViews.
ZQMsgCommentCell::ZQMsgCommentCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQBaseLineCell(style, reuseIdentifier, parent) {
  registerPersonalCentreArt();
  setSelectionStyle(SelectionStyle::None);
  ui::View* content = contentView();
  // The tap handlers hold this guarded pointer rather than a bare this, so a handler that fires
  // after the cell is destroyed finds null and does nothing.
  QPointer<ZQMsgCommentCell> self(this);

  m_avatar = msgRowImage(QRectF(10, 10, 40, 40));
  m_avatar->setUserInteractionEnabled(true);
  auto* headTap = new ui::TapGestureRecognizer;
  headTap->addTarget([self](ui::GestureRecognizer*) {
    if (self) self->touchHead();
  });
  m_avatar->addGestureRecognizer(headTap);
  content->addSubview(m_avatar);
  m_verifyIcon = msgRowImage(QRectF(36, 36, 14, 14));
  m_verifyIcon->setImage(ui::ImageStore::named(QStringLiteral("userphoto_dv_icon")));
  content->addSubview(m_verifyIcon);

  m_nickName = msgRowLabel(style::kBodyFontSize, style::kText);
  m_nickName->setUserInteractionEnabled(true);
  auto* nameTap = new ui::TapGestureRecognizer;
  nameTap->addTarget([self](ui::GestureRecognizer*) {
    if (self) self->touchHead();
  });
  m_nickName->addGestureRecognizer(nameTap);
  content->addSubview(m_nickName);
  m_memberIcon = msgRowImage(QRectF(0, 13, 25, 14));
  m_memberIcon->setImage(ui::ImageStore::named(QStringLiteral("new_member_icon")));
  content->addSubview(m_memberIcon);
  m_time = msgRowLabel(style::kCaptionFontSize, style::kTextGrey);
  content->addSubview(m_time);
  m_content = msgRowLabel(style::kSubheadFontSize, style::kTextBlack);
  m_content->setLineBreakMode(ui::LineBreakMode::WordWrap);
  content->addSubview(m_content);

  m_entityView = new ui::View;
  m_entityView->setBackgroundColor(style::kSoftBackground);
  auto* boxTap = new ui::TapGestureRecognizer;
  boxTap->addTarget([self](ui::GestureRecognizer*) {
    // The delegate is called only while both the pointer and its owner are set; the other handlers
    // below repeat the same test.
    if (self && self->m_delegate && self->m_delegateOwner) self->m_delegate->didClickWholeEntityViewInCell(self);
  });
  m_entityView->addGestureRecognizer(boxTap);
  content->addSubview(m_entityView);
  m_entityCover = msgRowImage(QRectF(5, 5, 50, 50));
  m_entityCover->setContentMode(ui::ContentMode::ScaleAspectFill);
  m_entityCover->setClipsToBounds(true);
  m_entityCover->setUserInteractionEnabled(true);
  auto* coverTap = new ui::TapGestureRecognizer;
  coverTap->addTarget([self](ui::GestureRecognizer*) {
    if (self && self->m_delegate && self->m_delegateOwner) self->m_delegate->didClickEntityCoverInCell(self);
  });
  m_entityCover->addGestureRecognizer(coverTap);
  m_entityView->addSubview(m_entityCover);
  m_entityName = msgRowLabel(style::kSubheadFontSize, style::kTextBlack);
  m_entityName->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  m_entityView->addSubview(m_entityName);
  m_entityAnnouncer = msgRowLabel(style::kCaptionFontSize, style::kTextGrey);
  m_entityView->addSubview(m_entityAnnouncer);
  // Stands in for the cover and the labels when the item is gone. It reports the same call as a
  // tap on the box, so the delegate must cope with a row whose item no longer exists.
  m_placeholder = new ui::Button;
  m_placeholder->setTitle(QStringLiteral("该资源不存在或已被删除"));
  m_placeholder->setTitleColor(style::kTextGrey);
  m_placeholder->titleLabel()->setFont(msgRowFont(style::kFootnoteFontSize));
  m_placeholder->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self && self->m_delegate && self->m_delegateOwner) self->m_delegate->didClickWholeEntityViewInCell(self);
  });
  m_entityView->addSubview(m_placeholder);

  m_commentCount = msgRowLabel(style::kCaptionFontSize, style::kTextGrey);
  m_commentCount->setTextAlignment(ui::TextAlignment::Right);
  content->addSubview(m_commentCount);
  m_replyButton = new ui::Button;
  m_replyButton->setTitle(QStringLiteral("回复"));
  m_replyButton->setHidden(true);
  m_replyButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self && self->m_delegate && self->m_delegateOwner) self->m_delegate->didTouchReplyButtonOfCell(self);
  });
  content->addSubview(m_replyButton);
  m_deleteButton = new ui::Button;
  m_deleteButton->setTitle(QStringLiteral("删除"));
  m_deleteButton->setTitleColor(style::social::kDeleteTitle);
  m_deleteButton->titleLabel()->setFont(msgRowFont(style::kFootnoteFontSize));
  // Starts hidden, and setComment hides it again; a dynamic fill leaves its visibility alone, so
  // whoever shows it also decides when it goes.
  m_deleteButton->setHidden(true);
  m_deleteButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self && self->m_delegate && self->m_delegateOwner) self->m_delegate->didClickDeleteButtonWithCell(self);
  });
  content->addSubview(m_deleteButton);
  m_middlieLine = new ui::View;
  m_middlieLine->setBackgroundColor(style::kSeparator);
  m_middlieLine->setHidden(true);
  content->addSubview(m_middlieLine);
  // Runs last so that the unread dot is added after the avatar it overlaps.
  buildNoticeViews();
}

// Call this before setCellDataWithDynamic, which reads the type for its line limit and its comment
// count; changing the type later only asks for a new layout and does not redo those. Leaving
// notice mode hides the dot and the quote, which a dynamic row has no use for.
void ZQMsgCommentCell::setCellType(qint64 type) {
  m_cellType = type;
  const bool notice = type == NoticeMode;
  m_spaceV->setHidden(!notice);
  if (!notice) {
    m_badge->setHidden(true);
    m_pCommentLabel->setHidden(true);
  }
  setNeedsLayout();
}

// Shared by the avatar and the name. In the personal centre the tap is ignored; otherwise the mode
// decides which block and which model are used, and nothing happens while either is missing.
void ZQMsgCommentCell::touchHead() {
  if (m_cellType == DynamicPersonalCentre) return;
  if (m_cellType == NoticeMode) {
    if (m_noticeHeadTouchBlock && m_comment) m_noticeHeadTouchBlock(m_comment);
    return;
  }
  if (m_headTouchBlock && m_dynamic) m_headTouchBlock(m_dynamic);
}

// ---- notice mode ----

void ZQMsgCommentCell::buildNoticeViews() {
  registerListenCollectionArt();
  registerMessagesArt();
  ui::View* content = contentView();
  m_badge = new ui::View;
  // The dot starts at x = 12 + 41 - 8 = 45 and is 10 wide, so it straddles the avatar's right edge
  // at 53. The radius of 5 makes it a circle.
  m_badge->setFrame(QRectF(kMsgNoticeInset + kMsgNoticeAvatar - 8, 10, 10, 10));
  m_badge->setBackgroundColor(style::social::kNoticeDot);
  m_badge->layer().setCornerRadius(5);
  m_badge->setHidden(true);
  content->addSubview(m_badge);
  m_pCommentLabel = msgRowLabel(style::kSubheadFontSize, style::kText);
  m_pCommentLabel->setBackgroundColor(style::kPageBackground);
  m_pCommentLabel->setTextAlignment(ui::TextAlignment::Left);
  m_pCommentLabel->setHidden(true);
  content->addSubview(m_pCommentLabel);
  m_spaceV = new ui::View;
  m_spaceV->setBackgroundColor(style::kPageBackground);
  m_spaceV->setHidden(true);
  content->addSubview(m_spaceV);
}

void ZQMsgCommentCell::setNoticeHeadTouchBlock(NoticeHeadTouchBlock block) {
  // An empty block is ignored, so a handler set earlier stays in place and cannot be cleared
  // through this setter.
  if (block) m_noticeHeadTouchBlock = std::move(block);
}

// Trims the ends first, then drops inner line feeds without putting a space in their place: "
// ab\ncd " becomes "abcd". Measuring and display both use this form, or the height would not fit
// the text.
QString ZQMsgCommentCell::cleanedText(const QString& text) {
  QString cleaned = text.trimmed();
  cleaned.remove(QLatin1Char('\n'));
  return cleaned;
}

// Expects text already cleaned. It wraps at the device width less 24, the two side insets of 12,
// and not at the cell's width, because the row height is asked for without a cell. The font must
// remain the one setupCommonDataWithComment gives the message label.
double ZQMsgCommentCell::measuredTextHeight(const QString& cleaned) {
  ui::TextAttributes attributes;
  attributes.font = msgRowFont(style::kBodyFontSize);
  return ui::TextMetrics::shared()
      .boundingRect(ui::AttributedString(cleaned, attributes), QSizeF(Device::profile().width - 24, 1000))
      .height();
}

// Tells heightForNotice whether the row is shortened for a quote. A comment needs a title and must
// concern a dynamic or a group post; a reply needs a title and the quoted text, whatever the item
// type. Other kinds give false.
bool ZQMsgCommentCell::showsQuote(const ZQCommentNotice& notice) {
  const bool named = !notice.entityName.isEmpty();
  if (notice.commentType == 0) return named && (notice.cEntityType == EntityTypeDynamic || notice.cEntityType == EntityTypeGroupPost);
  if (notice.commentType == 1) return named && !notice.pContent.isEmpty();
  return false;
}

double ZQMsgCommentCell::heightForNotice(const ZQCommentNotice& notice) {
  const QString cleaned = cleanedText(notice.content);
  double height = kNoticeBaseHeight;
  // Empty text adds nothing, while even the shortest message adds kMinMessageHeight.
  // placeNoticeViews applies the same floor to the label, so change both together.
  if (!cleaned.isEmpty()) height += std::max(measuredTextHeight(cleaned), kMinMessageHeight);
  if (showsQuote(notice)) height -= kQuoteSaving;
  return height;
}

void ZQMsgCommentCell::setComment(const std::shared_ptr<ZQCommentNotice>& notice) {
  // The mode comes first because head taps and the layout both branch on it.
  if (m_cellType != NoticeMode) setCellType(NoticeMode);
  m_comment = notice;
  // Every fill starts from the same state: box shown, quote and placeholder hidden, and
  // every box field set anew, so a reused row never shows another notice's text.
  m_pCommentLabel->setHidden(true);
  m_placeholder->setHidden(true);
  m_entityView->setHidden(false);
  m_entityCover->setHidden(false);
  m_entityName->setHidden(false);
  m_entityAnnouncer->setHidden(false);
  m_entityName->setText(QString());
  m_entityAnnouncer->setText(QString());
  m_pCommentLabel->setText(QString());
  m_verifyIcon->setHidden(true);
  m_memberIcon->setHidden(true);
  m_deleteButton->setHidden(true);
  m_middlieLine->setHidden(true);
  if (!notice) return;
  // Kinds other than comment and reply stop here, before any text or picture is filled in.
  if (notice->commentType != 0 && notice->commentType != 1) return;
  setupCommonDataWithComment(*notice);
  const auto [comment, reply] = msgNoticeActions(notice->cEntityType);
  const QString action = notice->commentType == 0 ? comment : reply;
  // Milliseconds become whole seconds, 90500 giving 90. The function keeps its own copies of the
  // time and the action, so it does not depend on the notice when it runs.
  m_time->setTimedText([t = notice->createTime / 1000, action]() -> QString {
    return autoBeforeTimeStringFormatFromSeconds(t) + action;
  });
  if (notice->commentType == 0) {
    handleWithComment(*notice);
  } else {
    handleReplyWithComment(*notice);
  }
  setNeedsLayout();
}

// Sets fonts and colours on every fill, because the constructor gave the shared labels the look of
// a dynamic row.
void ZQMsgCommentCell::setupCommonDataWithComment(const ZQCommentNotice& notice) {
  m_commentCount->setHidden(true);
  m_replyButton->setHidden(false);
  m_replyButton->setTitleColor(style::kWhite);
  m_replyButton->setBackgroundColor(style::kThemeGreen);
  m_replyButton->layer().setCornerRadius(3);
  m_replyButton->titleLabel()->setFont(msgRowFont(style::kFootnoteFontSize));
  m_nickName->setTextColor(style::kThemeGreen);
  m_time->setTextColor(style::kTextGrey168);
  m_content->setFont(msgRowFont(style::kBodyFontSize));
  m_content->setTextColor(style::kTextGrey);
  // No line limit here, since the row height was measured from the whole message.
  m_content->setNumberOfLines(0);
  m_nickName->setText(notice.userNickName);
  zq_setAvatorWithURL(m_avatar, notice.userCover, ui::ImageStore::named(QStringLiteral("default_head_bottomless")));
  m_content->setText(cleanedText(notice.content));
  // Only a read state of 1 hides the dot; any other value counts as unread.
  m_badge->setHidden(notice.readState == 1);
  zq_setImageWithURL(m_entityCover, notice.entityCover, ui::ImageStore::named(QStringLiteral("square_default")));
}

// The box itself must stay visible, because the placeholder is its child. It was added after the
// cover and the labels, so it lies over them and they need not be hidden.
void ZQMsgCommentCell::showNoEntity(const QString& title) {
  m_pCommentLabel->setHidden(true);
  m_entityView->setHidden(false);
  m_placeholder->setTitle(title);
  m_placeholder->setImage(ui::ImageStore::named(QStringLiteral("gambit_delete_tips")));
  m_placeholder->setBackgroundColor(style::kPageBackground);
  m_placeholder->setHidden(false);
}

// The quote and the box start at the same top edge in placeNoticeViews, so showing one means
// hiding the other.
void ZQMsgCommentCell::showQuote(const QString& text) {
  m_pCommentLabel->setText(text);
  m_pCommentLabel->setHidden(false);
  m_entityView->setHidden(true);
}

void ZQMsgCommentCell::handleWithComment(const ZQCommentNotice& notice) {
  // Only a null title means the item is gone. A title that is present but empty is not null for
  // QString and goes on to the switch.
  if (notice.entityName.isNull()) {
    showNoEntity(QStringLiteral("  该资源不存在或已被删除"));
    return;
  }
  switch (notice.cEntityType) {
    case 5: {
      // The text is worded with the viewer's own nickname, which is empty when nobody is logged
      // in.
      const auto user = ZQUserManager::shareUserManager().activeUser();
      showQuote(QStringLiteral("  %1").arg(notice.dynamicReasonInfo(user ? user->nickname : QString())));
      return;
    }
    case 6: showQuote(QStringLiteral("  %1").arg(notice.entityName)); return;
    case 1:
    case 2: m_entityAnnouncer->setText(msgNoticeAuthor(QStringLiteral("上传："), notice.entityAnthor)); break;
    case 4: m_entityAnnouncer->setText(msgNoticeAuthor(QStringLiteral("主播："), notice.entityAnthor)); break;
    // Captures a copy of the whole notice, because the reference passed in may be gone by the time
    // the function runs.
    case 7: m_entityAnnouncer->setTimedText([n = notice]() -> QString { return n.collectionFolderInfo(); }); break;
    default: break;  // an unknown item: the box with its title and cover, no author line
  }
  // Reached only by items that keep the box; the two quoted kinds have already returned.
  m_entityName->setText(notice.entityName);
  // The listed characters are left alone, so the address keeps its structure and existing escapes
  // are not encoded twice: "/a b%20c" becomes "/a%20b%20c". Other reserved or non-ASCII characters
  // are escaped, which leaves plain ASCII for fromLatin1.
  const QString cover = QString::fromLatin1(QUrl::toPercentEncoding(notice.entityCover, "/:?=&%#+"));
  zq_setImageWithURL(m_entityCover, cover, ui::ImageStore::named(QStringLiteral("square_loading")));
}

void ZQMsgCommentCell::handleReplyWithComment(const ZQCommentNotice& notice) {
  // The missing item is tested before the missing comment, so when both are gone the message is
  // about the item.
  if (notice.entityName.isNull()) {
    showNoEntity(QStringLiteral("  该资源不存在或已被删除"));
    return;
  }
  if (notice.pContent.isNull()) {
    showNoEntity(QStringLiteral("  该内容不存在或已被删除"));
    return;
  }
  showQuote(QStringLiteral("  我：%1").arg(notice.pContent));
}

// Works from top to bottom, each frame building on the one before: name, time, message, then the
// box or quote, with the spacer fixed to the bottom edge.
void ZQMsgCommentCell::placeNoticeViews() {
  // The content view may still have no width before its first layout; the cell's own width serves
  // until then.
  const double w = contentView()->frame().width() > 0 ? contentView()->frame().width() : frame().width();
  const double h = contentView()->bounds().height();
  m_avatar->setFrame(QRectF(kMsgNoticeInset, kMsgNoticeInset, kMsgNoticeAvatar, kMsgNoticeAvatar));
  // Rounding up keeps the last character from being cut off. The cap leaves room for the reply
  // button: at a width of 320 the name gets at most 320 - 63 - 70 = 187 and ends at 250, while the
  // button starts at 260.
  const double nameWidth =
      std::min(std::ceil(ui::TextMetrics::shared().singleLineSize(m_nickName->text(), m_nickName->font()).width()),
               std::max(0.0, w - kMsgNoticeTextLeft - 70));
  m_nickName->setFrame(QRectF(kMsgNoticeTextLeft, 13, nameWidth, 19));
  // Ends 8 short of the reply button: at 320 the width is 189, so the line stops at 252.
  m_time->setFrame(QRectF(kMsgNoticeTextLeft, 33, std::max(0.0, w - kMsgNoticeTextLeft - kMsgNoticeInset - 56), 15));
  m_replyButton->setFrame(QRectF(w - kMsgNoticeInset - 48, 18, 48, 24));
  const double messageHeight = std::max(measuredTextHeight(m_content->text()), kMinMessageHeight);
  // The message starts at 33 + 15 + 5 = 53.
  m_content->setFrame(QRectF(kMsgNoticeInset, m_time->frame().bottom() + 5, w - 2 * kMsgNoticeInset, messageHeight));
  // The box keeps clear of the spacer (a notice without text has a message line but no
  // room for it in the row).
  const double boxTop = m_content->frame().bottom() + 10;
  // The 16 covers the spacer of 10 and a gap of 6. With a message ending at 73 the box starts at
  // 83, so in a row 150 high it gets at most 150 - 16 - 83 = 51. A row too short for it gives
  // height 0, never a negative one.
  const double boxHeight = std::max(0.0, std::min(kBoxHeight, h - 16 - boxTop));
  m_entityView->setFrame(QRectF(kMsgNoticeInset, boxTop, w - 2 * kMsgNoticeInset, boxHeight));
  const double inner = m_entityView->frame().width();
  m_entityName->setFrame(QRectF(65, 10, std::max(0.0, inner - 75), 18));
  m_entityAnnouncer->setFrame(QRectF(65, 34, std::max(0.0, inner - 75), 16));
  m_placeholder->setFrame(m_entityView->bounds());
  m_pCommentLabel->setFrame(QRectF(kMsgNoticeInset, boxTop, w - 2 * kMsgNoticeInset, kQuoteHeight));
  m_spaceV->setFrame(QRectF(0, h - 10, w, 10));
}

// The cell type matters because the detail head shows the whole text while other types stop at two
// lines. Pass the same width and type that the cell will be laid out with, or the measured height
// will not match.
QRectF ZQMsgCommentCell::textFrameForDynamic(const ZQDynamic& dynamic, double width, qint64 cellType) {
  if (!msgRowHasText(dynamic)) return QRectF(kTextLeft, kTextTop, width - kTextLeft - 10, 0);
  const double w = width - kTextLeft - 10;
  ui::TextAttributes attributes;
  attributes.font = msgRowFont(style::kSubheadFontSize);
  const int lines = cellType == DynamicDetailHead ? 0 : kMsgRowListLines;
  // The huge height leaves the line count as the only limit, and 0 lines means no limit.
  const QRectF r = ui::TextMetrics::shared().boundingRect(ui::AttributedString(dynamic.dy_des, attributes),
                                                          QSizeF(w, 1e9), ui::LineBreakMode::WordWrap, lines);
  return QRectF(kTextLeft, kTextTop, w, std::ceil(r.height()));
}

// A null dynamic is filled from a default one, so the row is overwritten rather than left with the
// texts of its previous use.
void ZQMsgCommentCell::setCellDataWithDynamic(const std::shared_ptr<ZQDynamic>& dynamic) {
  m_dynamic = dynamic;
  m_badge->setHidden(true);
  m_pCommentLabel->setHidden(true);
  const ZQDynamic empty;
  const ZQDynamic& d = dynamic ? *dynamic : empty;
  zq_setAvatorWithURL(m_avatar, d.dy_userCover, ui::ImageStore::named(QStringLiteral("default_head")));
  m_nickName->setText(d.dy_nickName);
  // The summary is read now and kept as a copy, with an empty text when there is none; only the
  // age of the dynamic is worked out when the function runs.
  m_time->setTimedText([t = d.dy_createTime / 1000, summary = d.getCommentSummary().value_or(QString())]() -> QString {
    return autoBeforeTimeStringFormatFromSeconds(t) + summary;
  });
  m_verifyIcon->setHidden(!d.isVerifyDynamicsUser());
  m_memberIcon->setHidden(!d.isMemberDynamicsUser());
  m_content->setText(d.dy_des);
  m_content->setNumberOfLines(m_cellType == DynamicDetailHead ? 0 : kMsgRowListLines);
  // Unlike notices, where only a null title counts, an empty title is also treated as a removed
  // item here.
  const bool gone = d.dy_entityName.isEmpty();
  m_entityCover->setHidden(gone);
  m_entityName->setHidden(gone);
  m_entityAnnouncer->setHidden(gone);
  m_placeholder->setHidden(!gone);
  if (!gone) {
    zq_setImageWithURL(m_entityCover, d.dy_entityCover, ui::ImageStore::named(QStringLiteral("square_default")));
    m_entityName->setText(d.dy_entityName);
    const QString who = d.dy_entityAnnouncer.isEmpty() ? QStringLiteral("佚名") : d.dy_entityAnnouncer;
    m_entityAnnouncer->setText((d.dy_entityType == EntityTypeBook ? QStringLiteral("主播：") : QStringLiteral("上传：")) + who);
  }
  m_replyButton->setHidden(true);
  m_commentCount->setHidden(m_cellType == DynamicDetailHead);
  // A negative count from the data is shown as 0.
  m_commentCount->setText(QStringLiteral("评论 %1").arg(formatStringWithNumber(std::max<qint64>(0, d.dy_commentCount))));
  // Placed at once, because the width of the name and the height of the description depend on the
  // texts just set.
  placeViews();
}

void ZQMsgCommentCell::placeViews() {
  if (m_cellType == NoticeMode) {
    placeNoticeViews();
    return;
  }
  const double w = contentView()->frame().width() > 0 ? contentView()->frame().width() : frame().width();
  const QString name = m_nickName->text();
  // The cap keeps space to the right of the name for the member icon, which follows 5 after it: at
  // a width of 320 the name gets at most 210.
  const double nameWidth = std::min(
      std::ceil(ui::TextMetrics::shared().singleLineSize(name, m_nickName->font()).width()), std::max(0.0, w - 110));
  m_nickName->setFrame(QRectF(kTextLeft, 12, nameWidth, 18));
  m_memberIcon->setFrame(QRectF(kTextLeft + nameWidth + 5, 14, 25, 14));
  m_time->setFrame(QRectF(kTextLeft, 34, std::max(0.0, w - kTextLeft - 10), 14));
  const QRectF text = m_dynamic ? textFrameForDynamic(*m_dynamic, w, m_cellType) : QRectF(kTextLeft, kTextTop, 0, 0);
  m_content->setFrame(text);
  // Without a description the box moves up to where the text would have started, so no gap is
  // left.
  const double boxY = text.height() > 0 ? text.bottom() + 8 : kTextTop;
  m_entityView->setFrame(QRectF(kTextLeft, boxY, std::max(0.0, w - kTextLeft - 10), kBoxHeight));
  const double inner = m_entityView->frame().width();
  m_entityName->setFrame(QRectF(65, 12, std::max(0.0, inner - 75), 17));
  m_entityAnnouncer->setFrame(QRectF(65, 35, std::max(0.0, inner - 75), 14));
  m_placeholder->setFrame(QRectF(0, 0, inner, kBoxHeight));
  // The delete button, the comment count and the line all hang from this edge, 6 below the box,
  // and so move with the height of the description.
  const double bottom = m_entityView->frame().bottom() + 6;
  m_deleteButton->setFrame(QRectF(kTextLeft - 8, bottom, 46, 24));
  m_commentCount->setFrame(QRectF(w - 110, bottom + 5, 100, 14));
  m_middlieLine->setFrame(QRectF(kTextLeft, bottom, std::max(0.0, w - kTextLeft), ZQTools::lineWidthBaseDevice()));
}

void ZQMsgCommentCell::layoutSubviews() {
  setBackgroundColor(style::kWhite);
  contentView()->setBackgroundColor(style::kWhite);
  // Frames are worked out again on every pass, which picks up a new cell width or a mode changed
  // by setCellType. The base class lays out afterwards.
  placeViews();
  ZQBaseLineCell::layoutSubviews();
}

}  // namespace zq
