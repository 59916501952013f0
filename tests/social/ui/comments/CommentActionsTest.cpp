// What the user does in a comment section: the action sheet's entries by role and
// comment, each entry against the local service (reply, conversation, report or block,
// delete), the "more" row, the avatar and reply-name taps (also from the player, which is
// dismissed first), and writing a comment from the write row end to end.
#include <QScopeGuard>
#include <gtest/gtest.h>

#include "CommentUiSupport.h"
#include "account/ZQUserManager.h"
#include "app/ui/ZQAppDelegate.h"
#include "app/ui/ZQAppMainVC.h"
#include "app/ui/ZQTBViewController.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSql.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQComment.h"
#include "models/ZQUser.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/testing/WindowDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "social/ZQCommentNotifications.h"
#include "social/ui/comments/ZQBookWriteCommentCell.h"
#include "social/ui/comments/ZQCommentDialogueVC.h"
#include "social/ui/comments/ZQCommentListCell.h"
#include "social/ui/comments/ZQCommentTableFooter.h"
#include "social/ui/comments/ZQGoodCommentVC.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/comments/ZQReplyCommentVC.h"
#include "social/ui/comments/ZQWriteCommentView.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQNewActionSheet.h"

namespace zq::test::comment_actions_test {
namespace {

using Page = ZQBookInfoAndCommentVC;
// These paths key the local service's bookkeeping: arrived() counts requests by path, lastParams()
// reads the newest one, and failNext(), holdNext() and answerNext() set up the next answer for a
// path.
const QString kReport = QStringLiteral("/zzharu/interactclient/AddReport.action");
const QString kDelete = QStringLiteral("/zzharu/interactclient/DelComment.action");
const QString kAdd = QStringLiteral("/zzharu/interactclient/AddComment.action");
const QString kLike = QStringLiteral("/zzharu/snsresource/snsAddLike.action");
// Two hot plus three newest make up the totals the tests work with: a book of kTwo opened with 5
// counts both groups, one opened with 3 counts the newest alone.
constexpr qint64 kFull = 8201;  // 5 hot, 45 newest
constexpr qint64 kTwo = 8202;   // 2 hot, 3 newest
constexpr qint64 kNone = 8203;  // no comments
constexpr qint64 kMe = 3001;
// Goes into userState. With this bit set, another user's comment offers 拉黑 and 删除 in place of 举报.
constexpr qint64 kAdminBit = 8;

// What tapRow() answers when no sheet is on screen, so a case expecting none can be compared like
// the others.
const QStringList kNoSheet;

// The reply name decides whether this is a reply: with a name, replyUserId is 5101, without one it
// is 0. The author's nickname is fixed, which is why later checks expect 石阶 for the author and
// 5101 for the person replied to.
std::shared_ptr<ZQComment> makeComment(qint64 id, qint64 userId, const QString& replyName = {}) {
  auto c = std::make_shared<ZQComment>();
  c->cId = id;
  c->cUserId = userId;
  c->cNickName = QStringLiteral("石阶");
  c->cContent = QStringLiteral("这一段讲得真好");
  c->replyNickname = replyName;
  c->replyUserId = replyName.isEmpty() ? 0 : 5101;
  return c;
}

class CommentActionsTest : public CommentUiTest {
 protected:
  // Replaces the active user as a whole, so a state or fee type from an earlier call does not
  // linger. The nickname is built from the id: 3001 gives 听友3001, which the writing tests expect
  // in the request.
  static void signIn(qint64 id, qint64 state = 0, qint64 feeType = 0) {
    auto user = std::make_shared<ZQUser>();
    user->userId = id;
    user->token = QStringLiteral("tok-%1").arg(id);
    user->nickname = QStringLiteral("听友%1").arg(id);
    user->userState = state;
    user->feeType = feeType;
    ZQUserManager::shareUserManager().setActiveUser(user);
  }
  // Logged out still means an active user, one that carries the anonymous id; there is no null
  // user here.
  static void signOut() { signIn(kAnonymousUserId); }

  // A list whose section shows `comment` alone: an entity section of book kNone, or a
  // conversation under it.
  CommentListHost* openOne(const std::shared_ptr<ZQComment>& comment, bool chain = false) {
    // The chain flag only picks the constructor: a ReplyId makes a conversation section, a plain
    // bool an entity section. Both sit on type 4 and book kNone, so the ids a test reads back are
    // the same either way.
    CommentListHost* host = openList([chain](CommentListHost* h, ui::TableView* t) {
      return chain ? new ZQCommentHelper(h, t, 4, kNone, ZQCommentHelper::ReplyId{77}, h)
                   : new ZQCommentHelper(h, t, 4, kNone, false, h);
    });
    host->helper->setComment(comment);
    // The total is set apart from the list. Deletion tests read it afterwards, so it has to start
    // at 1 to match the single comment: 1 becomes 0 on success and stays 1 on a refusal.
    host->helper->setTotalCommentCount(1);
    driver->settle();
    return host;
  }
  // Taps the row and answers the sheet's entries (none when no sheet came).
  QStringList tapRow(CommentListHost* host, int row = 0) {
    // The function returns a value, so gtest's fatal ASSERT macros cannot be used in it; a missing
    // cell is reported with EXPECT and then answered with an empty list.
    ui::TableViewCell* cell = driver->cellAt(host->table, {0, row});
    EXPECT_TRUE(cell);
    if (!cell) return {};
    EXPECT_TRUE(driver->tap(cell->contentView())) << driver->lastFailure().toStdString();
    driver->settle();
    ZQNewActionSheet* sheet = host->helper->actionSheet();
    // The helper may still hold a sheet whose view has left the window, so having a sheet object
    // is not enough; its view must be on screen.
    return sheet && sheet->view()->window() ? sheet->actionTitles() : QStringList();
  }
  // A title that cannot be tapped is already reported here as a failure, so callers may ignore the
  // result and check only what follows.
  bool tapEntry(const QString& title) {
    const bool ok = driver->tapText(title);
    EXPECT_TRUE(ok) << driver->lastFailure().toStdString();
    driver->settle();
    return ok;
  }
  // Polls instead of looking once, because a tip may appear only after the service has answered.
  bool tipShown(const QString& text) {
    return spinUntil([&] { return driver->findByText(text) != nullptr; });
  }
  ui::ViewController* top() const { return nav ? nav->topViewController() : nullptr; }
};

// ---- the sheet ----

TEST(CommentActionSheet, EntriesFollowRoleOwnershipAndConversation) {
  // Ownership is decided before role: an administrator's own comment offers the same entries as
  // any user's own, without 回复 or 拉黑. The conversation flag adds 查看对话 and changes nothing else.
  const struct {
    bool admin, own, conversation;
    QStringList titles;
  } cases[] = {
      {true, false, true, {"回复", "查看对话", "拉黑", "删除"}},
      {true, false, false, {"回复", "拉黑", "删除"}},
      {true, true, true, {"查看对话", "删除"}},
      {true, true, false, {"删除"}},
      {false, true, true, {"查看对话", "删除"}},
      {false, true, false, {"删除"}},
      {false, false, true, {"回复", "查看对话", "举报"}},
      {false, false, false, {"回复", "举报"}},
  };
  for (const auto& c : cases) {
    // gtest writes a bool as a word, so a failure in the first case is traced as truefalsetrue, in
    // the order admin, own, conversation.
    SCOPED_TRACE(testing::Message() << c.admin << c.own << c.conversation);
    EXPECT_EQ(ZQCommentHelper::actionTitles(c.admin, c.own, c.conversation), c.titles);
  }
  // A conversation needs a reply name, an id above 0 and a section outside a chain.
  const struct {
    // The first case passes every condition, and each later one breaks a single condition, so a
    // failure names the condition that was lost.
    QString reply;
    qint64 id;
    bool force, allowed;
  } talks[] = {{"南风", 5, false, true}, {"", 5, false, false}, {"南风", 5, true, false},
               {"南风", 0, false, false}, {"南风", -1, false, false}};
  for (const auto& t : talks) {
    SCOPED_TRACE(t.reply.toStdString() + std::to_string(t.id));
    EXPECT_EQ(ZQCommentHelper::conversationAllowed(*makeComment(t.id, 1, t.reply), t.force), t.allowed);
  }
}

TEST_F(CommentActionsTest, TheSheetOfARowByUserAndCommentAndNoneWithoutAnId) {
  // Each case runs the whole path from the active user through the list and the tap to the sheet,
  // where the test above checks only the title rule. An id of -1 still gets a sheet but loses
  // 查看对话; an id of 0 gets no sheet at all.
  const struct {
    const char* name;
    qint64 user, state, author;
    QString reply;
    bool chain;
    qint64 id;
    QStringList titles;
  } cases[] = {
      {"admin, another's reply", kMe, kAdminBit, 5, "南风", false, 11, {"回复", "查看对话", "拉黑", "删除"}},
      {"admin, own reply", kMe, kAdminBit, kMe, "南风", false, 11, {"查看对话", "删除"}},
      {"admin, own plain", kMe, kAdminBit, kMe, "", false, 11, {"删除"}},
      {"user, own reply", kMe, 0, kMe, "南风", false, 11, {"查看对话", "删除"}},
      {"user, another's reply", kMe, 0, 5, "南风", false, 11, {"回复", "查看对话", "举报"}},
      {"user, another's plain", kMe, 0, 5, "", false, 11, {"回复", "举报"}},
      {"user, in a conversation", kMe, 0, 5, "南风", true, 11, {"回复", "举报"}},
      // Logged out is another user, even for a comment of the anonymous id; the anonymous
      // account's own bits make no administrator.
      {"logged out", kAnonymousUserId, kAdminBit, kAnonymousUserId, "南风", false, 11, {"回复", "查看对话", "举报"}},
      {"admin, deleted comment", kMe, kAdminBit, 5, "南风", false, -1, {"回复", "拉黑", "删除"}},
      {"no id", kMe, kAdminBit, 5, "南风", false, 0, kNoSheet},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    signIn(c.user, c.state);
    CommentListHost* host = openOne(makeComment(c.id, c.author, c.reply), c.chain);
    EXPECT_EQ(tapRow(host), c.titles);
    // The helper remembers the tapped row even when no sheet opens, so this holds for the case
    // without an id as well.
    EXPECT_EQ(host->helper->selectedIndexPath(), ui::IndexPath(0, 0));
    if (c.titles.isEmpty()) {
      // Deselected at once.
      EXPECT_FALSE(host->table->indexPathForSelectedRow().isValid());
      continue;
    }
    // Closed on the dark area: the row goes unselected on the next turn.
    EXPECT_TRUE(host->table->indexPathForSelectedRow().isValid());
    // Deselection is queued on the main queue, not done inside dismiss(). The check before
    // drainMainQueue() and the one after it pin down that order.
    host->helper->actionSheet()->dismiss();
    EXPECT_TRUE(host->table->indexPathForSelectedRow().isValid());
    drainMainQueue();
    EXPECT_FALSE(host->table->indexPathForSelectedRow().isValid());
    // Lets time run on after the sheet was closed, before the next case opens a list of its own.
    driver->advance(1000);
    driver->settle();
  }
}

// ---- entries ----

// Double-clicked at the desktop, a row's like likes once (the second click repeats the
// first) and opens no sheet; a later click takes the like back.
TEST_F(CommentActionsTest, ADoubleClickOnALikeLikesOnce) {
  signIn(kMe);
  auto c = makeComment(4401, 5101);
  // The like count is followed through the test: 3, then 4 after the double click, then 3 again
  // after the later click.
  c->likeCounts = 3;
  CommentListHost* host = openOne(c);
  auto* row = qobject_cast<ZQCommentListCell*>(driver->cellAt(host->table, {0, 0}));
  ASSERT_TRUE(row);
  ui::WindowDriver win(*driver);
  // Requests are compared with a count taken beforehand, so the test does not depend on what was
  // sent before it.
  const int sent = arrived(kLike);
  ASSERT_TRUE(win.doubleTap(row->likeTapArea())) << win.lastFailure().toStdString();
  // Waiting for the first request alone would miss a second one still on its way. Waiting until
  // nothing is in flight gives an extra request time to arrive, and the exact count of sent + 1
  // would then fail.
  ASSERT_TRUE(spinUntil([&] { return arrived(kLike) > sent; }));
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  drainMainQueue();
  driver->settle();
  EXPECT_EQ(arrived(kLike), sent + 1);
  EXPECT_EQ(lastParams(kLike).value(QStringLiteral("opType")).toString(), QStringLiteral("0"));
  EXPECT_TRUE(row->likeButton()->isSelected());
  EXPECT_EQ(c->isLike, 1);
  EXPECT_EQ(c->likeCounts, 4);
  EXPECT_FALSE(host->helper->actionSheet() && host->helper->actionSheet()->view()->window());
  // Moves time on so that the next click is not taken as part of the double click.
  driver->advance(1000);
  ASSERT_TRUE(win.tap(row->likeTapArea())) << win.lastFailure().toStdString();
  ASSERT_TRUE(spinUntil([&] { return arrived(kLike) == sent + 2; }));
  EXPECT_FALSE(row->likeButton()->isSelected());
  EXPECT_EQ(c->likeCounts, 3);
  ASSERT_TRUE(spinUntilNoRequestInFlight());
}

// One list serves both halves: logged out, the entry presents the login screen and leaves the list
// on top; logged in, the same entry pushes the reply screen.
TEST_F(CommentActionsTest, ReplyAsksForALoginThenOpensTheReplyScreenWithTheSectionsIds) {
  signOut();
  CommentListHost* host = openOne(makeComment(11, 5, QStringLiteral("南风")));
  // The sub-entity id is set on the section, not on the comment, and must reach the reply screen
  // along with the entity id and type.
  host->helper->setSubEntityId(1011);
  ASSERT_FALSE(tapRow(host).isEmpty());
  tapEntry(QStringLiteral("回复"));
  EXPECT_EQ(login->presented, 1);
  EXPECT_EQ(top(), host);

  signIn(kMe);
  ASSERT_FALSE(tapRow(host).isEmpty());
  tapEntry(QStringLiteral("回复"));
  auto* reply = qobject_cast<ZQReplyCommentVC*>(top());
  ASSERT_TRUE(reply);
  // Still 1 from the logged-out tap, which shows that the second tap did not ask for a login
  // again.
  EXPECT_EQ(login->presented, 1);
  EXPECT_EQ(reply->title(), QStringLiteral("回复石阶"));
  EXPECT_EQ(reply->replyComment()->cId, 11);
  EXPECT_EQ(reply->entityId(), kNone);
  EXPECT_EQ(reply->entityType(), 4);
  EXPECT_EQ(reply->subEntityId(), 1011);
  // The way back.
  nav->popViewController(false);
  driver->settle();
  EXPECT_EQ(top(), host);
}

// Reading a conversation needs no account, unlike replying or reporting, so the login counter has
// to stay at 0.
TEST_F(CommentActionsTest, TheConversationOpensWithoutALoginAndKeepsThePlayerFlag) {
  signOut();
  CommentListHost* host = openOne(makeComment(8301, 5, QStringLiteral("南风")));
  host->helper->setIsPlayerComment(true);
  ASSERT_FALSE(tapRow(host).isEmpty());
  tapEntry(QStringLiteral("查看对话"));
  auto* dialogue = qobject_cast<ZQCommentDialogueVC*>(top());
  ASSERT_TRUE(dialogue);
  EXPECT_EQ(login->presented, 0);
  // The conversation is looked up by the id of the tapped comment itself.
  EXPECT_EQ(dialogue->replyId(), 8301);
  EXPECT_EQ(dialogue->entityId(), kNone);
  EXPECT_EQ(dialogue->entityType(), 4);
  EXPECT_TRUE(dialogue->isPlayerComment());
  // The flag must pass from the list's section to the screen and on to the screen's own section,
  // because taps on people are handled by the section.
  EXPECT_TRUE(dialogue->commentHelper()->isPlayerComment());
}

TEST_F(CommentActionsTest, AReportSendsTheCommentAsTypeThreeAndTellsHowItWent) {
  // Report and block share one request and differ only in the entry's title and the success text.
  // An empty fail leaves the service's usual answer in place.
  const struct {
    const char* name;
    qint64 state;
    QString entry, fail, tip;
  } cases[] = {
      {"report", 0, "举报", "", "举报成功,感谢您对墨鲸听书的支持"},
      {"block", kAdminBit, "拉黑", "", "拉黑成功,感谢您对墨鲸听书的支持"},
      {"refused", 0, "举报", "code=5", "操作失败"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    signIn(kMe, c.state);
    const int before = arrived(kReport);
    // One below the largest 64-bit id. A detour through a double could not hold it, since doubles
    // keep whole numbers exact only up to 2^53, so the parameter check also proves the id travels
    // as an integer.
    CommentListHost* host = openOne(makeComment(9223372036854775806, 5));
    // Has to be set before the entry is tapped, as it applies to the next request on this path.
    if (!c.fail.isEmpty()) failNext(kReport, c.fail);
    ASSERT_FALSE(tapRow(host).isEmpty());
    tapEntry(c.entry);
    EXPECT_TRUE(tipShown(c.tip));
    EXPECT_EQ(arrived(kReport), before + 1);
    EXPECT_TRUE(hasParams(lastParams(kReport), {{"entityId", "9223372036854775806"}, {"entityType", "3"}}));
    // The comment stays.
    EXPECT_EQ(host->helper->comments().size(), 1);
  }
  // Logged out: the login screen, no report.
  signOut();
  const int before = arrived(kReport);
  CommentListHost* host = openOne(makeComment(12, 5));
  ASSERT_FALSE(tapRow(host).isEmpty());
  tapEntry(QStringLiteral("举报"));
  EXPECT_EQ(login->presented, 1);
  // Runs whatever the tap queued, so a report sent late would still show in the count below.
  drainMainQueue();
  EXPECT_EQ(arrived(kReport), before);
}

// Three ways a deletion can go, each on a fresh list: accepted by the service, refused by it, and
// a local tip comment that never reaches it.
TEST_F(CommentActionsTest, DeletingSendsTheIdAndTheLastCommentBringsBackTheEmptyFooter) {
  signIn(kMe);
  CommentListHost* host = openOne(makeComment(4501, kMe));
  ASSERT_EQ(tapRow(host), (QStringList{"删除"}));
  tapEntry(QStringLiteral("删除"));
  EXPECT_TRUE(tipShown(QStringLiteral("删除成功！")));
  // Here the comment leaves only after the service has answered, so the test waits; the tip
  // comment further down is gone as soon as the tap returns.
  ASSERT_TRUE(spinUntil([&] { return host->helper->comments().isEmpty(); }));
  EXPECT_TRUE(hasParams(lastParams(kDelete), {{"ids", "4501"}}));
  EXPECT_EQ(host->helper->totalCommentCount(), 0);
  auto* empty = qobject_cast<ZQCommentTableFooter*>(host->table->tableFooterView());
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->message()->text(), QStringLiteral("还木有人评论，快来抢沙发"));
  // With nothing left, the footer that loads more is both hidden and switched off, so an empty
  // list cannot ask for another page.
  EXPECT_TRUE(more(host->helper)->isHidden());
  EXPECT_FALSE(more(host->helper)->isRefreshEnabled());
  EXPECT_EQ(host->table->numberOfRowsInSection(0), 0);

  // A refusal tells and keeps the comment.
  host = openOne(makeComment(4502, kMe));
  failNext(kDelete, QStringLiteral("code=7"));
  ASSERT_FALSE(tapRow(host).isEmpty());
  tapEntry(QStringLiteral("删除"));
  EXPECT_TRUE(tipShown(QStringLiteral("操作失败")));
  // The row and the total must both survive a refusal; lowering either before the answer came
  // would leave the section out of step with the service.
  EXPECT_EQ(host->helper->comments().size(), 1);
  EXPECT_EQ(host->helper->totalCommentCount(), 1);

  // A tip comment made here goes without a request, and says so all the same.
  auto tip = makeComment(ZQCommentHelper::kLocalTipCommentId, kMe);
  host = openOne(tip);
  // Overrides the 1 from openOne() so that the total differs from the number of rows: removing the
  // only row takes 4 to 3, which shows the total is lowered by one and not recounted from the
  // list.
  host->helper->setTotalCommentCount(4);
  const int requests = arrived(kDelete);
  ASSERT_FALSE(tapRow(host).isEmpty());
  tapEntry(QStringLiteral("删除"));
  EXPECT_TRUE(host->helper->comments().isEmpty());
  EXPECT_TRUE(tipShown(QStringLiteral("删除成功！")));
  EXPECT_EQ(host->helper->totalCommentCount(), 3);
  drainMainQueue();
  EXPECT_EQ(arrived(kDelete), requests);
}

// Follows one deletion across two sections: the conversation sends it, and the book's section
// below and the stored book row both have to go from 5 to 4.
TEST_F(CommentActionsTest, ADeleteInAConversationLowersTheBooksSectionAndStoredCount) {
  signIn(kMe);
  Page* page = openBook(kTwo, 5);
  ZQCommentHelper* book = page->commentHelper();
  ASSERT_TRUE(settled(book));
  ASSERT_EQ(book->totalCommentCount(), 5);
  // The conversation open above the book, holding the user's own reply.
  auto* dialogue = new ZQCommentDialogueVC;
  dialogue->setEntityId(kTwo);
  dialogue->setEntityType(4);
  dialogue->setReplyId(820403);
  // The same id as one of the book's three newest comments, so its removal can be seen in both
  // lists.
  dialogue->setComment(makeComment(820402, kMe, QStringLiteral("白露")));
  nav->pushViewController(dialogue, false);
  driver->settle();
  ui::TableViewCell* cell = driver->cellAt(dialogue->tableView(), {0, 0});
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver->tap(cell->contentView()));
  // Although this comment has a reply name, 查看对话 is not offered, because the section is already a
  // conversation.
  ASSERT_EQ(dialogue->commentHelper()->actionSheet()->actionTitles(), (QStringList{"删除"}));
  tapEntry(QStringLiteral("删除"));
  // Waits on the book's section, not on the one where the tap was made, as that is the section the
  // change has to travel to.
  ASSERT_TRUE(spinUntil([&] { return book->totalCommentCount() == 4; }));
  EXPECT_TRUE(dialogue->commentHelper()->comments().isEmpty());
  EXPECT_EQ(ZQDBManager::shareDBManager().getOneBookInfoFromDatabaseByBookId(kTwo)->commentCount, 4);
  // The book's list lost the same comment.
  for (const auto& c : book->comments()) EXPECT_NE(c->cId, 820402);
  // Three newest less the deleted one. The hot comments are kept in a list of their own and are
  // not counted here.
  EXPECT_EQ(book->comments().size(), 2);
}

TEST_F(CommentActionsTest, ADemoBooksReplyOpensItsConversationAndComesBack) {
  signIn(kMe);
  Page* page = openBook(101, 2);
  ZQCommentHelper* helper = page->commentHelper();
  ASSERT_TRUE(spinUntil([&] { return helper->comments().size() == 2; }));
  ASSERT_TRUE(settled(helper));
  // Row 1 is the second comment, the reply; only a comment with a reply name offers 查看对话.
  ui::TableViewCell* row = driver->cellAt(page->commentTableView(), {Page::SectionComments, 1});
  ASSERT_TRUE(row);
  ASSERT_TRUE(driver->tap(row->contentView())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(helper->actionSheet());
  EXPECT_EQ(helper->actionSheet()->actionTitles(), (QStringList{"回复", "查看对话", "举报"}));
  tapEntry(QStringLiteral("查看对话"));
  auto* dialogue = qobject_cast<ZQCommentDialogueVC*>(top());
  ASSERT_TRUE(dialogue);
  ASSERT_TRUE(spinUntil([&] { return dialogue->commentHelper()->comments().size() == 2; }));
  EXPECT_EQ(dialogue->commentHelper()->commentForIndexRow(1)->cContent, QStringLiteral("第二章最好听"));
  save(QStringLiteral("dialogue-demo-375"));
  ASSERT_TRUE(driver->tapAccessibilityLabel(QStringLiteral("返回按钮")));
  driver->settle();
  // The page is a child of the screen that was pushed, so the stack shows its parent and not the
  // page itself.
  EXPECT_EQ(top(), page->parentViewController());
}

// ---- the "more" row and people ----

TEST_F(CommentActionsTest, TheMoreRowOpensTheHotCommentsOfTheEntity) {
  // The book has 50 comments, but the section shows only three of its five hot ones and a first
  // page of 20 newest.
  Page* page = openBook(kFull, 50);
  ZQCommentHelper* helper = page->commentHelper();
  ASSERT_TRUE(spinUntil([&] { return helper->goodComments().size() == 3 && helper->comments().size() == 20; }));
  ASSERT_TRUE(settled(helper));
  // Rows 0 to 2 hold the three hot comments, so row 3 is the "more" row.
  ui::TableViewCell* moreRow = driver->cellAt(page->commentTableView(), {Page::SectionComments, 3});
  ASSERT_TRUE(moreRow);
  ASSERT_TRUE(driver->tap(moreRow->contentView())) << driver->lastFailure().toStdString();
  driver->settle();
  auto* good = qobject_cast<ZQGoodCommentVC*>(top());
  ASSERT_TRUE(good);
  EXPECT_EQ(good->entityId(), kFull);
  EXPECT_EQ(good->entityType(), 4);
  // The "more" row is tapped like a comment but must not be handled as one.
  EXPECT_FALSE(helper->actionSheet());
}

TEST_F(CommentActionsTest, AvatarAndReplyNameOpenThePersonalCentre) {
  signIn(kMe);
  auto member = makeComment(21, 5201, QStringLiteral("南风"));
  // The membership mark turns into flag 4 on the person's page. The person replied to has no such
  // mark on the comment and gets flag 0.
  member->isMember = 1;
  CommentListHost* host = openOne(member);
  auto* cell = qobject_cast<ZQCommentListCell*>(driver->cellAt(host->table, {0, 0}));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver->tap(cell->picture())) << driver->lastFailure().toStdString();
  driver->settle();
  auto* centre = qobject_cast<ZQPersonalCenterVC*>(top());
  ASSERT_TRUE(centre);
  EXPECT_EQ(centre->type(), 1);
  EXPECT_EQ(centre->curAnnouncer()->aId, 5201);
  EXPECT_EQ(centre->curAnnouncer()->nickName, QStringLiteral("石阶"));
  EXPECT_EQ(centre->curAnnouncer()->flag, 4);
  nav->popViewController(false);
  driver->settle();

  // The list stayed in the stack under the personal page, so the same cell can be tapped again
  // after the pop.
  ASSERT_TRUE(driver->tap(cell->atAnnouncerBtn())) << driver->lastFailure().toStdString();
  driver->settle();
  centre = qobject_cast<ZQPersonalCenterVC*>(top());
  ASSERT_TRUE(centre);
  // The reply name leads to replyUserId, which makeComment() set to 5101, and not to the author
  // 5201.
  EXPECT_EQ(centre->curAnnouncer()->aId, 5101);
  EXPECT_EQ(centre->curAnnouncer()->nickName, QStringLiteral("南风"));
  EXPECT_EQ(centre->curAnnouncer()->flag, 0);
  nav->popViewController(false);
  driver->settle();

  // A person whose page is closed.
  auto closed = makeComment(22, 5202);
  // A person marked this way gets a tip instead of a page, and the list stays on top.
  closed->isReg = 0;
  host = openOne(closed);
  cell = qobject_cast<ZQCommentListCell*>(driver->cellAt(host->table, {0, 0}));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver->tap(cell->picture()));
  EXPECT_TRUE(tipShown(QStringLiteral("该用户的个人主页当前不可访问")));
  EXPECT_EQ(top(), host);
}

// Builds the app's own main screen and delegate instead of the usual test stack, because the
// personal page has to land on a tab's stack that lies beneath the player.
TEST_F(CommentActionsTest, FromThePlayerThePlayerGoesAndTheCentreLandsOnTheTabsStack) {
  auto* mainVC = new ZQAppMainVC();
  auto* tabNav = new ui::NavigationController(new ZQBaseVC());
  mainVC->tabBarVC()->setViewControllers({tabNav});
  ui::ViewController::setRootViewController(window.get(), mainVC);
  auto delegate = std::make_unique<ZQAppDelegate>();
  delegate->setMainVC(mainVC);
  Application::shared().setDelegate(delegate.get());
  driver->settle();

  auto* host = new CommentListHost;
  // The factory is handed over before the host is presented, so the section it builds has the
  // player flag from the start.
  host->make = [](CommentListHost* h, ui::TableView* t) {
    auto* s = new ZQCommentHelper(h, t, 4, kNone, false, h);
    s->setIsPlayerComment(true);
    return s;
  };
  // The list gets a navigation controller of its own and is presented over the tabs. A plain push
  // would land on that inner stack, which goes away with the presentation.
  mainVC->tabBarVC()->presentViewController(new ui::NavigationController(host), false);
  driver->settle();
  auto reply = makeComment(31, 5301, QStringLiteral("南风"));
  host->helper->setComment(reply);
  driver->settle();
  auto* cell = qobject_cast<ZQCommentListCell*>(driver->cellAt(host->table, {0, 0}));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(driver->tap(cell->atAnnouncerBtn())) << driver->lastFailure().toStdString();
  // Lets the dismissal run its course before the presented screen and the tab's stack are looked
  // at.
  driver->advance(1000);
  driver->settle();
  EXPECT_FALSE(mainVC->tabBarVC()->presentedViewController());
  auto* centre = qobject_cast<ZQPersonalCenterVC*>(tabNav->topViewController());
  ASSERT_TRUE(centre);
  EXPECT_EQ(centre->curAnnouncer()->aId, 5101);
  ui::ViewController::setRootViewController(window.get(), nullptr);
  driver->settle();
  // The delegate belongs to a local pointer that is destroyed when the test ends, so the
  // application lets go of it here, after the main screen has been taken down.
  Application::shared().setDelegate(nullptr);
}

// ---- writing ----

class CommentWritingTest : public CommentActionsTest {
 protected:
  void SetUp() override {
    CommentActionsTest::SetUp();
    // Keeps the text of each notice in order of appearance. Changes that hide the notice are left
    // out, so hud.last() still tells the last message after it has gone.
    ui::ProgressHud::setObserver([this](const ui::ProgressHud::Change& c) {
      if (c.shown) hud.append(c.text);
    });
  }
  void TearDown() override {
    // The observer captures this fixture, so it is removed before the fixture goes, and before the
    // dismissal below, which is then not recorded.
    ui::ProgressHud::setObserver(nullptr);
    ui::ProgressHud::dismiss();
    CommentActionsTest::TearDown();
  }
  // Taps the write row of the book page.
  void tapWriteRow(Page* page) {
    // The write row is the header of the comment section, not a cell, so it is scrolled to and
    // fetched through the section. A failed ASSERT in here ends only this helper; tests that need
    // the panel check for it themselves.
    ui::TableView* table = page->commentTableView();
    table->setContentOffset(QPointF(0, table->rectForSection(Page::SectionComments).top()));
    driver->settle();
    ui::View* row = table->headerViewForSection(Page::SectionComments);
    ASSERT_TRUE(row);
    ASSERT_TRUE(driver->tap(row)) << driver->lastFailure().toStdString();
    driver->settle();
  }
  // Searches the window and not the page, because the panel covers the whole window.
  int panelsOnScreen() const { return int(driver->findAll<ZQWriteCommentView>(window.get()).size()); }
  // Types `text` into the open panel and presses its send key.
  void send(ZQCommentHelper* helper, const QString& text, qint64 stars = 5) {
    ASSERT_TRUE(helper->writeCommentView());
    helper->writeCommentView()->setStarCount(stars);
    ASSERT_TRUE(driver->type(text));
    driver->pressReturn();
    driver->settle();
  }
  // A play-history row of the entity (as a programme) in `state`, `age` seconds old.
  static void listened(qint64 entityId, qint64 state = 0, double age = 0) {
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(
        ZQStatement("insert into HistoryPlay (h_entityId, h_entityType, h_audioId, h_recordState, h_updateState, "
                    "h_updateTime) values (?, 2, 1, ?, 0, ?)",
                    {entityId, state, Clock::current()->nowSeconds() - age})));
  }
  QStringList hud;
};

TEST_F(CommentWritingTest, ACommentGoesOnTopOfTheNewestInEveryOpenSectionOfTheBook) {
  // Fee type 1 makes the author a member, which must show on the new comment as isMember 1.
  signIn(kMe, 0, 1);
  listened(kTwo);  // as a programme: the type is not compared
  Page* page = openBook(kTwo, 3);
  ZQCommentHelper* helper = page->commentHelper();
  ASSERT_TRUE(spinUntil([&] { return helper->goodComments().size() == 2 && helper->comments().size() == 3; }));
  ASSERT_TRUE(settled(helper));
  // A second section of the same book, as another open page holds it.
  auto* otherTable = new ui::TableView;
  page->view()->addSubview(otherTable);
  // This section has loaded no comments of its own; its total is simply set. Whatever appears in
  // it later can only have come from the comment written on the page.
  auto* other = new ZQCommentHelper(page, otherTable, 4, kTwo, false, page);
  other->setTotalCommentCount(3);

  tapWriteRow(page);
  ZQWriteCommentView* panel = helper->writeCommentView();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->window(), window.get());
  EXPECT_EQ(panel->frame().size(), QSizeF(375, 667));
  EXPECT_EQ(panel->alpha(), 1);
  // A second tap while it is open does nothing.
  helper->didselectWriteComment();
  EXPECT_EQ(helper->writeCommentView(), panel);
  EXPECT_EQ(panelsOnScreen(), 1);

  send(helper, QStringLiteral("好书"), 4);
  ASSERT_FALSE(hud.isEmpty());
  EXPECT_EQ(hud.first(), QStringLiteral("正在提交评论"));
  // The panel closes on sending, before the answer is in; from then on the notice alone tells how
  // it went.
  EXPECT_FALSE(helper->writeCommentView());
  EXPECT_EQ(panelsOnScreen(), 0);
  ASSERT_TRUE(spinUntil([&] { return helper->comments().size() == 4; }));
  EXPECT_EQ(hud.last(), QStringLiteral("评论成功\n积分+5"));
  // checkType is 2 because the book has a play-history row; the test without one expects 1. The
  // star count is the 4 chosen in the panel, not the helper's default of 5.
  EXPECT_TRUE(hasParams(lastParams(kAdd), {{"srcEntityId", "8202"},
                                           {"entityType", "4"},
                                           {"commentContent", "好书"},
                                           {"commentStar", "4"},
                                           {"nickName", "听友3001"},
                                           {"checkType", "2"}}));
  // Only a reply would name a parent; a comment on the book itself must not carry the key.
  EXPECT_FALSE(lastParams(kAdd).contains(QStringLiteral("fatherId")));

  const auto& mine = helper->comments().first();
  EXPECT_EQ(mine->cId, 9101);
  EXPECT_EQ(mine->cContent, QStringLiteral("好书"));
  EXPECT_EQ(mine->cStarCount, 4);
  EXPECT_EQ(mine->cUserId, kMe);
  EXPECT_EQ(mine->isMember, 1);
  EXPECT_EQ(helper->totalCommentCount(), 4);
  // The bar invites the next comment, so it shows the total plus one: 3 before, 4 after this
  // comment, and 5 in the text.
  EXPECT_EQ(helper->writeBarText(), QStringLiteral("我来发表第5条评论"));
  auto* write = qobject_cast<ZQBookWriteCommentCell*>(page->commentTableView()->headerViewForSection(Page::SectionComments));
  ASSERT_TRUE(write);
  EXPECT_EQ(write->commentCountLabel()->text(), QStringLiteral("我来发表第5条评论"));
  // Below the two hot comments and the head, scrolled into view (the list is too short
  // for it to reach the top).
  ui::TableView* table = page->commentTableView();
  // Rows 0 and 1 are the hot comments and row 2 is the head, so row 3 is the first of the newest.
  EXPECT_EQ(helper->commentForIndexRow(3), mine);
  driver->settle();
  const QRectF row = table->rectForRowAtIndexPath({Page::SectionComments, 3});
  // Both edges are checked, so the row has to be visible as a whole.
  EXPECT_GE(row.top(), table->contentOffset().y());
  EXPECT_LE(row.bottom(), table->contentOffset().y() + table->bounds().height());
  // The other section shows it once.
  ASSERT_EQ(other->comments().size(), 1);
  // Comparing shared pointers compares the objects: both sections hold the very same comment, not
  // two copies with equal text.
  EXPECT_EQ(other->comments().first(), mine);
}

// The user leaves the page before the service answers the comment: the answer still ends
// "正在提交评论" with its success text, counts the points, and the section still open
// below takes the comment.
TEST_F(CommentWritingTest, ACommentAnsweredAfterItsPageWentStillEndsTheNoticeAndCounts) {
  signIn(kMe, 0, 1);
  Page* below = openBook(kTwo, 3);
  ZQCommentHelper* shown = below->commentHelper();
  ASSERT_TRUE(spinUntil([&] { return shown->comments().size() == 3; }));
  ASSERT_TRUE(settled(shown));
  auto detail = std::make_shared<ZQBookDetail>();
  detail->bId = kTwo;
  detail->name = QStringLiteral("雾城旧事");
  detail->commentCount = 3;
  auto* host = new CommentBookHost(detail);
  nav->pushViewController(host, false);
  driver->settle();
  Page* page = host->page;
  page->refreshBookDetailAndOtherInfoData(detail);
  // A QPointer turns null when its object is destroyed, which lets the test prove that the section
  // is really gone before the answer is released.
  QPointer<ZQCommentHelper> helper = page->commentHelper();
  ASSERT_TRUE(spinUntil([&] { return helper->comments().size() == 3; }));
  ASSERT_TRUE(settled(helper));
  // Taken before sending, so the five points can be measured as a difference.
  const qint64 points = ZQUserManager::shareUserManager().activeUser()->newPoint;

  tapWriteRow(page);
  const int sent = arrived(kAdd);
  // Holds the answer back until release(). It must be in place before the comment is sent,
  // otherwise the answer could come while the page is still open.
  holdNext(kAdd);
  send(helper, QStringLiteral("好书"));
  // The request must have reached the service before the page is left, so that only the answer is
  // outstanding.
  ASSERT_TRUE(spinUntil([&] { return arrived(kAdd) > sent; }));
  EXPECT_EQ(ui::ProgressHud::text(), QStringLiteral("正在提交评论"));
  nav->popViewController(false);
  driver->settle();
  drainMainQueue();
  ASSERT_FALSE(helper) << "the page and its section are gone";
  release(kAdd);
  // The sender no longer exists, so the section of the page below is what shows that the answer
  // was handled: it goes from 3 comments to 4.
  ASSERT_TRUE(spinUntil([&] { return shown->comments().size() == 4; }));
  EXPECT_EQ(hud.last(), QStringLiteral("评论成功\n积分+5"));
  EXPECT_NE(ui::ProgressHud::text(), QStringLiteral("正在提交评论"));
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUser()->newPoint, points + 5);
  EXPECT_EQ(shown->comments().first()->cContent, QStringLiteral("好书"));
  EXPECT_EQ(shown->totalCommentCount(), 4);
}

TEST_F(CommentWritingTest, TheFirstCommentWithoutPointsOrHistoryRemovesTheEmptyFooter) {
  signIn(kMe, 0, 0);
  Page* page = openBook(kNone, 0);
  ZQCommentHelper* helper = page->commentHelper();
  ui::TableView* table = page->commentTableView();
  // The empty footer has to be there first; otherwise its absence at the end would prove nothing.
  ASSERT_TRUE(spinUntil([&] { return qobject_cast<ZQCommentTableFooter*>(table->tableFooterView()) != nullptr; }));
  ASSERT_TRUE(settled(helper));
  // With addPoint 0 the success text stays a single line, without the part about points.
  answerNext(kAdd, QStringLiteral(R"({"status":0,"msg":"成功","commentId":9102,"addPoint":0})"));
  tapWriteRow(page);
  send(helper, QStringLiteral("沙发"));
  ASSERT_TRUE(spinUntil([&] { return helper->comments().size() == 1; }));
  EXPECT_EQ(hud.last(), QStringLiteral("评论成功"));
  EXPECT_TRUE(hasParams(lastParams(kAdd), {{"checkType", "1"}, {"commentStar", "5"}}));
  // Fee type 0 at sign-in leaves the new comment without the member mark.
  EXPECT_EQ(helper->comments().first()->isMember, 0);
  EXPECT_FALSE(qobject_cast<ZQCommentTableFooter*>(table->tableFooterView()));
  // The first comment is also the last there is, so the loading footer comes back saying that
  // nothing more follows.
  EXPECT_EQ(more(helper)->state(), ZQRefreshFooter::State::NoMoreData);
  EXPECT_EQ(helper->totalCommentCount(), 1);
}

// Three ways a comment is not posted, on one page: emoji are stopped before any request and the
// panel stays open, a refusal closes the panel, and without a login no panel opens.
TEST_F(CommentWritingTest, EmojiAlertOnceARefusalInTheHudAndNoPanelWithoutALogin) {
  signIn(kMe);
  Page* page = openBook(kTwo, 3);
  ZQCommentHelper* helper = page->commentHelper();
  ASSERT_TRUE(settled(helper));
  const int sent = arrived(kAdd);
  tapWriteRow(page);
  send(helper, QStringLiteral("好听😀"));
  // send() has already pressed Return once. This second press, with the alert showing, must not
  // stack another alert on the first.
  driver->pressReturn();
  driver->settle();
  EXPECT_EQ(driver->findAll<ZQAlertView>(window.get()).size(), 1);
  EXPECT_TRUE(driver->findByText(QStringLiteral("目前暂不支持表情字符，请重新输入")));
  ASSERT_TRUE(helper->writeCommentView());
  // The text is left as typed, so the user can remove the emoji instead of starting again.
  EXPECT_EQ(helper->writeCommentView()->commentTextView()->text(), QStringLiteral("好听😀"));
  EXPECT_TRUE(helper->emojiAlertTranView());
  ASSERT_TRUE(driver->tapText(QStringLiteral("知道了")));
  driver->advance(1000);
  driver->settle();
  EXPECT_FALSE(helper->emojiAlertTranView());
  EXPECT_TRUE(driver->findAll<ZQAlertView>(window.get()).isEmpty());
  drainMainQueue();
  EXPECT_EQ(arrived(kAdd), sent);

  // A refusal: the HUD says the service's message, the lists stay and the panel is gone.
  ASSERT_TRUE(helper->writeCommentView()->commentTextView()->becomeFirstResponder());
  ASSERT_TRUE(driver->clear());
  failNext(kAdd, QStringLiteral("code=9"));
  send(helper, QStringLiteral("好听"));
  ASSERT_TRUE(spinUntil([&] { return hud.last() == QStringLiteral("操作失败"); }));
  EXPECT_EQ(ui::ProgressHud::kind(), ui::ProgressHud::Kind::Error);
  EXPECT_EQ(helper->comments().size(), 3);
  EXPECT_EQ(helper->totalCommentCount(), 3);
  EXPECT_FALSE(helper->writeCommentView());

  // Nobody logged in: the login screen and no panel.
  signOut();
  tapWriteRow(page);
  EXPECT_EQ(login->presented, 1);
  EXPECT_FALSE(helper->writeCommentView());
  EXPECT_EQ(panelsOnScreen(), 0);
}

// Sent while the service is stopped: the HUD tells why, and the text with its score waits
// in the next panel, from which it goes once when the service is back.
TEST_F(CommentWritingTest, ACommentThatFailsInAnOutageWaitsInTheNextPanelAndGoesOnce) {
  // The request layer's fall-back addresses on the service's port, as ./run gives them.
  QStringList fallbacks;
  // Four loopback addresses, all on the port of the test service, so stopping that one service
  // takes every fall-back down with it.
  for (int i = 1; i <= 4; ++i) fallbacks << QStringLiteral("http://127.0.0.%1:%2").arg(i).arg(service->port());
  Config::set(QStringLiteral("api.builtinAddresses"), fallbacks.join(','));
  signIn(kMe);
  Page* page = openBook(kTwo, 3);
  ZQCommentHelper* helper = page->commentHelper();
  ASSERT_TRUE(spinUntil([&] { return helper->comments().size() == 3; }));
  ASSERT_TRUE(settled(helper));
  const QString text = QStringLiteral("停服时写的评论");
  // A failed ASSERT leaves the test early. The guard then starts the service again if it is still
  // stopped.
  const auto restart = qScopeGuard([&] {
    if (!service->isRunning()) service->start();
  });
  // Stopped only after the page has loaded and settled, so the comment is what meets the outage,
  // not the page's own requests.
  service->stop();
  tapWriteRow(page);
  send(helper, text, 3);
  ASSERT_TRUE(spinUntil([&] { return ui::ProgressHud::kind() == ui::ProgressHud::Kind::Error; }));
  // The wording of the failure is left open; it only has to say something.
  EXPECT_FALSE(hud.last().isEmpty());
  EXPECT_FALSE(helper->writeCommentView());
  EXPECT_EQ(helper->comments().size(), 3);
  EXPECT_EQ(helper->totalCommentCount(), 3);

  ASSERT_TRUE(service->start());
  tapWriteRow(page);
  ZQWriteCommentView* panel = helper->writeCommentView();
  ASSERT_TRUE(panel);
  // Text and score come back together, and the panel must treat them as typed input: the
  // placeholder is hidden and isEmpty() is false.
  EXPECT_EQ(panel->commentTextView()->text(), text);
  EXPECT_EQ(panel->starCount(), 3);
  EXPECT_TRUE(panel->placeHolderL()->isHidden());
  EXPECT_FALSE(panel->isEmpty());
  // Nothing is typed here. Return alone must send the restored text.
  driver->pressReturn();
  driver->settle();
  ASSERT_TRUE(spinUntil([&] { return helper->comments().size() == 4; })) << hud.join('|').toStdString();
  // The attempt made during the outage never reached the service, so the one request counted is
  // the second attempt; a comment also resent from elsewhere would make it two.
  EXPECT_EQ(arrived(kAdd), 1);
  EXPECT_TRUE(hasParams(lastParams(kAdd), {{"commentContent", text}, {"commentStar", "3"}}));
  EXPECT_EQ(helper->comments().first()->cContent, text);
  // Sent: the next panel starts empty.
  tapWriteRow(page);
  ASSERT_TRUE(helper->writeCommentView());
  EXPECT_TRUE(helper->writeCommentView()->commentTextView()->text().isEmpty());
  EXPECT_FALSE(helper->writeCommentView()->placeHolderL()->isHidden());
}

TEST_F(CommentWritingTest, TheHistoryMarkReadsTheFiftyNewestRowsOfStateZero) {
  // The row exists, but its state is 1, so the entity does not count as listened to.
  listened(700, 1);  // synced rows do not count
  EXPECT_FALSE(ZQCommentHelper::isEntityIdInHistoryRecord(700));
  listened(701, 0, 100);
  EXPECT_TRUE(ZQCommentHelper::isEntityIdInHistoryRecord(701));
  // Pushed out by 50 newer rows.
  for (int i = 0; i < 50; ++i) listened(800 + i, 0, i);
  // The fifty rows just added are 0 to 49 seconds old, and the one of 701 is 100 seconds old,
  // which makes it the fifty-first and puts it outside the limit.
  EXPECT_FALSE(ZQCommentHelper::isEntityIdInHistoryRecord(701));
  // The other side of the limit: 849 is 49 seconds old, the oldest of the fifty, and still counts.
  EXPECT_TRUE(ZQCommentHelper::isEntityIdInHistoryRecord(849));
}

}  // namespace
}  // namespace zq::test::comment_actions_test
