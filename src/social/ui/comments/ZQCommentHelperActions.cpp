// What the user does inside a comment section: the action sheet of a comment and its
// entries, the "more" row, the avatar and reply-name taps, and writing a comment from
// the write row.
#include "social/ui/comments/ZQCommentHelper.h"

#include <algorithm>

#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "base/Emoji.h"
#include "data/ZQDBManager.h"
#include "data/ZQDataManager.h"
#include "models/ReplyReading.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQComment.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQUser.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "screen/ui/ZQShell.h"
#include "social/ZQCommentNotifications.h"
#include "social/ZQDataManagerComment.h"
#include "social/ui/comments/ZQCommentDialogueVC.h"
#include "social/ui/comments/ZQGoodCommentVC.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/comments/ZQReplyCommentVC.h"
#include "social/ui/comments/ZQWriteCommentView.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQNewActionSheet.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

namespace {
constexpr qint64 kCommentHelperAdminMask = 8;
constexpr qint64 kCommentHelperReportedCommentType = 3;
constexpr qint64 kCommentHelperMemberFlag = 4;
constexpr double kCommentHelperPanelFadeIn = 0.5;
// The sheet's entries double as keys: the tap handler compares the tapped title with these
// constants, so each text must stay different from the others.
const QString kCommentHelperReply = QStringLiteral("回复");
const QString kCommentHelperDialogue = QStringLiteral("查看对话");
const QString kCommentHelperBlock = QStringLiteral("拉黑");
const QString kCommentHelperReport = QStringLiteral("举报");
const QString kCommentHelperDelete = QStringLiteral("删除");

// Taken from the device profile at each call; the write panel and the emoji alert's overlay both
// cover this rectangle.
QRectF commentHelperScreenBounds() { return QRectF(QPointF(0, 0), Device::profile().screenSize()); }
}  // namespace

// ---- the sheet ----

bool ZQCommentHelper::checkUserIsAdmin() {
  // No active user, or the anonymous one, is not an administrator, whatever the state bits say.
  const std::shared_ptr<ZQUser> user = ZQUserManager::shareUserManager().activeUser();
  return user && user->userId != kAnonymousUserId && user->isTrueOfUserStateType(kCommentHelperAdminMask);
}

// Three conditions must hold together. The test for an id above 0 also shuts out negative ids, not
// just the missing id 0.
bool ZQCommentHelper::conversationAllowed(const ZQComment& comment, bool forceNoDialogue) {
  return !comment.replyNickname.isEmpty() && !forceNoDialogue && comment.cId > 0;
}

// Administrator rights are looked at before ownership. With a conversation allowed, an
// administrator gets 回复, 查看对话, 拉黑, 删除 on another's comment and 查看对话, 删除 on their own; an ordinary
// user gets 查看对话, 删除 on their own and 回复, 查看对话, 举报 on another's.
QStringList ZQCommentHelper::actionTitles(bool admin, bool own, bool conversationAllowed) {
  QStringList titles;
  if (admin) {
    if (!own) titles << kCommentHelperReply;
    if (conversationAllowed) titles << kCommentHelperDialogue;
    if (!own) titles << kCommentHelperBlock;
    titles << kCommentHelperDelete;
  } else if (own) {
    if (conversationAllowed) titles << kCommentHelperDialogue;
    titles << kCommentHelperDelete;
  } else {
    titles << kCommentHelperReply;
    if (conversationAllowed) titles << kCommentHelperDialogue;
    titles << kCommentHelperReport;
  }
  return titles;
}

ZQNewActionSheet* ZQCommentHelper::actionSheet() const { return m_actionSheet; }

void ZQCommentHelper::didSelectCellForIndexPath(const ui::IndexPath& indexPath) { didSelectNormalComment(indexPath); }

void ZQCommentHelper::didSelectNormalComment(const ui::IndexPath& indexPath) {
  // Kept before the sheet opens, because its dismissal, and the refusal of a comment without an
  // id, deselect the row through this member.
  m_selectedIndexPath = indexPath;
  // In the good-comment list every row is a comment, row 3 included.
  if (commentForIndexRow(indexPath.row)) {
    showCommentActionViewAtIndexPath(indexPath);
    return;
  }
  // A row without a comment goes on only when it is the "more" row; a tap on the head opens
  // nothing.
  if (rowPlan().rowAt(indexPath.row).kind != ZQCommentRowPlan::Kind::More) return;
  deselectRow(indexPath);
  auto* good = new ZQGoodCommentVC;
  good->setEntityId(m_entityId);
  good->setEntityType(m_entityType);
  // Hands over ownership: the screen is either shown or deleted there, so it must not be touched
  // after this call.
  pushToViewController(good);
}

// Does nothing without an index path or once the table is gone, so late callbacks can call it
// freely.
void ZQCommentHelper::deselectRow(const std::optional<ui::IndexPath>& indexPath) {
  if (indexPath && m_table) m_table->deselectRowAtIndexPath(*indexPath, false);
}

// Looks the comment up by row again, works out what the user may do with it and builds a sheet of
// just those entries.
void ZQCommentHelper::showCommentActionViewAtIndexPath(const ui::IndexPath& indexPath) {
  const std::shared_ptr<ZQComment> comment = commentForIndexRow(indexPath.row);
  // A comment without an id offers nothing.
  if (!comment || comment->cId == 0) {
    deselectRow(m_selectedIndexPath);
    return;
  }
  const bool admin = checkUserIsAdmin();
  const auto& users = ZQUserManager::shareUserManager();
  const std::shared_ptr<ZQUser> user = users.activeUser();
  // Login is part of the test, so a user who is not logged in owns nothing even if the ids happen
  // to match.
  const bool own = users.clientIsLogin() && user && comment->cUserId == user->userId;
  const QStringList titles = actionTitles(admin, own, conversationAllowed(*comment, m_forceNoDialogue));

  auto* sheet = new ZQNewActionSheet;
  // The sheet's blocks may run after the section is destroyed, so they hold it weakly. The comment
  // is held strongly, which keeps the tapped one valid even if the lists are reloaded under the
  // open sheet.
  QPointer<ZQCommentHelper> self(this);
  for (const QString& title : titles) {
    sheet->addTitle(title, [self, comment, indexPath](const QString& tapped) {
      if (!self) return;
      ui::ViewController* host = self->m_controller;
      if (tapped == kCommentHelperReply) {
        // Replying and reporting ask for a login first, while opening the conversation does not.
        if (!checkloginWithVC(host)) return;
        auto* reply = new ZQReplyCommentVC;
        reply->setTitle(QStringLiteral("回复%1").arg(comment->cNickName));
        reply->setReplyComment(comment);
        reply->setEntityId(self->m_entityId);
        reply->setEntityType(self->m_entityType);
        reply->setSubEntityId(self->m_subEntityId);
        ui::NavigationController* nav = host ? host->navigationController() : nullptr;
        // The navigation stack takes the screen; without a stack nobody would own it, so it is
        // deleted.
        if (nav) nav->pushViewController(reply, true);
        else delete reply;
      } else if (tapped == kCommentHelperDialogue) {
        auto* dialogue = new ZQCommentDialogueVC;
        dialogue->setEntityType(self->m_entityType);
        dialogue->setEntityId(self->m_entityId);
        dialogue->setReplyId(comment->cId);
        // The conversation goes on the host's own stack even in the player. The flag is handed on
        // so that screens opened from the conversation take the player's route.
        dialogue->setIsPlayerComment(self->m_isPlayerComment);
        ui::NavigationController* nav = host ? host->navigationController() : nullptr;
        if (nav) nav->pushViewController(dialogue, true);
        else delete dialogue;
      } else if (tapped == kCommentHelperBlock || tapped == kCommentHelperReport) {
        if (!checkloginWithVC(host)) return;
        self->informComment(comment);
      } else if (tapped == kCommentHelperDelete) {
        self->deleteComment(comment, indexPath);
      }
    });
  }
  sheet->setWillDismissBlock([self] {
    // The deselection waits for a later turn of the main queue, by which time the section may be
    // gone; hence the check inside the inner block.
    dispatchMain([self] {
      if (self) self->deselectRow(self->m_selectedIndexPath);
    });
  });
  // A guarded pointer: it turns null by itself when the sheet is deleted, and actionSheet() then
  // reports none.
  m_actionSheet = sheet;
  sheet->show();
}

void ZQCommentHelper::informComment(const std::shared_ptr<ZQComment>& comment) {
  if (!comment) return;
  // Neither answer block captures the section, so the tip still appears if the screen has closed
  // before the service answers.
  informCommentWithEntityId(
      comment->cId, kCommentHelperReportedCommentType,
      [] {
        // Asked again: the user may have changed meanwhile.
        ZQTranslucenceView::showTipsWithTitle(checkUserIsAdmin() ? QStringLiteral("拉黑成功,感谢您对墨鲸听书的支持")
                                                                 : QStringLiteral("举报成功,感谢您对墨鲸听书的支持"),
                                              QString());
      },
      [](const ZQErrorPtr& error) {
        ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : QString(), QString());
      });
}

// The service is asked first and the lists change only after it agrees; on failure the comment
// stays in place and the error is shown as a tip.
void ZQCommentHelper::deleteComment(const std::shared_ptr<ZQComment>& comment, const ui::IndexPath&) {
  if (!comment) return;
  // A tip comment made here was never stored on the service.
  if (comment->cId == kLocalTipCommentId) {
    removeCommentLocally(*comment);
    return;
  }
  QPointer<ZQCommentHelper> self(this);
  // Held weakly while the request runs: if nothing else holds the comment by the time the answer
  // comes, there is nothing left to take out and the local step is skipped.
  const std::weak_ptr<ZQComment> weak = comment;
  deleteCommentWithIds(
      QString::number(comment->cId),
      [self, weak] {
        const std::shared_ptr<ZQComment> deleted = weak.lock();
        if (self && deleted) self->removeCommentLocally(*deleted);
      },
      [](const ZQErrorPtr& error) {
        ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : QString(), QString());
      });
}

void ZQCommentHelper::removeCommentLocally(const ZQComment& deleted) {
  // Kept alive for the notice: the lists may hold the last reference.
  auto copy = std::make_shared<ZQComment>(deleted);
  // Compared by id and not by pointer, as the hot and the newest list can hold separate records of
  // one comment. Both lists are searched.
  const auto same = [&](const auto& c) { return c && c->cId == copy->cId; };
  if (const auto it = std::find_if(m_comments.begin(), m_comments.end(), same); it != m_comments.end())
    m_comments.erase(it);
  if (const auto it = std::find_if(m_goodComments.begin(), m_goodComments.end(), same); it != m_goodComments.end())
    m_goodComments.erase(it);
  // One comment went, so the total falls by one even when it stood in both lists.
  setTotalCommentCount(totalCommentCount() - 1);
  ZQRefreshFooter* more = m_table ? footer(m_table) : nullptr;
  // Everything that remains is loaded once the two numbers meet. With 5 of 5 loaded, a deletion
  // gives 4 and 4 and ends paging; with 20 of 30 loaded it gives 19 and 29, and paging goes on.
  if (totalCommentCount() == m_comments.size()) {
    if (more) more->endRefreshingWithNoMoreData();
    setTableFooter(nullptr);
  }
  reloadTable();
  storeTotal();
  ZQTranslucenceView::showTipsWithTitle(QStringLiteral("删除成功！"), QString());
  // A reply chain follows no notices itself, so it sends one to tell the sections that do. The
  // copy travels with it, since the record passed in may have lost its last holder.
  if (m_replyId) postCommentNotification(QString::fromLatin1(kDeleteSuccessNotification), copy, m_entityId, m_entityType);
  // Has to come after the table footer was cleared above, which would otherwise take the
  // empty-state footer away again.
  if (totalCommentCount() == 0) showEmptyFooter();
}

// ---- opening screens ----

void ZQCommentHelper::pushToViewController(ui::ViewController* screen) {
  // Takes ownership of the screen: on each path it is either passed on to be shown or deleted.
  if (!screen) return;
  if (m_isPlayerComment) {
    // The host is dismissed only after the shell has accepted the screen; on a refusal the
    // player's comments stay up and the screen is deleted.
    if (!ZQShell::shared().dismissSoloPlayerVCAndPushVC(screen)) {
      delete screen;
      return;
    }
    if (m_controller) m_controller->dismissViewController(true);
    return;
  }
  ui::NavigationController* nav = m_controller ? m_controller->navigationController() : nullptr;
  if (nav) nav->pushViewController(screen, true);
  else delete screen;
}

void ZQCommentHelper::openAuthorOfComment(const std::shared_ptr<ZQComment>& comment) {
  if (!comment) return;
  // Without the registration flag there is no personal page to open, so a tip takes its place.
  if (!comment->isReg) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("该用户的个人主页当前不可访问"), QString());
    return;
  }
  // The personal page wants an announcer, so one is filled from what the comment itself carries,
  // without a request.
  auto person = std::make_shared<ZQAnnouncer>();
  person->aId = comment->cUserId;
  person->nickName = comment->cNickName;
  person->flag = comment->isMember ? kCommentHelperMemberFlag : 0;
  auto* centre = new ZQPersonalCenterVC(1);
  centre->setCurAnnouncer(person);
  pushToViewController(centre);
}

void ZQCommentHelper::openReplyUserOfComment(const std::shared_ptr<ZQComment>& comment) {
  if (!comment) return;
  // Built from the reply fields, which name the person answered, not the comment's author.
  auto person = std::make_shared<ZQAnnouncer>();
  person->aId = comment->replyUserId;
  person->nickName = comment->replyNickname;
  auto* centre = new ZQPersonalCenterVC(1);
  centre->setCurAnnouncer(person);
  pushToViewController(centre);
}

// ---- writing ----

bool ZQCommentHelper::isEntityIdInHistoryRecord(qint64 entityId) {
  // Empty entries in the list are skipped. The answer decides the history value sent with a new
  // comment.
  const ZQList<ZQPlayHistory> rows = ZQDBManager::shareDBManager().queryUserPlayHistorysWithRecordState(0);
  return std::any_of(rows.cbegin(), rows.cend(), [&](const auto& h) { return h && h->entityId == entityId; });
}

ZQWriteCommentView* ZQCommentHelper::writeCommentView() const { return m_writeCommentView; }

// sendWrittenComment() relies on the null answer: while an alert is up it opens no second one, and
// after its dismissal a new one may come.
ZQTranslucenceView* ZQCommentHelper::emojiAlertTranView() const {
  // Only while it is on screen: a dismissed alert's overlay leaves the window first.
  return m_emojiAlertTranView && m_emojiAlertTranView->window() ? m_emojiAlertTranView.data() : nullptr;
}

// Builds the panel, wires its cancel and send blocks, restores a draft and fades it in. The member
// is set at once, so a second tap finds the panel already there.
void ZQCommentHelper::didselectWriteComment() {
  if (!checkloginWithVC(m_controller.data())) return;
  if (m_writeCommentView) return;
  ui::Window* window = ui::Window::keyWindow();
  if (!window) return;
  auto* panel = new ZQWriteCommentView(commentHelperScreenBounds());
  m_writeCommentView = panel;
  QPointer<ZQCommentHelper> self(this);
  // The panel holds this block, so the block refers back to it weakly.
  QPointer<ZQWriteCommentView> weakPanel(panel);
  panel->setCancelBlock([self, weakPanel] {
    if (self && self->m_controller) self->m_controller->resignFirstResponder();
    if (weakPanel) {
      weakPanel->removeFromSuperview();
      // Deleted later and not at once, because the panel itself runs this block and must survive
      // until it returns.
      weakPanel->deleteLater();
    }
    // Cleared by hand: the guarded pointer would turn null only when the deferred deletion
    // happens, and until then a new tap on the write row would be refused.
    if (self) self->m_writeCommentView = nullptr;
  });
  panel->setSendBlock([self](const QString& text, qint64 stars) {
    if (self) self->sendWrittenComment(text, stars);
  });
  // The text decides whether there is a draft; a stored score without text is ignored.
  if (!m_draftText.isEmpty()) {
    panel->setStarCount(m_draftStars);
    panel->setText(m_draftText);
  }
  // Made transparent before it enters the window, so the fade starts from nothing instead of a
  // flash of the full panel.
  panel->setAlpha(0);
  window->addSubview(panel);
  ui::Animator::animate(kCommentHelperPanelFadeIn, [weakPanel] {
    if (weakPanel) weakPanel->setAlpha(1);
  });
}

void ZQCommentHelper::sendWrittenComment(const QString& text, qint64 stars) {
  // Text with emoji is not sent. The panel stays open with what was typed, so the user can correct
  // it.
  if (stringContainsEmoji(text)) {
    if (emojiAlertTranView()) return;
    auto* overlay = new ZQTranslucenceView(commentHelperScreenBounds());
    auto* alert = new ZQAlertView(QStringLiteral("提示"), QStringLiteral("目前暂不支持表情字符，请重新输入"),
                                  {QStringLiteral("知道了")}, nullptr);
    overlay->showView(alert, 0);
    m_emojiAlertTranView = overlay;
    return;
  }
  if (m_controller) m_controller->resignFirstResponder();
  // Any older draft ends here; the failure block below writes it anew. After a success the next
  // panel therefore opens empty.
  m_draftText.clear();
  if (m_writeCommentView) {
    m_writeCommentView->removeFromSuperview();
    m_writeCommentView->deleteLater();
    m_writeCommentView = nullptr;
  }
  ui::ProgressHud::show(QStringLiteral("正在提交评论"));
  // Sends 2 when the play history holds this entity and 1 when it does not.
  const qint64 checkHistory = isEntityIdInHistoryRecord(m_entityId) ? 2 : 1;
  const std::shared_ptr<ZQUser> user = ZQUserManager::shareUserManager().activeUser();
  QPointer<ZQCommentHelper> self(this);
  // Copied out of the section so that the success block can still post the notice when the section
  // no longer exists.
  const qint64 entityId = m_entityId;
  const qint64 entityType = m_entityType;
  submitCommentWithEntityId(
      m_entityId, m_subEntityId.value_or(-1), text, stars, user ? user->nickname : QString(), m_entityType, -1,
      checkHistory,
      [self, text, stars, entityId, entityType](qint64 commentId, qint64 addPoint) {
        // Also when the screen that sent it has gone meanwhile: the notice ends, the points
        // count and the other sections showing the entity take the comment.
        const std::shared_ptr<ZQComment> comment = postedCommentOfActiveUser(text, stars, commentId);
        // The sending section, if it still exists, takes the comment before the notice goes out to
        // the others.
        if (self) self->commentSubmitted(comment);
        postCommentNotification(QString::fromLatin1(kReplySuccessNotification), comment, entityId, entityType);
        if (addPoint > 0) ZQUserManager::shareUserManager().addUserPoints(addPoint);
        ui::ProgressHud::showSuccess(addPoint != 0 ? QStringLiteral("评论成功\n积分+%1").arg(addPoint)
                                                   : QStringLiteral("评论成功"));
      },
      [self, text, stars](const ZQErrorPtr& error) {
        // The panel is closed already: the text waits for the next one, not lost.
        if (self) {
          self->m_draftText = text;
          self->m_draftStars = stars;
        }
        ui::ProgressHud::showError(error ? error->errorMessage() : QString());
      });
}

// Reads the active user when called, which is after the service has answered. Without one the
// author fields keep their defaults, while text, time, score and id are still filled.
std::shared_ptr<ZQComment> ZQCommentHelper::postedCommentOfActiveUser(const QString& text, qint64 stars,
                                                                      qint64 commentId) {
  auto comment = std::make_shared<ZQComment>();
  if (const std::shared_ptr<ZQUser> user = ZQUserManager::shareUserManager().activeUser()) {
    comment->cUserId = user->userId;
    comment->cNickName = user->nickname;
    comment->cCover = user->cover;
    comment->isV = user->isV;
    comment->isMember = user->feeType != ZQUser::kFeeTypeNone ? 1 : 0;
  }
  comment->cContent = text;
  comment->cLastModify = read::nowSeconds();
  comment->cStarCount = stars;
  comment->cId = commentId;
  return comment;
}

// List and total change first, because the table's row count is read from them on reload.
void ZQCommentHelper::commentSubmitted(const std::shared_ptr<ZQComment>& comment) {
  m_comments.prepend(comment);
  setTotalCommentCount(totalCommentCount() + 1);
  // With nothing loaded before, 1 and 1 match and paging ends; with 20 of 30 loaded, 21 and 31 do
  // not, and the footer goes on loading.
  if (totalCommentCount() == m_comments.size())
    if (ZQRefreshFooter* more = m_table ? footer(m_table) : nullptr) more->endRefreshingWithNoMoreData();
  // At least one comment exists now, so an empty-state footer has to go.
  if (totalCommentCount() > 0) setTableFooter(nullptr);
  storeTotal();
  reloadTable();
  // After the reload, so that the new row exists when the table scrolls to it.
  scrollToNewComment();
}

}  // namespace zq
