#include "social/ui/ZQMsgCommentCell.h"

#include <QUrl>
#include <limits>

#include "account/ZQUserManager.h"
#include "app/ZQTools.h"
#include "models/ZQUser.h"
#include "base/Date.h"
#include "base/ImageWebCache.h"
#include "models/ZQCommentNotice.h"
#include "platform/foundation/Device.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/ZQListenCollectionArt.h"
#include "social/ui/ZQMessagesArt.h"

namespace zq {

namespace {
const QColor kCommentCellGreen(37, 191, 160);
const QColor kCommentCellGreyText(168, 168, 168);
const QColor kCommentCellMessage(135, 135, 135);
const QColor kCommentCellBox(245, 245, 245);
const QColor kCommentCellLine(229, 228, 234);
const QColor kCommentCellSpacer(238, 238, 238);
const QColor kCommentCellDark(51, 51, 51);
const QColor kCommentCellDot(255, 100, 58);
constexpr double kCommentCellInset = 12;
constexpr double kCommentCellAvatar = 41;
constexpr double kCommentCellBoxHeight = 60;
constexpr double kCommentCellMessageTop = 53;  // the time line's bottom and 5

double commentCellScreen() { return Device::profile().width; }

// Action texts by item type: a comment (kind 0) and a reply (kind 1).
std::pair<QString, QString> commentCellActions(qint64 type) {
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

QString commentCellAuthor(const QString& prefix, const QString& author) {
  return prefix + (author.isEmpty() ? QStringLiteral("佚名") : author);
}
}  // namespace

ZQMsgCommentCell::ZQMsgCommentCell(const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(Style::Default, reuseIdentifier, parent) {
  registerListenCollectionArt();
  registerMessagesArt();
  setupSubViews();
  contentView()->setBackgroundColor(Qt::white);
}

void ZQMsgCommentCell::setupSubViews() {
  const double w = commentCellScreen();
  auto font = [](double size, bool bold = false) { return ui::TextMetrics::shared().font(size, bold); };
  m_topLine = new ui::View;
  m_topLine->setBackgroundColor(kCommentCellLine);
  m_topLine->setFrame(QRectF(0, 0, w, 1));
  m_avatar = new ui::ImageView;
  m_avatar->setFrame(QRectF(kCommentCellInset, kCommentCellInset, kCommentCellAvatar, kCommentCellAvatar));
  m_avatar->setImage(ui::ImageStore::named(QStringLiteral("default_head")));
  m_avatar->setUserInteractionEnabled(true);
  auto* avatarTap = new ui::TapGestureRecognizer(m_avatar);
  avatarTap->addTarget([this](ui::GestureRecognizer*) { headTouch(); });
  m_avatar->addGestureRecognizer(avatarTap);
  m_badge = new ui::View;
  m_badge->setFrame(QRectF(kCommentCellInset + kCommentCellAvatar - 8, 10, 10, 10));
  m_badge->setBackgroundColor(kCommentCellDot);
  m_badge->layer().setCornerRadius(5);
  const double textLeft = kCommentCellInset * 2 + kCommentCellAvatar - 2;
  m_nickName = new ui::Label;
  m_nickName->setFont(font(15));
  m_nickName->setTextColor(kCommentCellGreen);
  m_nickName->setFrame(QRectF(textLeft, 13, 150, 19));
  m_nickName->setUserInteractionEnabled(true);
  auto* nickTap = new ui::TapGestureRecognizer(m_nickName);
  nickTap->addTarget([this](ui::GestureRecognizer*) { tapNickname(); });
  m_nickName->addGestureRecognizer(nickTap);
  m_date = new ui::Label;
  m_date->setFont(font(12));
  m_date->setTextColor(kCommentCellGreyText);
  m_date->setFrame(QRectF(textLeft, 33, w - textLeft - kCommentCellInset - 56, 15));
  m_replyButton = new ui::Button;
  m_replyButton->setFrame(QRectF(w - kCommentCellInset - 48, 18, 48, 24));
  m_replyButton->setTitle(QStringLiteral("回复"));
  m_replyButton->setTitleColor(Qt::white);
  m_replyButton->titleLabel()->setFont(font(13));
  m_replyButton->setBackgroundColor(kCommentCellGreen);
  m_replyButton->layer().setCornerRadius(3);
  m_replyButton->setAccessibilityLabel(QStringLiteral("回复"));
  m_replyButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { onReplyButtonTouch(); });
  m_message = new ui::Label;
  m_message->setFont(font(15));
  m_message->setTextColor(kCommentCellMessage);
  m_message->setNumberOfLines(0);
  m_message->setFrame(QRectF(kCommentCellInset, kCommentCellMessageTop, w - 2 * kCommentCellInset, kMinMessageHeight));

  m_wrapper = new ui::View;
  m_wrapper->setBackgroundColor(kCommentCellBox);
  m_wrapper->setFrame(QRectF(kCommentCellInset, kCommentCellMessageTop + kMinMessageHeight + 10,
                             w - 2 * kCommentCellInset, kCommentCellBoxHeight));
  auto* boxTap = new ui::TapGestureRecognizer(m_wrapper);
  boxTap->addTarget([this](ui::GestureRecognizer*) { tapOnWholeEntityInfoView(); });
  m_wrapper->addGestureRecognizer(boxTap);
  m_originCover = new ui::ImageView;
  m_originCover->setFrame(QRectF(5, 5, 50, 50));
  m_originCover->setUserInteractionEnabled(true);
  auto* coverTap = new ui::TapGestureRecognizer(m_originCover);
  coverTap->addTarget([this](ui::GestureRecognizer*) { tapOriginCover(); });
  m_originCover->addGestureRecognizer(coverTap);
  m_originTitle = new ui::Label;
  m_originTitle->setFont(font(14));
  m_originTitle->setTextColor(kCommentCellDark);
  m_originTitle->setFrame(QRectF(65, 10, m_wrapper->frame().width() - 75, 18));
  m_originAuthor = new ui::Label;
  m_originAuthor->setFont(font(12));
  m_originAuthor->setTextColor(kCommentCellGreyText);
  m_originAuthor->setFrame(QRectF(65, 34, m_wrapper->frame().width() - 75, 16));
  m_noEntityView = new ui::Button;
  m_noEntityView->setFrame(m_wrapper->bounds());
  m_noEntityView->setTitle(QStringLiteral(" 该资源不存在或已被删除"));
  m_noEntityView->setImage(ui::ImageStore::named(QStringLiteral("gambit_delete_tips")));
  m_noEntityView->setTitleColor(kCommentCellMessage);
  m_noEntityView->titleLabel()->setFont(font(14));
  m_noEntityView->titleLabel()->setBackgroundColor(Qt::transparent);
  m_noEntityView->setBackgroundColor(kCommentCellSpacer);
  m_noEntityView->setHidden(true);
  for (ui::View* v : {static_cast<ui::View*>(m_originCover), static_cast<ui::View*>(m_originTitle),
                      static_cast<ui::View*>(m_originAuthor), static_cast<ui::View*>(m_noEntityView)})
    m_wrapper->addSubview(v);

  m_pCommentLabel = new ui::Label;
  m_pCommentLabel->setFrame(QRectF(m_wrapper->frame().topLeft(), QSizeF(m_wrapper->frame().width(), kQuoteHeight)));
  m_pCommentLabel->setBackgroundColor(kCommentCellSpacer);
  m_pCommentLabel->setTextColor(kCommentCellDark);
  m_pCommentLabel->setFont(font(14));
  m_pCommentLabel->setTextAlignment(ui::TextAlignment::Left);
  m_pCommentLabel->setHidden(true);

  m_commentLabel = new ui::Label;
  m_commentLabel->setFrame(QRectF(w - 14 - 70, 16, 70, 13));
  m_commentLabel->setFont(font(12));
  m_commentLabel->setTextAlignment(ui::TextAlignment::Right);
  m_commentLabel->setTextColor(QColor(171, 171, 171));
  m_middlieLine = new ui::View;
  m_middlieLine->setFrame(QRectF(w - 49, 14, 0.5, 34));
  m_middlieLine->setBackgroundColor(QColor(221, 221, 221));
  m_middlieLine->setHidden(true);
  m_deleteButton = new ui::Button;
  m_deleteButton->setFrame(QRectF(w - 40 - 10, 4, 40, 40));
  m_deleteButton->setTitle(QStringLiteral("删除"));
  m_deleteButton->setTitleColor(kCommentCellDark);
  m_deleteButton->titleLabel()->setFont(font(10));
  m_deleteButton->setHidden(true);
  m_deleteButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { onDeleteButtonTouch(); });

  m_spaceV = new ui::View;
  m_spaceV->setBackgroundColor(kCommentCellSpacer);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(kCommentCellLine);
  for (ui::View* v : {m_topLine, static_cast<ui::View*>(m_avatar), m_badge, static_cast<ui::View*>(m_nickName),
                      static_cast<ui::View*>(m_date), static_cast<ui::View*>(m_replyButton),
                      static_cast<ui::View*>(m_message), m_wrapper, static_cast<ui::View*>(m_pCommentLabel),
                      static_cast<ui::View*>(m_commentLabel), m_middlieLine, static_cast<ui::View*>(m_deleteButton),
                      m_spaceV, m_bottomLine})
    contentView()->addSubview(v);
}

QString ZQMsgCommentCell::cleanedText(const QString& text) {
  QString cleaned = text.trimmed();
  cleaned.remove(QLatin1Char('\n'));
  return cleaned;
}

double ZQMsgCommentCell::measuredTextHeight(const QString& cleaned) {
  ui::TextAttributes attributes;
  attributes.font = ui::TextMetrics::shared().font(15);
  return ui::TextMetrics::shared()
      .boundingRect(ui::AttributedString(cleaned, attributes), QSizeF(commentCellScreen() - 24, 1000))
      .height();
}

bool ZQMsgCommentCell::showsQuote(const ZQCommentNotice& notice) {
  const bool named = !notice.entityName.isEmpty();
  if (notice.commentType == 0) return named && (notice.cEntityType == 5 || notice.cEntityType == 6);
  if (notice.commentType == 1) return named && !notice.pContent.isEmpty();
  return false;
}

double ZQMsgCommentCell::heightForNotice(const ZQCommentNotice& notice) {
  const QString cleaned = cleanedText(notice.content);
  double height = kBaseHeight;
  if (!cleaned.isEmpty()) height += std::max(measuredTextHeight(cleaned), kMinMessageHeight);
  if (showsQuote(notice)) height -= kQuoteSaving;
  return height;
}

void ZQMsgCommentCell::setHeadTouchBlock(HeadTouchBlock block) {
  if (block) m_touchBlock = std::move(block);
}

void ZQMsgCommentCell::setComment(const std::shared_ptr<ZQCommentNotice>& notice) {
  m_comment = notice;
  // Every fill starts from the same state: box shown, quote and placeholder hidden, and
  // every box field set anew, so a reused row never shows another notice's text.
  m_pCommentLabel->setHidden(true);
  m_noEntityView->setHidden(true);
  m_wrapper->setHidden(false);
  m_originTitle->setText(QString());
  m_originAuthor->setText(QString());
  m_pCommentLabel->setText(QString());
  if (!notice) return;
  if (notice->commentType != 0 && notice->commentType != 1) return;
  setupCommonDataWithComment(*notice);
  const auto [comment, reply] = commentCellActions(notice->cEntityType);
  m_date->setText(autoBeforeTimeStringFormatFromSeconds(notice->createTime / 1000) +
                  (notice->commentType == 0 ? comment : reply));
  if (notice->commentType == 0) {
    handleWithComment(*notice);
  } else {
    handleReplyWithComment(*notice);
  }
  setNeedsLayout();
}

void ZQMsgCommentCell::setupCommonDataWithComment(const ZQCommentNotice& notice) {
  m_commentLabel->setHidden(true);
  m_replyButton->setHidden(false);
  const QString cleaned = cleanedText(notice.content);
  QRectF box = m_message->frame();
  box.setHeight(std::max(measuredTextHeight(cleaned), kMinMessageHeight));
  box.moveTop(m_date->frame().bottom() + 5);
  m_message->setFrame(box);
  m_nickName->setText(notice.userNickName);
  QRectF nick = m_nickName->frame();
  nick.setWidth(std::min(ui::TextMetrics::shared().singleLineSize(notice.userNickName, m_nickName->font()).width(),
                         commentCellScreen() - nick.left() - 70));
  m_nickName->setFrame(nick);
  zq_setAvatorWithURL(m_avatar, notice.userCover, ui::ImageStore::named(QStringLiteral("default_head_bottomless")));
  m_message->setText(cleaned);
  m_badge->setHidden(notice.readState == 1);
  zq_setImageWithURL(m_originCover, notice.entityCover, ui::ImageStore::named(QStringLiteral("square_default")));
}

void ZQMsgCommentCell::showNoEntity(const QString& title) {
  m_pCommentLabel->setHidden(true);
  m_wrapper->setHidden(false);
  m_noEntityView->setTitle(title);
  m_noEntityView->setHidden(false);
}

void ZQMsgCommentCell::showQuote(const QString& text) {
  m_pCommentLabel->setText(text);
  m_pCommentLabel->setHidden(false);
  m_wrapper->setHidden(true);
}

void ZQMsgCommentCell::handleWithComment(const ZQCommentNotice& notice) {
  if (notice.entityName.isNull()) {
    showNoEntity(QStringLiteral("  该资源不存在或已被删除"));
    return;
  }
  switch (notice.cEntityType) {
    case 5: {
      const auto user = ZQUserManager::shareUserManager().activeUser();
      showQuote(QStringLiteral("  %1").arg(notice.dynamicReasonInfo(user ? user->nickname : QString())));
      return;
    }
    case 6: showQuote(QStringLiteral("  %1").arg(notice.entityName)); return;
    case 1:
    case 2: m_originAuthor->setText(commentCellAuthor(QStringLiteral("上传："), notice.entityAnthor)); break;
    case 4: m_originAuthor->setText(commentCellAuthor(QStringLiteral("主播："), notice.entityAnthor)); break;
    case 7: m_originAuthor->setText(notice.collectionFolderInfo()); break;
    default: break;  // an unknown item: the box with its title and cover, no author line
  }
  m_originTitle->setText(notice.entityName);
  const QString cover = QString::fromLatin1(QUrl::toPercentEncoding(notice.entityCover, "/:?=&%#+"));
  zq_setImageWithURL(m_originCover, cover, ui::ImageStore::named(QStringLiteral("square_loading")));
}

void ZQMsgCommentCell::handleReplyWithComment(const ZQCommentNotice& notice) {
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

void ZQMsgCommentCell::onReplyButtonTouch() {
  if (auto* d = m_delegate.get()) d->didTouchReplyButtonOfCell(this);
}

void ZQMsgCommentCell::tapOriginCover() {
  if (auto* d = m_delegate.get()) d->didClickEntityCoverInCell(this);
}

void ZQMsgCommentCell::tapOnWholeEntityInfoView() {
  if (auto* d = m_delegate.get()) d->didClickWholeEntityViewInCell(this);
}

void ZQMsgCommentCell::onDeleteButtonTouch() {
  if (auto* d = m_delegate.get()) d->didClickDeleteButtonWithCell(this);
}

void ZQMsgCommentCell::tapNickname() { headTouch(); }

void ZQMsgCommentCell::headTouch() {
  if (!m_touchBlock) return;
  if (m_cellType == NoticeMode) {
    m_touchBlock(HeadItem(m_comment));
  } else if (m_cellType == FeedMode || m_cellType == DynamicHeadMode) {
    m_touchBlock(HeadItem(m_dynamic));
  }
}

void ZQMsgCommentCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double h = contentView()->bounds().height();
  const double hairline = ZQTools::lineWidthBaseDevice();
  m_bottomLine->setFrame(QRectF(0, h - hairline, contentView()->bounds().width(), hairline));
  QRectF top = m_topLine->frame();
  top.setHeight(hairline);
  m_topLine->setFrame(top);
  m_spaceV->setFrame(QRectF(0, h - 10, contentView()->bounds().width(), 10));
  QRectF box = m_wrapper->frame();
  box.moveTop(m_message->frame().bottom() + 10);
  // The box keeps clear of the spacer (a notice without text has a message line but no
  // room for it in the row).
  box.setHeight(std::max(0.0, std::min(kCommentCellBoxHeight, h - 16 - box.top())));
  m_wrapper->setFrame(box);
  m_noEntityView->setFrame(m_wrapper->bounds());
  m_pCommentLabel->setFrame(QRectF(box.left(), box.top(), box.width(), kQuoteHeight));
  m_replyButton->setTitleColor(Qt::white);
}

}  // namespace zq
