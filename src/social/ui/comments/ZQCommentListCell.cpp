/*
 * Draws one comment as a table row, works out its height beforehand and handles taps on its
 * avatar, on the answered person's name and on the like area. setupCommentData() fills the row
 * from a shared comment record, and layoutSubviews() places the parts with the same constants the
 * static text measurement uses, so the two must change together. A like changes the record at once
 * and is announced by a notification, through which other rows showing the same comment id catch
 * up. If the service refuses, the record is restored and announced again.
 */
#include "social/ui/comments/ZQCommentListCell.h"

#include <QVariantMap>
#include <algorithm>
#include <limits>

#include "API/ZQNetManager.h"
#include "account/CheckAccountLogin.h"
#include "app/ZQTools.h"
#include "base/Date.h"
#include "base/DeviceAddition.h"
#include "base/FormatNumber.h"
#include "base/ImageWebCache.h"
#include "models/ZQComment.h"
#include "models/ZQEntityType.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "social/ZQLikeManager.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "social/ui/ZQSocialStyle.h"
#include "widgets/ui/ZQCommonArt.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {

// The fixed geometry the height relies on: the avatar at (10, 10) 41 high, the name block
// of 16 + 3 + 11 centred on it, and the text 15 below the time.
constexpr double kCommentRowAvatar = 41;
constexpr double kCommentRowSide = 10;
// The left edge of name, text and the short bottom line: 10 + 41 + 10 = 61.
constexpr double kCommentRowTextLeft = kCommentRowSide + kCommentRowAvatar + kCommentRowSide;  // 61
// The 30 high name block starts at 10 + (41 − 30) / 2 = 15.5 and ends at 45.5; 15 more gives 60.5.
// It is a plain number, so a change to the avatar or the name block has to be carried over by
// hand.
constexpr double kCommentRowTextTop = 60.5;
constexpr double kCommentRowBottom = 10;
constexpr double kCommentRowNameHeight = 16;
constexpr double kCommentRowTimeHeight = 11;
// A square in the top right corner, reaching down to the avatar's lower edge at 10 + 41 = 51.
constexpr double kCommentRowLikeArea = 51;


// The sending and the receiving side of the like notice both use these keys.
const QLatin1String kCommentRowIdKey("commentId");
const QLatin1String kCommentRowIsLikeKey("isLike");

// The name of the person answered is the sole mark of a reply here; an empty one means a comment
// that stands by itself.
bool commentRowIsReply(const ZQComment& comment) { return !comment.replyNickname.isEmpty(); }

// One like more or less: never below 0, and never past the largest count.
void commentRowStep(ZQComment& comment, bool up) {
  if (up) {
    // At the limit the count stays put, as one more would overflow the signed number.
    if (comment.likeCounts < std::numeric_limits<qint64>::max()) ++comment.likeCounts;
  } else if (comment.likeCounts > 0) {
    --comment.likeCounts;
  }
}

// The sender decides who reacts: a row that passes itself skips its own notice, while a null
// sender reaches every row, the one that was tapped included.
void commentRowPostLike(QObject* sender, qint64 commentId, bool liked) {
  NotificationCenter::defaultCenter().post(
      QString::fromLatin1(kCommentListCellLikeNotification), sender,
      QVariantMap{{QString(kCommentRowIdKey), commentId}, {QString(kCommentRowIsLikeKey), liked}});
}

}  // namespace

ZQCommentListCell::ZQCommentListCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent),
      m_font14(ui::TextMetrics::shared().font(style::kSubheadFontSize)),
      m_font10(ui::TextMetrics::shared().font(style::kTinyFontSize)) {
  // Registered ahead of the subviews, which look their images up by name.
  registerCommonArt();
  registerListenCollectionArt();
  ui::View* content = contentView();

  m_picture = new ui::ImageView(ui::ImageStore::named(QStringLiteral("default_head")));
  m_picture->layer().setCornerRadius(kCommentRowAvatar / 2);
  m_picture->setClipsToBounds(true);
  // Lets the avatar receive the tap added below.
  m_picture->setUserInteractionEnabled(true);
  auto* headTap = new ui::TapGestureRecognizer;
  headTap->addTarget([this](ui::GestureRecognizer*) { headTouch(); });
  m_picture->addGestureRecognizer(headTap);
  content->addSubview(m_picture);

  m_verifyIcon = new ui::ImageView(ui::ImageStore::named(QStringLiteral("userphoto_dv_icon")));
  m_verifyIcon->setHidden(true);
  content->addSubview(m_verifyIcon);

  m_nameBlock = new ui::View;
  m_nameBlock->setBackgroundColor(style::kClear);
  content->addSubview(m_nameBlock);
  m_userNameLabel = new ui::Label;
  m_userNameLabel->setFont(m_font14);
  m_userNameLabel->setTextColor(style::kThemeGreen);
  m_nameBlock->addSubview(m_userNameLabel);
  m_timeLabel = new ui::Label;
  m_timeLabel->setFont(m_font10);
  m_timeLabel->setTextColor(style::kTextLightGrey);
  m_nameBlock->addSubview(m_timeLabel);

  m_memberIcon = new ui::ImageView(ui::ImageStore::named(QStringLiteral("new_member_icon")));
  m_memberIcon->setHidden(true);
  content->addSubview(m_memberIcon);

  m_contentLabel = new ui::Label;
  m_contentLabel->setFont(m_font14);
  // No limit on lines: the row is given the height the whole text needs.
  m_contentLabel->setNumberOfLines(0);
  m_contentLabel->setLineBreakMode(ui::LineBreakMode::WordWrap);
  content->addSubview(m_contentLabel);

  m_atAnnouncerBtn = new ui::Button(ui::Button::Type::Custom);
  // Transparent, because it lies over the name already drawn in the text and merely catches taps
  // there.
  m_atAnnouncerBtn->setBackgroundColor(style::kClear);
  m_atAnnouncerBtn->setHidden(true);
  m_atAnnouncerBtn->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { atAnnouncerBtnTouch(); });
  content->addSubview(m_atAnnouncerBtn);

  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(style::kSeparator);
  content->addSubview(m_bottomLine);

  // This button has no action of its own. It shows the state, and its selected flag is what
  // sendLike() reads to tell a like from an unlike.
  m_likeButton = new ui::Button(ui::Button::Type::Custom);
  m_likeButton->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_likeButton->setImage(ui::ImageStore::named(QStringLiteral("icon_praise_comment_list")), ui::StateNormal);
  m_likeButton->setImage(ui::ImageStore::named(QStringLiteral("icon_praise_pre_comment_list")), ui::StateSelected);
  m_likeButton->setTitleColor(style::kTextLightGrey, ui::StateNormal);
  m_likeButton->setTitleColor(style::kOrange, ui::StateSelected);
  m_likeButton->setAdjustsImageWhenHighlighted(false);
  content->addSubview(m_likeButton);

  m_likeCountLabel = new ui::Label;
  m_likeCountLabel->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_likeCountLabel->setTextColor(style::kTextLightGrey);
  m_likeCountLabel->setHidden(true);
  content->addSubview(m_likeCountLabel);

  // Over the like button, so that the larger target takes the taps; the second tap of a
  // double tap would take the like back at once.
  m_likeTapArea = new ui::Control;
  m_likeTapArea->setBackgroundColor(style::kClear);
  m_likeTapArea->setAccessibilityLabel(QStringLiteral("赞"));
  m_likeTapArea->setIgnoresRepeatedTaps(true);
  m_likeTapArea->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { likeButtonClicked(); });
  content->addSubview(m_likeTapArea);

  setSelectedBackgroundView(new ui::View);
  // Must follow the creation of the labels, the bottom line and the selected background, all of
  // which it colours. There is no comment yet, so the text step inside it returns early.
  setClearStyle(false);

  QPointer<ZQCommentListCell> self(this);
  // Registered for any sender, as the notice may come from another row or, after a refusal, from
  // none.
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kCommentListCellLikeNotification), nullptr,
                                                  [self](const Notification& n) {
                                                    if (self) self->handleLikeNotification(n);
                                                  });
}

// ---- text and height ----

QString ZQCommentListCell::formatContentWithComment(const std::shared_ptr<ZQComment>& comment) {
  if (!comment) return QString();
  // The missing id is tested before the content, so a deleted comment shows this line even if it
  // still carries text or a reply name.
  if (comment->cId == 0) return QStringLiteral("该评论已删除");
  if (comment->cContent.isNull()) return QStringLiteral("");
  // Both parts go in through one call, so a "%1" or "%2" typed in a name or a comment stays as it
  // is and is not replaced.
  if (commentRowIsReply(*comment)) return QStringLiteral("@%1 %2").arg(comment->replyNickname, comment->cContent);
  return comment->cContent;
}

double ZQCommentListCell::contentLineSpacing() { return is3Dot5InchScreen() ? 3 : 5; }

// Gives the row height before any row exists, from the comment and the device width alone. A
// missing comment is measured as empty text.
double ZQCommentListCell::heightWithCommentData(const std::shared_ptr<ZQComment>& comment) {
  const ui::TextMetrics& metrics = ui::TextMetrics::shared();
  // The width the layout leaves for the text: 61 on the left and 10 on the right, so a 375 wide
  // device gives 375 − 71 = 304. It assumes the row is as wide as the device.
  const double width = Device::profile().width - kCommentRowAvatar - 2 * kCommentRowSide - kCommentRowSide;
  const QFont font = metrics.font(style::kSubheadFontSize);
  const QString content = comment ? comment->cContent : QString();
  const bool severalLines =
      metrics.singleLineSize(content, font).width() > width || content.contains(QLatin1Char('\n'));
  ui::ParagraphStyle paragraph;
  paragraph.lineSpacing = severalLines ? contentLineSpacing() : 0;
  ui::TextAttributes attributes;
  attributes.font = font;
  attributes.paragraph = paragraph;
  // The height limit is in effect none, so long comments are measured in full.
  const QRectF bound = metrics.boundingRect(ui::AttributedString(formatContentWithComment(comment), attributes),
                                            QSizeF(width, double(std::numeric_limits<float>::max())));
  // Text 40 high with a bottom line of 0.5 gives 60.5 + 40 + 10 + 0.5 = 111.
  return kCommentRowTextTop + bound.height() + kCommentRowBottom + ZQTools::lineWidthBaseDevice();
}

// ---- showing a comment ----

void ZQCommentListCell::setupCommentData(const std::shared_ptr<ZQComment>& comment) {
  // Without a comment the row is left as it was, with its former record and texts.
  if (!comment) return;
  m_oneComment = comment;
  m_userNameLabel->setText(comment->cNickName);
  // The label gets a function in place of a fixed text, so the relative time can be worked out
  // anew. It copies the seconds and thus depends on neither the row nor the comment.
  m_timeLabel->setTimedText([t = comment->cLastModify]() -> QString {
    return autoBeforeTimeStringFormatFromSeconds(t);
  });
  zq_setAvatorWithURL(m_picture, comment->cCover, ui::ImageStore::named(QStringLiteral("default_head_bottomless")));
  // Just a reply with a real id has a name to tap; the line shown for a deleted comment has none.
  const bool atTarget = commentRowIsReply(*comment) && comment->cId > 0;
  m_atAnnouncerBtn->setHidden(!atTarget);
  // Measured with the font the text is drawn in, so that the button covers the "@" and the name.
  // While the button is hidden the old width stays and does no harm.
  if (atTarget)
    m_atWidth =
        ui::TextMetrics::shared().singleLineSize(QStringLiteral("@%1").arg(comment->replyNickname), m_font14).width();
  applyContentText();
  m_verifyIcon->setHidden(comment->isV == 0);
  m_memberIcon->setHidden(comment->isMember == 0);
  m_likeCountLabel->setHidden(comment->likeCounts < 1);
  m_likeCountLabel->setText(formatStringWithNumber(comment->likeCounts, true));
  m_likeButton->setSelected(comment->isLike != 0);
  // The frames depend on the sizes of the texts and on which marks are hidden, all of which may
  // just have changed.
  setNeedsLayout();
}

// Builds the styled text from the record and the current look. It runs both for a new comment and
// for a change of look, so the order of the two calls does not matter.
void ZQCommentListCell::applyContentText() {
  if (!m_oneComment) return;
  const QString text = formatContentWithComment(m_oneComment);
  ui::TextAttributes base;
  base.font = m_font14;
  base.color = m_clearStyle ? style::kWhite : style::kBlack;
  ui::ParagraphStyle paragraph;
  paragraph.lineSpacing = contentLineSpacing();
  base.paragraph = paragraph;
  ui::AttributedString shown(text, base);
  if (commentRowIsReply(*m_oneComment) && m_oneComment->cId > 0) {
    ui::TextAttributes grey;
    grey.color = style::kTextLightGrey;
    // The grey covers the "@" and the name: a name of 4 characters greys the first 5. The minimum
    // keeps the range inside the text, which has no name in front when the content is null.
    shown.addAttributes(0, std::min<int>(int(m_oneComment->replyNickname.size()) + 1, shown.length()), grey);
  }
  m_contentLabel->setAttributedText(shown);
}

// An empty block is ignored and the one set before stays, so a block can be replaced but not
// removed. The setter for the reply name does the same.
void ZQCommentListCell::setHeadTouchBlock(TouchBlock block) {
  if (block) m_touchBlock = std::move(block);
}

void ZQCommentListCell::setAtAnnouncerTouchBlock(TouchBlock block) {
  if (block) m_atTouchBlock = std::move(block);
}

void ZQCommentListCell::setFullBottomLine(bool full) {
  // Read at the next layout, where the line starts at 0 instead of 61.
  m_fullBottomLine = full;
  setNeedsLayout();
}

void ZQCommentListCell::setClearStyle(bool clear) {
  m_clearStyle = clear;
  const QColor background = clear ? style::kClear : style::kWhite;
  setBackgroundColor(background);
  contentView()->setBackgroundColor(background);
  selectedBackgroundView()->setBackgroundColor(clear ? style::social::kClearPressed
                                                     : style::kPressedGrey);
  m_userNameLabel->setTextColor(clear ? style::social::kClearText : style::kThemeGreen);
  m_contentLabel->setTextColor(clear ? style::kWhite : style::kBlack);
  m_bottomLine->setBackgroundColor(clear ? style::social::kClearLine : style::kSeparator);
  // The styled text carries its own colour, so setting the label's colour is not enough and the
  // text is built again.
  applyContentText();
}

// ---- taps ----

void ZQCommentListCell::headTouch() {
  // Passes the comment shown at the moment of the tap, so one block goes on working when the row
  // is reused.
  if (m_touchBlock) m_touchBlock(m_oneComment);
}

void ZQCommentListCell::atAnnouncerBtnTouch() {
  if (m_atTouchBlock) m_atTouchBlock(m_oneComment);
}

// Checks the comment, the network and then the login before anything changes. The like itself is
// sent from the login callback, which may run much later.
void ZQCommentListCell::likeButtonClicked() {
  if (!m_oneComment) return;
  if (!ZQNetManager::networkIsAvailable()) {
    ZQTranslucenceView::showNetErrorTips();
    return;
  }
  QPointer<ZQCommentListCell> self(this);
  const auto comment = m_oneComment;
  checkloginWithVC(m_jumpVC.data(), [self, comment](bool logged) {
    // A row reused for another comment while the login screen was up likes nothing.
    if (!self || !logged || self->m_oneComment != comment) return;
    self->sendLike();
  });
}

// Expects a comment to be set; likeButtonClicked() makes sure of it.
void ZQCommentListCell::sendLike() {
  // Asked again, because the network may have gone while the login screen was up.
  if (!ZQNetManager::networkIsAvailable()) {
    ZQTranslucenceView::showNetErrorTips();
    return;
  }
  const auto comment = m_oneComment;
  // The button tells which way the tap goes, while the record's own flag and count are kept for
  // the way back. From 5 and not liked, the tap shows 6 and liked; a refusal restores 5 and not
  // liked.
  const bool wasLiked = m_likeButton->isSelected();
  const bool wasCommentLiked = comment->isLike != 0;
  const qint64 countBefore = comment->likeCounts;
  // The change shows at once; a refusal puts the comment back as it was and tells every
  // row showing it.
  ZQLikeManager::shareLikeManager().likeEntity(
      comment, !wasLiked, EntityTypeComment, nullptr,
      [comment, wasCommentLiked, countBefore](const ZQErrorPtr& error) {
        // The record is restored before the notice goes out. Rows sharing it then find the state
        // already right and merely redraw, while rows with a record of their own step back by one.
        // The block holds the comment and not the row, so it also works after the row is gone or
        // reused.
        comment->isLike = wasCommentLiked ? 1 : 0;
        comment->likeCounts = countBefore;
        commentRowPostLike(nullptr, comment->cId, wasCommentLiked);
        if (error) ZQTranslucenceView::showTipsWithTitle(error->errorMessage());
      });
  commentRowStep(*comment, !wasLiked);
  comment->isLike = wasLiked ? 0 : 1;
  // This row redraws itself here, since it skips the notice it sends next.
  showLikeChange(!wasLiked);
  commentRowPostLike(this, comment->cId, m_likeButton->isSelected());
}

void ZQCommentListCell::handleLikeNotification(const Notification& notification) {
  if (notification.object == this || !m_oneComment) return;
  const QVariantMap info = notification.userInfo.value_or(QVariantMap());
  // Matched by id, because another list may hold its own record of the same comment.
  if (info.value(QString(kCommentRowIdKey)).toLongLong() != m_oneComment->cId) return;
  const bool liked = info.value(QString(kCommentRowIsLikeKey)).toBool();
  // A comment already in that state is the very record the sender changed (one comment
  // shown by two rows): it is only redrawn, so the count moves once.
  if ((m_oneComment->isLike != 0) != liked) {
    commentRowStep(*m_oneComment, liked);
    m_oneComment->isLike = liked ? 1 : 0;
  }
  showLikeChange(liked);
}

// Redraws the like from the record, which the caller has already brought up to date; it changes no
// count itself and needs a comment to be set.
void ZQCommentListCell::showLikeChange(bool liked) {
  m_likeCountLabel->setText(QString::number(m_oneComment->likeCounts));
  m_likeButton->setSelected(liked);
  // Asks for the colour after the selected flag is set, so that the number takes the colour of the
  // new state.
  m_likeCountLabel->setTextColor(m_likeButton->titleColorForState(m_likeButton->state()));
  addAnimation();
  m_likeCountLabel->setHidden(m_oneComment->likeCounts < 1);
  // The number may have become wider or narrower, which moves it and changes the room for the
  // name.
  setNeedsLayout();
}

void ZQCommentListCell::addAnimation() {
  auto pop = ui::LayerAnimation::keyframe(QStringLiteral("transform.scale"));
  // The icon grows to one and a half times its size and returns within a quarter of a second.
  // Ending at 1.0 leaves no jump when the animation is over.
  pop->values = {1.0, 1.5, 1.0};
  pop->duration = 0.25;
  m_likeButton->imageView()->layer().addAnimation(pop, QString());
}

// ---- layout ----

void ZQCommentListCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  const double px = ZQTools::lineWidthBaseDevice();
  m_picture->setFrame(QRectF(kCommentRowSide, kCommentRowSide, kCommentRowAvatar, kCommentRowAvatar));
  // In the avatar's lower right corner: the avatar ends at 51, so the 14 wide mark starts at 37
  // both ways.
  m_verifyIcon->setFrame(QRectF(m_picture->frame().right() - 14, m_picture->frame().bottom() - 14, 14, 14));

  const QSizeF like = m_likeButton->intrinsicContentSize();
  // The middle of the name line: 10 + 20.5 − 15 + 8 = 23.5. The like button and the member mark
  // are centred on it.
  const double nameMid = kCommentRowSide + kCommentRowAvatar / 2 - (kCommentRowNameHeight + 3 + kCommentRowTimeHeight) / 2 +
                         kCommentRowNameHeight / 2;
  m_likeButton->setFrame(QRectF(b.width() - kCommentRowSide - like.width(), nameMid - like.height() / 2, like.width(),
                                like.height()));
  const QSizeF count = m_likeCountLabel->intrinsicContentSize();
  // Placed from the button's frame, 3 to its left and level with its lower edge, so the button
  // must be laid out first. The name's room below depends on this frame in turn.
  m_likeCountLabel->setFrame(QRectF(m_likeButton->frame().left() - 3 - count.width(),
                                    m_likeButton->frame().bottom() - count.height(), count.width(), count.height()));
  m_likeTapArea->setFrame(QRectF(b.width() - kCommentRowLikeArea, 0, kCommentRowLikeArea, kCommentRowLikeArea));

  // The name block is centred on the avatar; its labels run as wide as their texts, the
  // name stopping short of the member mark and the like count.
  const double blockHeight = kCommentRowNameHeight + 3 + kCommentRowTimeHeight;
  m_nameBlock->setFrame(QRectF(kCommentRowTextLeft, kCommentRowSide + (kCommentRowAvatar - blockHeight) / 2, 10,
                               blockHeight));
  const QSizeF member = m_memberIcon->intrinsicContentSize();
  // A hidden member mark takes no room; a visible one takes its width and a gap of 5.
  const double memberRoom = m_memberIcon->isHidden() ? 0 : 5 + std::max(0.0, member.width());
  // With the count starting at 330 and a member mark 15 wide, the name may take 330 − 5 − 20 − 61
  // = 244. On a very narrow row the result stops at 0 and does not turn negative.
  const double nameRoom = std::max(0.0, m_likeCountLabel->frame().left() - 5 - memberRoom - kCommentRowTextLeft);
  const double nameWidth = std::min(m_userNameLabel->intrinsicContentSize().width(), nameRoom);
  m_userNameLabel->setFrame(QRectF(0, 0, std::max(0.0, nameWidth), kCommentRowNameHeight));
  m_timeLabel->setFrame(QRectF(0, kCommentRowNameHeight + 3, std::max(0.0, m_timeLabel->intrinsicContentSize().width()),
                               kCommentRowTimeHeight));
  m_memberIcon->setFrame(QRectF(kCommentRowTextLeft + nameWidth + 5, nameMid - member.height() / 2,
                                std::max(0.0, member.width()), std::max(0.0, member.height())));

  // Reaches down to the bottom line, so its height includes the margin of 10 that the row height
  // adds below the text.
  m_contentLabel->setFrame(QRectF(kCommentRowTextLeft, kCommentRowTextTop,
                                  std::max(0.0, b.width() - kCommentRowSide - kCommentRowTextLeft),
                                  std::max(0.0, b.height() - kCommentRowTextTop - px)));
  // Starts 10 above the text and is 30 high, which makes the target larger than the line of text
  // it covers.
  m_atAnnouncerBtn->setFrame(QRectF(kCommentRowTextLeft, kCommentRowTextTop - 10, m_atWidth, 30));
  // The full line runs from edge to edge; the short one starts under the text.
  const double lineLeft = m_fullBottomLine ? 0 : kCommentRowTextLeft;
  m_bottomLine->setFrame(QRectF(lineLeft, b.height() - px, std::max(0.0, b.width() - lineLeft), px));
}

}  // namespace zq
