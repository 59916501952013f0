/*
 * Composes a reply to one comment, checks it and posts it. The text box is built on first use and
 * reports edits back here for the counter. Sending takes the entity from whichever record is set,
 * lets refusalOfReply judge the text and the target, then submits with m_sending raised until a
 * callback lowers it. A success is announced to other screens before this one pops; a failure
 * leaves the screen open with its text. Going back asks for confirmation once something is typed.
 */
#include "social/ui/comments/ZQReplyCommentVC.h"

#include <QPointer>
#include <algorithm>

#include "account/ZQUserManager.h"
#include "base/Emoji.h"
#include "models/ZQBookDetail.h"
#include "models/ZQComment.h"
#include "models/ZQDynamic.h"
#include "models/ZQEntityType.h"
#include "models/ZQListenCollectionDetail.h"
#include "models/ZQListenerGroupDynamic.h"
#include "models/ZQProgramme.h"
#include "models/ZQUser.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "social/Comment.h"
#include "social/ZQCommentNotifications.h"
#include "social/ZQDataManagerComment.h"
#include "social/ui/comments/ZQCommentHelper.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
constexpr double kReplyTextSize = style::kBodyFontSize;
constexpr double kReplyCounterSize = style::kCaptionFontSize;
constexpr double kReplyCounterWidth = 54;
constexpr double kReplyCounterHeight = 13;
constexpr double kReplyCounterRight = 13;
constexpr double kReplyCounterTop = 146;
constexpr double kReplyLineTop = 167.5;
constexpr qint64 kReplyStars = 5;
// Entity types of the records that decide a reply's entity.

void replyTip(const QString& text) { ZQTranslucenceView::showTipsWithTitle(text, QString()); }
}  // namespace

ZQReplyCommentVC::ZQReplyCommentVC(QObject* parent) : ZQBaseVC(parent) {}

// Builds the box on the first call and returns the same one afterwards. The width is read from the
// view at that moment, and the counter and line are the box's subviews, so their frames are in its
// coordinates.
ui::TextView* ZQReplyCommentVC::textView() {
  if (m_textView) return m_textView;
  const double width = view()->bounds().width();
  m_textView = new ui::TextView;
  m_textView->setFrame(QRectF(0, customBarHeight(), width, kBoxHeight));
  m_textView->setBackgroundColor(style::kWhite);
  m_textView->setFont(ui::TextMetrics::shared().font(kReplyTextSize));
  m_textView->setReturnKeyType(ui::TextView::ReturnKey::Default);
  m_textView->setDelegate(this, this);
  m_textView->setMaxLength(kReplyMaxLength);

  auto* line = new ui::View(QRectF(0, kReplyLineTop, width, 0.5));
  line->setBackgroundColor(style::kTextLightGrey);
  m_textView->addSubview(line);

  m_lengthLabel = new ui::Label;
  // In a box 320 wide the counter starts at 320 − 13 − 54 = 253. It ends at 146 + 13 = 159, above
  // the line at 167.5.
  m_lengthLabel->setFrame(QRectF(width - kReplyCounterRight - kReplyCounterWidth, kReplyCounterTop, kReplyCounterWidth,
                                 kReplyCounterHeight));
  m_lengthLabel->setBackgroundColor(style::kClear);
  m_lengthLabel->setFont(ui::TextMetrics::shared().font(kReplyCounterSize));
  m_lengthLabel->setTextColor(style::kTextLightGrey);
  m_lengthLabel->setTextAlignment(ui::TextAlignment::Right);
  // textViewDidChange refreshes the counter only on an edit, so the untouched box needs its first
  // value here.
  m_lengthLabel->setText(counterText(QString()));
  m_textView->addSubview(m_lengthLabel);
  return m_textView;
}

void ZQReplyCommentVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  addCustomNavigationBar(this);
  // Without a comment to answer, the title is just "回复".
  setVCTitle(this, QStringLiteral("回复%1").arg(m_replyComment ? m_replyComment->cNickName : QString()));
  setBackBarButtonItemWithTarget(this, this, [this] { didBackBarButonItem(); });
  setRightBarItemWithBackgoundforTitle(this, QStringLiteral("发送"), this, [this] { didRightBarButtonItem(); });
  view()->addSubview(textView());
  // The box was added after the bar, so the bar has to be raised above it again.
  bringNavigationBarToFront(this);
}

void ZQReplyCommentVC::viewDidAppear(bool animated) {
  ZQBaseVC::viewDidAppear(animated);
  textView()->becomeFirstResponder();
}

// The characters still free, as every composer of the app counts them (168/168 before the
// first character, 0/168 at the limit).
QString ZQReplyCommentVC::counterText(const QString& text) {
  // Five characters leave 163/168. The size counts UTF-16 units, so a character outside the basic
  // plane takes two; the floor of 0 hides any overrun while text is still being composed.
  return QStringLiteral("%1/%2").arg(std::max<qsizetype>(0, kReplyMaxLength - text.size())).arg(kReplyMaxLength);
}

void ZQReplyCommentVC::textViewDidChange(ui::TextView* box) {
  if (m_lengthLabel) m_lengthLabel->setText(counterText(box->text()));
}

void ZQReplyCommentVC::textViewDidReachMaxLength(ui::TextView* box) {
  // The box kept what fits (a text still being composed is cut when it is committed).
  box->resignFirstResponder();
  replyTip(QStringLiteral("回复超过限定长度！"));
}

// Returns the tip for the first check that fails, or nullopt when the reply may be sent. The order
// picks the message: an empty text is reported as missing, not as too short, and the text is
// judged before the target.
std::optional<QString> ZQReplyCommentVC::refusalOfReply(const QString& text, qint64 replyId) {
  if (text.isEmpty()) return QStringLiteral("请输入回复内容！");
  if (stringContainsEmoji(text)) return QStringLiteral("目前暂不支持表情字符，请重新输入");
  if (text.size() < 2) return QStringLiteral("回复评论字数不能少于两个字");
  if (replyId == 0) return QStringLiteral("该资源不存在或已被删除");
  if (replyId == -1) return QStringLiteral("被回复的评论不存在或已被删除");
  return std::nullopt;
}

// The first record found wins, in the order book, programme, dynamic, group post, listen folder.
// With none set, the entity id and type already held stay as they are.
void ZQReplyCommentVC::takeEntityFromRecord() {
  if (m_curBook) {
    m_entityId = m_curBook->bId;
    m_entityType = ZQPlayerEntityBook;
  } else if (m_curProgramme) {
    m_entityId = m_curProgramme->pId;
    m_entityType = ZQPlayerEntityProgramme;
  } else if (m_curDynamic) {
    m_entityId = m_curDynamic->dy_id;
    m_entityType = EntityTypeDynamic;
  } else if (m_curLGDynamic) {
    m_entityId = m_curLGDynamic->contentId;
    m_entityType = EntityTypeGroupPost;
  } else if (m_curListenCollection) {
    m_entityId = m_curListenCollection->folderId;
    m_entityType = EntityTypeListenFolder;
  }
}

void ZQReplyCommentVC::didRightBarButtonItem() {
  // One reply at a time: a second tap would post it twice.
  if (m_sending) return;
  ui::TextView* box = textView();
  box->resignFirstResponder();
  takeEntityFromRecord();
  const QString text = box->text();
  // A missing comment becomes id 0, which refusalOfReply turns away, so nothing is submitted
  // without a target.
  const qint64 replyId = m_replyComment ? m_replyComment->cId : 0;
  if (const auto refusal = refusalOfReply(text, replyId)) {
    replyTip(*refusal);
    return;
  }
  const std::shared_ptr<ZQUser> user = ZQUserManager::shareUserManager().activeUser();
  // Raised only after the checks pass, so a refused text can be corrected and sent again. Both
  // callbacks lower it.
  m_sending = true;
  // The answer may arrive after the screen is destroyed; the pointer then reads null. What the
  // success path needs is copied beside it, so it can finish without the screen.
  QPointer<ZQReplyCommentVC> self(this);
  const std::shared_ptr<ZQComment> answered = m_replyComment;
  const qint64 entityId = m_entityId;
  const qint64 entityType = m_entityType;
  submitCommentWithEntityId(
      m_entityId, m_subEntityId.value_or(-1), text, kReplyStars, user ? user->nickname : QString(), m_entityType,
      replyId, 0,
      [self, text, answered, entityId, entityType](qint64 commentId, qint64 addPoint) {
        // Also when the screen has gone meanwhile: the tip and the sections showing the
        // entity still hear of the reply.
        const auto reply = ZQCommentHelper::postedCommentOfActiveUser(text, kReplyStars, commentId);
        // The answered user's name and id go into the local copy, so that rows showing it can draw
        // the "@name " prefix.
        reply->replyNickname = answered ? answered->cNickName : QString();
        reply->replyUserId = answered ? answered->cUserId : 0;
        replyTip(QStringLiteral("回复成功！"));
        postCommentNotification(QString::fromLatin1(kReplySuccessNotification), reply, entityId, entityType,
                                {{QStringLiteral("point"), addPoint}});
        if (!self) return;
        self->m_sending = false;
        doPopAction(self);
      },
      [self](const ZQErrorPtr& error) {
        // Unlike a success, a failure shows no tip once the screen has gone.
        if (!self) return;
        self->m_sending = false;
        replyTip(error ? error->errorMessage() : QString());
      });
}

void ZQReplyCommentVC::didBackBarButonItem() {
  ui::TextView* box = textView();
  // Nothing typed means nothing to lose, so the screen closes without asking. Spaces alone count
  // as typed text.
  if (box->text().isEmpty()) {
    doPopAction(this);
    return;
  }
  box->resignFirstResponder();
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  QPointer<ZQReplyCommentVC> self(this);
  auto* alert = new ZQAlertView(QStringLiteral("提示"), QStringLiteral("放弃当前已输入的回复内容？"),
                                {QStringLiteral("取消"), QStringLiteral("确定")}, [self](qint64 index) {
                                  // Index 1 is "确定", the second title; any other answer keeps the
                                  // screen and its text. The screen may have gone while the alert
                                  // was open, hence the check of self.
                                  if (self && index == 1) doPopAction(self);
                                });
  overlay->showView(alert, 0);
}

}  // namespace zq
