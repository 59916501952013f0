// The comment notice row and the comments page of My messages: the row's texts for each
// item type and kind, its heights on the fixed metrics and its taps; the page's loads,
// paging, unread count, states and the screens a notice leads to, against the local
// service. PNGs of the rows at 320 and 375 points.
#include <QImage>
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "MessagesUiSupport.h"
#include "account/ZQUserManager.h"
#include "account/ui/login/ZQLoginViewController.h"
#include "data/ZQDBManager.h"
#include "models/ZQComment.h"
#include "models/ZQCommentNotice.h"
#include "models/ZQProgramme.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TextView.h"
#include "social/ZQMessageCenter.h"
#include "social/ui/comments/ZQCommentHelper.h"
#include "social/ui/comments/ZQCommentDialogueVC.h"
#include "social/ui/dynamics/ZQMsgCommentCell.h"
#include "social/ui/messages/ZQMsgCommentListVC.h"
#include "social/ui/messages/ZQMsgMyMessageVC.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/comments/ZQReplyCommentVC.h"
#include "widgets/ui/controls/ZQBadge.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq::test::message_comments_test {
namespace {

// What the lower part of a row shows: the item's box, a quoted line in place of the box, or a
// button over the box saying that something is gone.
enum class Area { Box, Quote, Placeholder };

// The service paths whose requests are counted and inspected, for fetching the notices and for
// sending a reply.
const QString kComments = QStringLiteral("/zzharu/notify/getCommentNotify.action");
const QString kAddComment = QStringLiteral("/zzharu/interactclient/AddComment.action");
constexpr qint64 kMe = 2001;

// Builds a notice from user 3003, where kind 0 is a comment on the user's item and 1 a reply to
// the user's comment. Without `named` the item counts as deleted, without `quoted` the replied
// comment does. The author field stays empty, and both item ids are 101, so a test that must tell
// them apart sets its own.
std::shared_ptr<ZQCommentNotice> notice(qint64 type, qint64 kind, bool named = true, bool quoted = true) {
  auto n = std::make_shared<ZQCommentNotice>();
  n->msgId = 1;
  n->commentId = 77;
  n->userId = 3003;
  n->userNickName = QStringLiteral("南风");
  // Spaces at both ends and a line break in the middle, so that the row's clean-up of the text has
  // something to do.
  n->content = QStringLiteral("  好听\n极了  ");
  n->cEntityType = type;
  n->cEntityId = 101;
  n->entityId = 101;
  n->commentType = kind;
  if (named) n->entityName = QStringLiteral("青石街旧事");
  if (quoted) n->pContent = QStringLiteral("原来的评论");
  n->createTime = 1.7e12;
  return n;
}

// Opens the comments page inside its My messages container and reads the badge from there. The
// container is set by openComments(), so commentBadge() may be called after that and not before.
class MessageCommentsTest : public MessagesUiTest {
 protected:
  void SetUp() override {
    MessagesUiTest::SetUp();
    // The comments allowance just used: selecting the page fetches nothing by itself.
    UserDefaults::standard().setDouble(Clock::current()->nowSeconds(), QStringLiteral("mine_Msg"));
    UserDefaults::standard().setDouble(Clock::current()->nowSeconds(), QStringLiteral("mine_chat"));
  }
  static ZQDBManager& db() { return ZQDBManager::shareDBManager(); }
  // Index 2 is the comments page; commentBadge() reads the badge at the same index. The page
  // belongs to the container, and a second call replaces the container the fixture remembers.
  ZQMsgCommentListVC* openComments() {
    auto* screen = new ZQMsgMyMessageVC(2);
    showPushed(screen);
    settleAll();
    container = screen;
    return screen->commentListVC();
  }
  qint64 commentBadge() const {
    // value() gives null for an index without a badge. A missing badge and a hidden one both count
    // as 0, whatever number the hidden one still holds.
    ZQBadge* shown = container->segementView()->badgeViews().value(2);
    return !shown || shown->isHidden() ? 0 : shown->badgeNum();
  }
  static bool noMoreData(ui::ScrollView* table) {
    // A table without a footer answers false, so a true result also proves that the footer exists.
    ZQRefreshFooter* more = footer(table);
    return more && more->state() == ZQRefreshFooter::State::NoMoreData;
  }
  ZQMsgMyMessageVC* container = nullptr;
};

// ---- the row ----

TEST_F(MessageCommentsTest, TheRowsTextsByItemTypeAndKind) {
  auto* user = ZQUserManager::shareUserManager().activeUser().get();
  // The quote under a comment on a dynamic begins with the logged-in user's name, so that name is
  // fixed here.
  user->nickname = QStringLiteral("小鲸鱼");
  // A missing item name wins over everything else: {5, 1, false, true} has a quote and still shows
  // the placeholder about the item. With the name present, a reply without its quote gets the
  // other placeholder text. Comments of type 6 quote the item's name, while replies quote the
  // user's own comment after "我：". Type 9 is unknown and falls back to a plain box.
  const struct {
    qint64 type, kind;
    bool named, quoted;
    const char* action;
    Area area;
    const char* text;  // the box's author line, the quote or the placeholder
  } cases[] = {
      {4, 0, true, true, " 评论了我的书籍", Area::Box, "主播：白露"},
      {2, 0, true, true, " 评论了我的节目", Area::Box, "上传：白露"},
      {1, 0, true, true, " 评论了我的节目", Area::Box, "上传：白露"},
      {7, 0, true, true, " 评论了我的听单", Area::Box, ""},
      {5, 0, true, true, " 评论了我的动态", Area::Quote, "  小鲸鱼 评论了书籍"},
      {6, 0, true, true, " 评论了我的听友会帖子", Area::Quote, "  青石街旧事"},
      {4, 0, false, true, " 评论了我的书籍", Area::Placeholder, "  该资源不存在或已被删除"},
      {4, 1, true, true, " 回复了我的书籍评论", Area::Quote, "  我：原来的评论"},
      {2, 1, true, false, " 回复了我的节目评论", Area::Placeholder, "  该内容不存在或已被删除"},
      {5, 1, false, true, " 回复了我的动态评论", Area::Placeholder, "  该资源不存在或已被删除"},
      {6, 1, true, true, " 在听友会回复了我的评论", Area::Quote, "  我：原来的评论"},
      {7, 1, true, true, " 回复了我的听单评论", Area::Quote, "  我：原来的评论"},
      {9, 0, true, true, "", Area::Box, ""},
  };
  // One cell takes all the cases in turn, as a reused table row would. Each setComment() therefore
  // has to undo what the case before it showed or hid.
  ZQMsgCommentCell cell;
  cell.setFrame(QRectF(0, 0, 375, 190));
  for (const auto& c : cases) {
    auto n = notice(c.type, c.kind, c.named, c.quoted);
    n->entityAnthor = QStringLiteral("白露");
    // The quote names the kind of thing the dynamic is about, taken from this JSON: source type 4,
    // the type the table uses for books, gives "评论了书籍".
    if (c.type == 5) n->extInfo = QStringLiteral(R"({"contentType":11,"srcEntityType":4})");
    cell.setComment(n);
    const QString where = QStringLiteral("%1/%2/%3/%4").arg(c.type).arg(c.kind).arg(c.named).arg(c.quoted);
    EXPECT_TRUE(cell.timeLabel()->text().endsWith(QString::fromUtf8(c.action))) << where.toStdString();
    // "  好听\\n极了  " comes out as "好听极了": the blanks at the ends and the line break inside are all
    // removed.
    EXPECT_EQ(cell.contentLabel()->text(), QStringLiteral("好听极了")) << where.toStdString();
    switch (c.area) {
      case Area::Box:
        EXPECT_FALSE(cell.entityView()->isHidden()) << where.toStdString();
        EXPECT_TRUE(cell.placeholderButton()->isHidden()) << where.toStdString();
        EXPECT_TRUE(cell.pCommentLabel()->isHidden()) << where.toStdString();
        EXPECT_EQ(cell.entityName()->text(), QStringLiteral("青石街旧事")) << where.toStdString();
        // For type 7 the table gives no author line to compare, so the check is left out there.
        if (c.type != 7) {
          EXPECT_EQ(cell.entityAnnouncer()->text(), QString::fromUtf8(c.text)) << where.toStdString();
        }
        break;
      case Area::Quote:
        EXPECT_TRUE(cell.entityView()->isHidden()) << where.toStdString();
        EXPECT_FALSE(cell.pCommentLabel()->isHidden()) << where.toStdString();
        EXPECT_EQ(cell.pCommentLabel()->text(), QString::fromUtf8(c.text)) << where.toStdString();
        break;
      case Area::Placeholder:
        // The placeholder lies in the item's box, so the box has to stay visible for the text to
        // be seen.
        EXPECT_FALSE(cell.entityView()->isHidden()) << where.toStdString();
        EXPECT_FALSE(cell.placeholderButton()->isHidden()) << where.toStdString();
        EXPECT_EQ(cell.placeholderButton()->currentTitle(), QString::fromUtf8(c.text)) << where.toStdString();
        break;
    }
  }
  // Empty authors read "佚名"; the badge follows the read state (only 1 hides it).
  auto book = notice(4, 0);
  cell.setComment(book);
  EXPECT_EQ(cell.entityAnnouncer()->text(), QStringLiteral("主播：佚名"));
  // The same notice object is changed and given to the cell again, so setComment() must read the
  // state anew even when the pointer has not changed.
  for (const auto& [state, hidden] : {std::pair{qint64(1), true}, {qint64(0), false}, {qint64(2), false}}) {
    book->readState = state;
    cell.setComment(book);
    EXPECT_EQ(cell.badge()->isHidden(), hidden) << state;
  }
}

TEST_F(MessageCommentsTest, RowHeightsOnTheFixedMetrics) {
  // With the fixed metrics the expected heights do not depend on the fonts of the machine.
  useFixedMetrics();
  auto book = notice(4, 0);
  book->content = QStringLiteral("一行");
  // A one-line text takes 40 points here: 190 against 150 without any text. The dynamic's row
  // works the same way, 175 against 135.
  EXPECT_EQ(ZQMsgCommentCell::heightForNotice(*book), 190);
  auto dynamic = notice(5, 0);
  dynamic->content = QStringLiteral("一行");
  EXPECT_EQ(ZQMsgCommentCell::heightForNotice(*dynamic), 175);
  book->content = QStringLiteral(" \n ");
  // Spaces and a line break count as no text, so the row is as low as one with empty content.
  EXPECT_EQ(ZQMsgCommentCell::heightForNotice(*book), 150);
  dynamic->content.clear();
  EXPECT_EQ(ZQMsgCommentCell::heightForNotice(*dynamic), 135);
  // A long text grows past 40: three lines of 15 at (375 − 24).
  book->content = QString(60, QChar(u'字'));
  // Sixty characters need 54 points instead of 40, so the row is 204 high, 14 more than with one
  // line.
  EXPECT_EQ(ZQMsgCommentCell::heightForNotice(*book), 150 + 54);
}

// Implements the reply and leaves the other calls to the base class, as a screen with no use for
// them would. Pressing those buttons must then do nothing.
class PartialDelegate : public ZQMsgCommentCellDelegate {
 public:
  int replies = 0;
  void didTouchReplyButtonOfCell(ZQMsgCommentCell*) override { ++replies; }
};
// Counts the remaining calls too, so a press can be matched with the one it should reach.
class FullDelegate : public PartialDelegate {
 public:
  int covers = 0, boxes = 0, deletes = 0;
  void didClickEntityCoverInCell(ZQMsgCommentCell*) override { ++covers; }
  void didClickWholeEntityViewInCell(ZQMsgCommentCell*) override { ++boxes; }
  void didClickDeleteButtonWithCell(ZQMsgCommentCell*) override { ++deletes; }
};

TEST_F(MessageCommentsTest, TapsReachTheDelegateAndTheHeadBlockByMode) {
  ZQMsgCommentCell cell;
  cell.setComment(notice(4, 0));
  // Fires the button's action directly. The cell stands in no window here, so there is nothing a
  // real touch could hit.
  auto press = [](ui::Button* button) { button->sendActionsForControlEvents(ui::TouchUpInside); };
  // No delegate: nothing happens.
  press(cell.replyButton());
  QObject owner;
  PartialDelegate partial;
  cell.setDelegate(&partial, &owner);
  press(cell.replyButton());
  press(cell.deleteButton());
  press(cell.placeholderButton());
  // One reply is counted although the button was pressed twice: the press made before there was a
  // delegate is not kept for later.
  EXPECT_EQ(partial.replies, 1);
  FullDelegate full;
  cell.setDelegate(&full, &owner);
  press(cell.placeholderButton());
  press(cell.deleteButton());
  // The placeholder reports the same tap as the item's box, so the delegate decides what to do
  // about the missing item.
  EXPECT_EQ(full.boxes, 1);
  EXPECT_EQ(full.deletes, 1);

  int heads = 0;
  std::shared_ptr<ZQCommentNotice> given;
  cell.setNoticeHeadTouchBlock([&](const std::shared_ptr<ZQCommentNotice>& n) {
    ++heads;
    given = n;
  });
  cell.setNoticeHeadTouchBlock(nullptr);  // keeps the stored one
  cell.headTouch();
  EXPECT_EQ(heads, 1);
  // The block receives the very notice the cell holds, not a copy, so a change made through it,
  // such as marking it read, shows in the row.
  EXPECT_EQ(given, cell.comment());
  // In the personal centre's style a head tap does nothing.
  cell.setCellType(ZQMsgCommentCell::DynamicPersonalCentre);
  cell.headTouch();
  EXPECT_EQ(heads, 1);
}

// ---- the page ----

TEST_F(MessageCommentsTest, StoredNoticesShowAtOnceAndTheNewestPageCountsItsUnread) {
  ZQList<ZQCommentNotice> stored;
  for (int i = 0; i < 3; ++i) {
    auto n = notice(4, 0);
    // Ids and times both fall with the index, so the stored rows are ordered newest first by
    // either.
    n->msgId = 100 - i;
    n->createTime = 1.7e12 - i;
    stored.append(n);
  }
  db().batchUpdateCommentsMsgs(stored);
  const int asked = arrived(kComments);
  auto* page = openComments();
  // No request was made, so the three rows can come from the database alone.
  EXPECT_EQ(arrived(kComments), asked);
  EXPECT_EQ(page->commentNotiList().size(), 3);
  EXPECT_FALSE(page->commentTable()->isHidden());
  // Three rows are fewer than a page of ten, so the footer offers no older ones.
  EXPECT_TRUE(noMoreData(page->commentTable()));

  // The newest page replaces them; 7 of its 10 are unread.
  page->getRecentCommentsFromServer();
  settleAll();
  // The newest page is asked for with reference id 0 and "H"; older pages use the last shown id
  // and "T".
  EXPECT_TRUE(hasParams(lastParams(kComments), {{"referId", 0}, {"size", 10}, {"opType", "H"}}));
  ASSERT_EQ(page->commentNotiList().size(), 10);
  EXPECT_EQ(page->commmentCount(), 7);
  // The page's own count and the badge on its tab are separate values and have to agree after each
  // change.
  EXPECT_EQ(commentBadge(), 7);

  // Opening a notice counts down whether or not it was unread, and marks it read.
  page->commentNotiList()[9]->readState = 1;
  // This notice was marked read in the line above, and the count still drops from 7 to 6.
  page->openNotice(page->commentNotiList()[9]);
  settleAll();
  EXPECT_EQ(page->commmentCount(), 6);
  EXPECT_EQ(commentBadge(), 6);
  auto* dialogue = qobject_cast<ZQCommentDialogueVC*>(nav->topViewController());
  ASSERT_TRUE(dialogue);
  // A reply opens the conversation of its item with the reply's id.
  EXPECT_EQ(dialogue->replyId(), page->commentNotiList()[9]->commentId);
  EXPECT_EQ(dialogue->entityId(), page->commentNotiList()[9]->entityId);
  // Goes back to the list, so that the next dialogue found on top is the one the second notice
  // opened.
  nav->popViewController(false);
  settleAll();
  // A comment opens with its own comment record.
  page->openNotice(page->commentNotiList()[0]);
  settleAll();
  dialogue = qobject_cast<ZQCommentDialogueVC*>(nav->topViewController());
  ASSERT_TRUE(dialogue && dialogue->comment());
  EXPECT_EQ(dialogue->comment()->cId, page->commentNotiList()[0]->commentId);
  // The read mark is also written to the database. The first stored notice is the one just opened,
  // so it will still be read after the page is opened again.
  EXPECT_EQ(db().queryCommentMsgListWithId(0, 10).front()->readState, 1);
}

TEST_F(MessageCommentsTest, OlderPagesAndTheFooter) {
  auto* page = openComments();
  // Nothing is stored in this test, so the page fetches its first ten by itself, in spite of the
  // allowance used up in SetUp().
  ASSERT_EQ(page->commentNotiList().size(), 10);
  // The last notice shown is the reference for the next page. After ten rows that is id 8014,
  // which the request has to carry.
  page->loadMoreCommentWithReferId(page->commentNotiList().back()->msgId);
  settleAll();
  EXPECT_TRUE(hasParams(lastParams(kComments), {{"referId", 8014}, {"opType", "T"}}));
  EXPECT_EQ(page->commentNotiList().size(), 20);
  // A full page of ten leaves the footer ready, since more may follow. The next page brings three,
  // 20 + 3 = 23, and such a short page ends the list.
  EXPECT_FALSE(noMoreData(page->commentTable()));
  page->loadMoreCommentWithReferId(page->commentNotiList().back()->msgId);
  settleAll();
  EXPECT_EQ(page->commentNotiList().size(), 23);
  EXPECT_TRUE(noMoreData(page->commentTable()));
}

TEST_F(MessageCommentsTest, StatesNobodyNoNoticesAndFailures) {
  // Nobody logged in: the login view and no request; a login then fetches the newest page.
  becomeUser(-10000);
  // Counted after the user is gone, so that any request made on opening the page would show.
  const int asked = arrived(kComments);
  auto* page = openComments();
  EXPECT_FALSE(page->noLoginView()->isHidden());
  EXPECT_EQ(arrived(kComments), asked);
  becomeUser(kMe);
  // The user is set before the login is announced, because the page reacts to the notification by
  // fetching at once.
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQNotifyLoginSuccess));
  settleAll();
  EXPECT_EQ(page->commentNotiList().size(), 10);
  EXPECT_FALSE(page->commentTable()->isHidden());
  // An empty newest page while rows are shown changes nothing.
  answerNext(kComments, R"({"status":0,"list":[]})");
  page->getRecentCommentsFromServer();
  settleAll();
  // The ten rows stay. The empty answer must not replace them with the "no comments" view.
  EXPECT_EQ(page->commentNotiList().size(), 10);
  // A failure with rows shown: only a tip.
  failNext(kComments, QStringLiteral("code=6"));
  page->getRecentCommentsFromServer();
  settleAll();
  EXPECT_FALSE(page->commentTable()->isHidden());
  EXPECT_TRUE(driver->findByText(QStringLiteral("操作失败")));
}

TEST_F(MessageCommentsTest, AFirstEmptyPageAndAFirstFailure) {
  // Prepared before the page opens, because with nothing stored the page sends its first request
  // by itself.
  answerNext(kComments, R"({"status":0,"list":[]})");
  auto* page = openComments();
  EXPECT_FALSE(page->noDataView()->isHidden());
  EXPECT_EQ(page->noDataView()->errorMessageLabel()->text(), QStringLiteral("暂无评论或回复"));
  failNext(kComments, QStringLiteral("code=6"));
  page->getRecentCommentsFromServer();
  settleAll();
  // The list is still empty, so the failure takes the whole page. With rows shown the same failure
  // gives just a tip, as in the test before.
  EXPECT_FALSE(page->noNetworkView()->isHidden());
  EXPECT_EQ(page->noNetworkView()->errorMessageLabel()->text(), QStringLiteral("操作失败"));
  EXPECT_EQ(page->noNetworkView()->errorDetailLabel()->text(), QStringLiteral("网络请求失败，请检查您的网络设置是否正确"));
  // Its button retries.
  page->noNetworkView()->reloadButton()->sendActionsForControlEvents(ui::TouchUpInside);
  settleAll();
  // failNext() spoils a single request, so the retry gets the normal answer and the rows appear.
  EXPECT_FALSE(page->commentTable()->isHidden());
}

TEST_F(MessageCommentsTest, NoticesWhoseThingsAreGone) {
  auto* page = openComments();
  // Item gone: "对象不存在", nothing opens and the notice stays unread.
  auto gone = notice(4, 0, false);
  // commentNotiList() hands out the page's own list, so the notice becomes one of its rows without
  // the service or the database.
  page->commentNotiList().prepend(gone);
  // The number of open screens beforehand; an unchanged number afterwards shows that nothing was
  // pushed.
  const int depth = int(nav->viewControllers().size());
  page->openNotice(gone);
  settleAll();
  EXPECT_TRUE(driver->findByText(QStringLiteral("对象不存在")));
  EXPECT_EQ(int(nav->viewControllers().size()), depth);
  EXPECT_EQ(gone->readState, 0);
  // Replied comment gone: the conversation opens, the tip comes 2 s later.
  auto orphan = notice(4, 1, true, false);
  page->openNotice(orphan);
  settleAll();
  EXPECT_TRUE(qobject_cast<ZQCommentDialogueVC*>(nav->topViewController()));
  // Checked before the clock moves, so the tip is proved to be late and not just present at the
  // end.
  EXPECT_FALSE(driver->findByText(QStringLiteral("评论不存在或已被删除")));
  driver->advance(2000);
  driver->settle();
  EXPECT_TRUE(driver->findByText(QStringLiteral("评论不存在或已被删除")));
}

TEST_F(MessageCommentsTest, TheReplyButtonGivesTheCommentedThing) {
  // Replies push and close screens on the same stack. The QPointer lets each round check that the
  // comments page itself has not been destroyed.
  QPointer<ZQMsgCommentListVC> page = openComments();
  // Back to the comments page (a sent reply closes by itself).
  auto back = [&] {
    // The pop depends on what is on top. After a sent reply the comments page is already back, and
    // a pop without the check would close that page instead.
    if (qobject_cast<ZQReplyCommentVC*>(nav->topViewController())) nav->popViewController(false);
    settleAll();
  };
  // What the reply screen sends tells which item and target it was given.
  auto replyFor = [&](const std::shared_ptr<ZQCommentNotice>& n) {
    // A local cell is enough, because the page takes the notice from the cell it is given. The
    // cell lives until the reply screen has opened.
    ZQMsgCommentCell cell;
    cell.setComment(n);
    EXPECT_TRUE(page);
    page->didTouchReplyButtonOfCell(&cell);
    settleAll();
    auto* reply = qobject_cast<ZQReplyCommentVC*>(nav->topViewController());
    EXPECT_TRUE(reply);
    return reply;
  };
  // Fills in the text and calls the send action directly. The parameters of the resulting request
  // show which item the reply screen was given.
  auto send = [&](ZQReplyCommentVC* reply) {
    reply->textView()->setText(QStringLiteral("谢谢你的评论"));
    reply->didRightBarButtonItem();
    settleAll();
    return lastParams(kAddComment);
  };
  const struct {
    qint64 type;
    qint64 sentType;
  } cases[] = {{4, 4}, {2, 2}, {1, 2}, {5, 5}, {6, 6}, {7, 7}};
  // Type 1 is sent as 2, since both are programmes; the other types go out unchanged.
  for (const auto& c : cases) {
    auto n = notice(c.type, 0);
    // The two ids differ on purpose. With the same number in both, a reply sent to the wrong one
    // would pass unnoticed.
    n->cEntityId = 555;
    n->entityId = 101;  // the notice's other id, which is not where the reply goes
    auto* reply = replyFor(n);
    ASSERT_TRUE(reply);
    // The reply is aimed at the notice's comment 77 and its author, not at the item.
    EXPECT_EQ(reply->replyComment()->cId, 77);
    EXPECT_EQ(reply->replyComment()->cNickName, QStringLiteral("南风"));
    const QVariantMap sent = send(reply);
    EXPECT_EQ(sent.value("srcEntityId").toString(), "555") << c.type;
    EXPECT_EQ(sent.value("entityType").toString(), QString::number(c.sentType)) << c.type;
    back();
  }
  // Targets that are gone: 0 for a removed item, −1 for a removed replied comment.
  EXPECT_EQ(replyFor(notice(4, 0, false))->replyComment()->cId, 0);
  // This reply was opened but not sent, so here back() really has to pop it.
  back();
  // A different value from the removed item's 0, so the two cases can be told apart.
  EXPECT_EQ(replyFor(notice(4, 1, true, false))->replyComment()->cId, -1);
  back();
  // An unknown item type: neither an item nor a target.
  EXPECT_FALSE(replyFor(notice(9, 0))->replyComment());
}

TEST_F(MessageCommentsTest, TheAuthorsPersonalCentre) {
  auto* page = openComments();
  auto* cell = qobject_cast<ZQMsgCommentCell*>(driver->cellAt(page->commentTable(), {0, 0}));
  ASSERT_TRUE(cell);
  // A real tap on the avatar of a row in the page, so the cell, its delegate call and the push are
  // tested together.
  ASSERT_TRUE(driver->tap(cell->avatar()));
  settleAll();
  auto* centre = qobject_cast<ZQPersonalCenterVC*>(nav->topViewController());
  ASSERT_TRUE(centre);
}

TEST_F(MessageCommentsTest, HostileNotices) {
  ZQList<ZQCommentNotice> many;
  for (int i = 0; i < 1000; ++i) {
    // The remainders mix the cases: types 1 to 7, both kinds in turn, no item name in each third
    // notice and no quote in each fifth.
    auto n = notice(1 + i % 7, i % 2, i % 3 != 0, i % 5 != 0);
    // A thousand notices share fifty ids, so nothing may rely on an id being unique in the list.
    n->msgId = i % 50;  // repeated ids
    n->content = QString(i == 0 ? 10000 : 20, QChar(u'长'));
    n->entityName = i == 1 ? QString(1000, QChar(u'名')) : n->entityName;
    // Odd rows carry valid JSON that is an array and not an object, even rows carry no JSON at
    // all. Times are likewise either 0 or far out of the usual range.
    n->extInfo = i % 2 ? QStringLiteral("[1,2]") : QStringLiteral("not json");
    n->createTime = i % 2 ? 0 : 9e15;
    many.append(n);
  }
  auto* page = openComments();
  // Put straight into the page's list, so the service and the database cannot sort out the odd
  // ones first. The table has to be told to reload, as nothing else announces the change.
  page->commentNotiList() = many;
  page->commentTable()->reloadData();
  driver->settle();
  page->commentTable()->setContentOffset(QPointF(0, 5000), false);
  driver->settle();
  // No text is compared here. The rows have to be measured, laid out and drawn, at the top and
  // after scrolling, without breaking down.
  EXPECT_FALSE(driver->render().isNull());
}

using MessageCommentsPngTest = AtPhoneWidth<MessageCommentsTest>;

TEST_P(MessageCommentsPngTest, Rows) {
  // The width as a whole number, for the names of the pictures.
  const int width = int(GetParam());
  // Nothing stored and nothing served: the page finds its empty view by itself, and no
  // unread count stands over it.
  answerNext(kComments, QStringLiteral(R"({"status": 0, "msg": "成功", "list": []})"));
  auto* none = openComments();
  // The page sends its first request without being asked, so the test waits for the empty view
  // instead of calling for a fetch.
  ASSERT_TRUE(spinUntil([&] { return !none->noDataView()->isHidden(); }));
  settleAll();
  EXPECT_TRUE(none->commentNotiList().isEmpty());
  EXPECT_EQ(commentBadge(), 0);
  EXPECT_FALSE(save(QStringLiteral("messages-comments-empty-%1").arg(width)).isEmpty());

  // A second page on a fresh container. The prepared empty answer has been used and nothing was
  // stored, so this one gets the service's usual ten.
  auto* page = openComments();
  ASSERT_EQ(page->commentNotiList().size(), 10);
  for (int shot = 0; shot < 3; ++shot) {
    // The three pictures start at rows 0, 4 and 8, which covers the ten rows; the table decides
    // how far the last one can really scroll.
    page->commentTable()->scrollToRowAtIndexPath({0, shot * 4}, ui::TableViewScrollPosition::Top, false);
    driver->settle();
    // Each notice is dated by its day, weeks before the phone's clock.
    EXPECT_EQ(driver->findAllByText(QRegularExpression(QStringLiteral("刚刚")), page->commentTable()).size(), 0) << "shot " << shot;
    // The pattern is tied to the start of the text: the day first, then the action, as in
    // "2025-12-3 评论了".
    EXPECT_FALSE(driver->findAllByText(QRegularExpression(QStringLiteral("^2025-12-\\d+ (评论|回复)了")), page->commentTable()).isEmpty()) << "shot " << shot;
    EXPECT_FALSE(save(QStringLiteral("messages-comments-%1-%2").arg(shot).arg(width)).isEmpty());
  }
  // The login view is switched on directly, so the picture needs no logout.
  page->showViewWithViewType(ZQMsgCommentListVC::NoLoginShown);
  EXPECT_FALSE(save(QStringLiteral("messages-comments-nologin-%1").arg(width)).isEmpty());
}

// Runs the picture test once for each of the two phone widths, given in points.
INSTANTIATE_TEST_SUITE_P(Widths, MessageCommentsPngTest, ::testing::Values(320.0, 375.0));

}  // namespace
}  // namespace zq::test::message_comments_test
