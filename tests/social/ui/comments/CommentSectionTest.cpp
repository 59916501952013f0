// The comment section: its row plan as a table, the write row's number, and, against the
// local service with the book info page as host, hot comments once, paging by the last
// id until an empty page corrects the total, an entity without comments, a failing page,
// no network, a reply chain and a paged good-comment list; the notices of posted,
// deleted and tipped comments across open sections; hostile replies; and PNGs.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>

#include "CommentUiSupport.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "SocialUiSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "detail/ui/ZQBookInfoAndCommentVC.h"
#include "models/ZQBookDetail.h"
#include "models/ZQComment.h"
#include "models/ZQUser.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "reader/framework/ui/base/ZQMiddleTextCell.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "social/ZQCommentNotifications.h"
#include "social/ui/comments/ZQBookWriteCommentCell.h"
#include "social/ui/comments/ZQCommentHelper.h"
#include "social/ui/comments/ZQCommentListCell.h"
#include "social/ui/comments/ZQCommentTableFooter.h"
#include "social/ui/comments/ZQNewestCommentHead.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq::test::comment_section_test {
namespace {

using Kind = ZQCommentRowPlan::Kind;
using Page = ZQBookInfoAndCommentVC;
constexpr qint64 kFull = 8201;   // 5 hot, 45 newest in pages of 20
constexpr qint64 kTwo = 8202;    // 2 hot, 3 newest
constexpr qint64 kNone = 8203;   // no comments
constexpr qint64 kChain = 8301;  // a conversation of 3 under kFull
constexpr qint64 kHostile = 8204;  // 10,000 characters, markup, control characters, 64-bit limits

// ---- the plan ----

TEST(CommentRowPlan, RowsOfHotNewestMoreAndHead) {
  // A plan reads as type, hot count, newest count and the reply-chain flag. An expected row pairs
  // a kind with the index into that kind's own list; rows without a comment have index -1.
  struct Case {
    const char* name;
    ZQCommentRowPlan plan;
    int count;
    std::vector<std::pair<Kind, qsizetype>> rows;  // from row 0
  };
  // For type 0 the count is the hot rows, one "more" row when there are three hot, one head when
  // there are any, and the newest: 3 + 1 + 1 + 2 = 7, but 2 + 1 + 2 = 5. With no hot comments the
  // newest start at row 0. A type other than 0 and 1 still counts 3 + 4 = 7 rows, but its row 0 is
  // of no kind.
  const Case cases[] = {
      {"3 hot (of 5) and 2 newest", {0, 3, 2, false}, 7,
       {{Kind::Hot, 0}, {Kind::Hot, 1}, {Kind::Hot, 2}, {Kind::More, -1}, {Kind::Head, -1}, {Kind::Newest, 0},
        {Kind::Newest, 1}, {Kind::None, -1}}},
      {"2 hot and 2 newest", {0, 2, 2, false}, 5,
       {{Kind::Hot, 0}, {Kind::Hot, 1}, {Kind::Head, -1}, {Kind::Newest, 0}, {Kind::Newest, 1}, {Kind::None, -1}}},
      {"1 hot, no newest", {0, 1, 0, false}, 2, {{Kind::Hot, 0}, {Kind::Head, -1}, {Kind::None, -1}}},
      {"no hot", {0, 0, 2, false}, 2, {{Kind::Newest, 0}, {Kind::Newest, 1}, {Kind::None, -1}}},
      {"nothing", {0, 0, 0, false}, 0, {{Kind::None, -1}}},
      {"a reply chain", {0, 0, 3, true}, 3, {{Kind::Newest, 0}, {Kind::Newest, 1}, {Kind::Newest, 2}}},
      {"good comments", {1, 8, 0, false}, 8, {{Kind::Hot, 0}, {Kind::Hot, 7}}},
      {"another type", {2, 3, 4, false}, 7, {{Kind::None, -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.plan.rowCount(), c.count);
    // A row before the first is answered with None and not read from a list; the cases that end in
    // None check the same for the row just past the end.
    EXPECT_EQ(c.plan.rowAt(-1).kind, Kind::None);
    for (size_t r = 0; r < c.rows.size(); ++r) {
      SCOPED_TRACE(r);
      // The good-comments case lists only its first and last rows, so its second entry stands for
      // row 7. In the other cases the position in the list is the row.
      const int row = c.name == std::string("good comments") && r == 1 ? 7 : int(r);
      EXPECT_EQ(c.plan.rowAt(row).kind, c.rows[r].first);
      EXPECT_EQ(c.plan.rowAt(row).index, c.rows[r].second);
    }
  }
  // Heights of the rows without a comment, and where the newest start.
  const ZQCommentRowPlan five{0, 3, 2, false}, two{0, 2, 2, false}, none{0, 0, 2, false};
  EXPECT_EQ(five.heightWithoutComment(3), 40);
  EXPECT_EQ(five.heightWithoutComment(4), 52);
  EXPECT_EQ(two.heightWithoutComment(2), 52);
  // The newest start after the hot rows and the extra rows these bring: 3 + 1 + 1 = 5 with the
  // "more" row, 2 + 1 = 3 without it, and 0 when there are no hot comments to set apart.
  EXPECT_EQ(five.firstNewestRow(), 5);
  EXPECT_EQ(two.firstNewestRow(), 3);
  EXPECT_EQ(none.firstNewestRow(), 0);
}

TEST(CommentWriteRow, ShowsTheNextNumberAndNeverLessThanOne) {
  // The number is the total plus one, held at one or more, so 41 gives 42 and -3 gives 1. The last
  // case is the largest total to which one can be added without overflowing 64 bits.
  const struct {
    qint64 total;
    const char* text;
  } cases[] = {{41, "我来发表第42条评论"},
               {0, "我来发表第1条评论"},
               {-3, "我来发表第1条评论"},
               {std::numeric_limits<qint64>::max() - 1, "我来发表第9223372036854775807条评论"}};
  for (const auto& c : cases) EXPECT_EQ(ZQCommentHelper::writeCommentText(c.total), QString::fromUtf8(c.text));
}

// ---- hosts ----

using BookHost = CommentBookHost;
using ListHost = CommentListHost;
class CommentSectionTest : public CommentUiTest {};

TEST_F(CommentSectionTest, HotCommentsOnceThenNewestPagesByTheLastIdUntilAnEmptyPageCorrectsTheTotal) {
  // The book claims 50 comments while the service holds 45. The difference lets the test tell the
  // claimed total from the corrected one.
  Page* page = openBook(kFull, 50);
  ZQCommentHelper* helper = page->commentHelper();
  // The service has five hot comments but the section keeps three, which is also the number that
  // brings the "more" row. Both lists are awaited because they come from separate requests.
  ASSERT_TRUE(spinUntil([&] { return helper->comments().size() == 20 && helper->goodComments().size() == 3; }));
  ASSERT_TRUE(settled(helper));
  EXPECT_EQ(requests(QStringLiteral("SC"), kFull), 1);
  QJsonObject hot;
  // The hot request is found by its opType and not by its place, as the test does not depend on
  // which of the two first requests arrives first.
  for (const QJsonValue& r : received(kList)) {
    const QJsonObject q = r.toObject().value(QLatin1String("query")).toObject();
    if (q.value(QLatin1String("opType")).toString() == QLatin1String("SC")) hot = q;
  }
  EXPECT_EQ(hot.value("pageNum").toString(), QStringLiteral("1"));
  EXPECT_EQ(hot.value("pageSize").toString(), QStringLiteral("20"));
  EXPECT_EQ(hot.value("entityType").toString(), QStringLiteral("4"));

  // 3 hot, the "more" row, the head, then the newest.
  const int section = Page::SectionComments;
  ui::TableView* table = page->commentTableView();
  // 3 hot + 1 "more" + 1 head + 20 newest = 25 rows. Rows 3 and 4 therefore have no comment, and
  // row 5 is the first of the newest.
  EXPECT_EQ(table->numberOfRowsInSection(section), 25);
  EXPECT_EQ(helper->commentForIndexRow(0)->cId, 820101);
  EXPECT_EQ(helper->commentForIndexRow(3), nullptr);
  EXPECT_EQ(helper->commentForIndexRow(4), nullptr);
  EXPECT_EQ(helper->commentForIndexRow(5)->cId, 820245);
  EXPECT_EQ(page->heightForRowAtIndexPath(table, {section, 3}), 40);
  EXPECT_EQ(page->heightForRowAtIndexPath(table, {section, 4}), 52);
  EXPECT_EQ(page->heightForRowAtIndexPath(table, {section, 5}),
            ZQCommentListCell::heightWithCommentData(helper->comments().first()));
  EXPECT_EQ(helper->writeBarText(), QStringLiteral("我来发表第51条评论"));
  EXPECT_EQ(more(helper)->state(), ZQRefreshFooter::State::Idle);
  // The first newest comment scrolled to the top (under the section's write row).
  helper->scrollToNewComment();
  driver->settle();
  // How far row 5 lies below the top of the visible area. It may be up to the write row's height,
  // since that row stays at the top as the section's header and would cover a comment scrolled to
  // exactly 0.
  const double below = table->rectForRowAtIndexPath({section, 5}).top() - table->contentOffset().y();
  EXPECT_GE(below, 0);
  EXPECT_LE(below, ZQBookWriteCommentCell::referenceHeight());

  // Pulling up asks "T" after the last comment, three times; the short third page leaves
  // the footer loadable, the empty fourth ends it and corrects the total.
  const qint64 referIds[] = {820226, 820206, 820201};
  const qsizetype sizes[] = {40, 45, 45};
  // Each request names the last id loaded so far. The first 20 run from 820245 down to 820226, the
  // next 20 end at 820206 and the last five at 820201. The request after 820201 brings nothing, so
  // the size stays at 45 and the footer ends.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    pullUp(table);
    ASSERT_TRUE(spinUntil([&] { return requests(QStringLiteral("T"), kFull) == i + 1; }));
    ASSERT_TRUE(settled(helper));
    EXPECT_EQ(lastQuery(received(kList)).value("referId").toString(), QString::number(referIds[i]));
    EXPECT_EQ(helper->comments().size(), sizes[i]);
    EXPECT_EQ(more(helper)->state(), i < 2 ? ZQRefreshFooter::State::Idle : ZQRefreshFooter::State::NoMoreData);
  }
  // The total falls from the claimed 50 to the 45 loaded, and everything that shows or stores it
  // has to follow: the write bar (45 + 1 = 46), the stored book and the header already on screen.
  EXPECT_EQ(helper->totalCommentCount(), 45);
  EXPECT_EQ(helper->writeBarText(), QStringLiteral("我来发表第46条评论"));
  EXPECT_EQ(ZQDBManager::shareDBManager().getOneBookInfoFromDatabaseByBookId(kFull)->commentCount, 45);
  auto* write = qobject_cast<ZQBookWriteCommentCell*>(table->headerViewForSection(section));
  ASSERT_TRUE(write);
  EXPECT_EQ(write->commentCountLabel()->text(), QStringLiteral("我来发表第46条评论"));

  // A refresh asks the first page again; the hot comments stay as loaded.
  bool refreshed = false;
  // The callback's page of 20 shows that the list starts over: referId goes back to 0 instead of
  // continuing after 820201. The count of "SC" requests stays at one because a refresh leaves the
  // hot comments alone.
  helper->refreshCommentsSuccess([&](const ZQList<ZQComment>& p) { refreshed = p.size() == 20; }, nullptr);
  ASSERT_TRUE(spinUntil([&] { return refreshed; }));
  EXPECT_EQ(requests(QStringLiteral("SC"), kFull), 1);
  EXPECT_EQ(helper->goodComments().size(), 3);
  EXPECT_EQ(lastQuery(received(kList)).value("referId").toString(), QStringLiteral("0"));
}

TEST_F(CommentSectionTest, TwoHotCommentsPutTheHeadInRowTwo) {
  Page* page = openBook(kTwo, 5);
  ZQCommentHelper* helper = page->commentHelper();
  ASSERT_TRUE(spinUntil([&] { return helper->comments().size() == 3 && helper->goodComments().size() == 2; }));
  ASSERT_TRUE(settled(helper));
  ui::TableView* table = page->commentTableView();
  // Two hot comments bring the head but no "more" row, so there are 2 + 1 + 3 = 6 rows and the
  // newest start at row 3.
  EXPECT_EQ(table->numberOfRowsInSection(Page::SectionComments), 6);
  // A short first page leaves the footer loadable, and the table's footer is blank.
  EXPECT_EQ(more(helper)->state(), ZQRefreshFooter::State::Idle);
  EXPECT_FALSE(qobject_cast<ZQCommentTableFooter*>(table->tableFooterView()));
  // The claimed 5 stands although only three were loaded, because the list has not ended yet. Only
  // the empty page below proves that no more will come and lowers the total to 3.
  EXPECT_EQ(helper->totalCommentCount(), 5);
  // Pulled up, an empty page ends the list and the total follows what was loaded.
  pullUp(table);
  ASSERT_TRUE(spinUntil([&] { return requests(QStringLiteral("T"), kTwo) == 1; }));
  ASSERT_TRUE(settled(helper));
  EXPECT_EQ(more(helper)->state(), ZQRefreshFooter::State::NoMoreData);
  EXPECT_EQ(helper->comments().size(), 3);
  EXPECT_EQ(helper->totalCommentCount(), 3);
  // The table is scrolled and settled first so that the rows looked up below have cells on screen
  // to return.
  table->scrollToRowAtIndexPath({Page::SectionComments, 3}, ui::TableViewScrollPosition::Middle, false);
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQNewestCommentHead*>(driver->cellAt(table, {Page::SectionComments, 2})));
  auto* lastHot = qobject_cast<ZQCommentListCell*>(driver->cellAt(table, {Page::SectionComments, 1}));
  ASSERT_TRUE(lastHot);
  // The last hot comment has a full-width line to part it from the head below. The last newest
  // comment has nothing after it and hides its line.
  EXPECT_TRUE(lastHot->fullBottomLine());
  EXPECT_FALSE(lastHot->bottomLine()->isHidden());
  auto* lastNewest = qobject_cast<ZQCommentListCell*>(driver->cellAt(table, {Page::SectionComments, 5}));
  ASSERT_TRUE(lastNewest);
  EXPECT_TRUE(lastNewest->bottomLine()->isHidden());
  EXPECT_EQ(helper->commentForIndexRow(3)->cId, 820403);
}

TEST_F(CommentSectionTest, AnEntityWithoutCommentsShowsTheEmptyFooterAndNoLoadMore) {
  Page* page = openBook(kNone, 3);
  ZQCommentHelper* helper = page->commentHelper();
  ui::TableView* table = page->commentTableView();
  ASSERT_TRUE(spinUntil([&] { return qobject_cast<ZQCommentTableFooter*>(table->tableFooterView()) != nullptr; }));
  ASSERT_TRUE(settled(helper));
  auto* empty = qobject_cast<ZQCommentTableFooter*>(table->tableFooterView());
  // The table shows the helper's own footer object and not a copy, so later changes through
  // footerView() reach the screen.
  EXPECT_EQ(empty, helper->footerView());
  EXPECT_EQ(empty->message()->text(), QStringLiteral("还木有人评论，快来抢沙发"));
  EXPECT_EQ(empty->frame().height(), 66);
  EXPECT_FALSE(empty->isHidden());
  // Load-more is both hidden and disabled. Hiding alone would not prove that a pull sends nothing,
  // which the request count before and after pullUp() checks.
  EXPECT_TRUE(more(helper)->isHidden());
  EXPECT_FALSE(more(helper)->isRefreshEnabled());
  EXPECT_EQ(table->numberOfRowsInSection(Page::SectionComments), 0);
  // The footer is switched off: the count follows the empty list (corrected on a turn of
  // its own after the footer's).
  EXPECT_TRUE(spinUntil([&] { return helper->totalCommentCount() == 0; }));
  EXPECT_EQ(helper->totalCommentCount(), 0);
  EXPECT_EQ(helper->writeBarText(), QStringLiteral("我来发表第1条评论"));
  const int before = int(received(kList).size());
  pullUp(table);
  // The main queue is drained before counting, so a request put off to a later turn would still be
  // seen.
  drainMainQueue();
  EXPECT_EQ(received(kList).size(), before);
}

// A count below the comments already shown (a stale one) follows them before the list
// ends: the write bar never asks for a comment number the rows have passed.
TEST_F(CommentSectionTest, AStaleCountBelowTheShownCommentsFollowsThem) {
  Page* page = openBook(kFull, 1);
  ZQCommentHelper* helper = page->commentHelper();
  ASSERT_TRUE(spinUntil([&] { return helper->comments().size() == 20; }));
  ASSERT_TRUE(settled(helper));
  EXPECT_EQ(more(helper)->state(), ZQRefreshFooter::State::Idle);
  // A claimed 1 with 20 rows shown is raised to 20 while the footer can still load. A count that
  // is too low is corrected at once; one that is too high waits for the end of the list.
  EXPECT_TRUE(spinUntil([&] { return helper->totalCommentCount() == 20; }));
  EXPECT_EQ(helper->writeBarText(), QStringLiteral("我来发表第21条评论"));
}

TEST_F(CommentSectionTest, AFailingPageKeepsListsAndFooterAndNoNetworkOnlyTells) {
  Page* page = openBook(kFull, 45);
  ZQCommentHelper* helper = page->commentHelper();
  ASSERT_TRUE(spinUntil([&] { return helper->comments().size() == 20; }));
  ASSERT_TRUE(settled(helper));
  // The footer is remembered by pointer, so the later comparison also catches its replacement by
  // another view that looks the same.
  ui::View* blank = page->commentTableView()->tableFooterView();

  failNext(kList, QStringLiteral("code=1"));
  ZQErrorPtr error;
  helper->loadCommentsSuccess(nullptr, [&](const ZQErrorPtr& e) { error = e; });
  ASSERT_TRUE(spinUntil([&] { return error != nullptr; }));
  EXPECT_EQ(error->errorCode(), 1);
  // The checks wait for the queue, because footer work can come on a turn after the callback and a
  // wrong change would otherwise be missed.
  drainMainQueue();
  EXPECT_EQ(helper->comments().size(), 20);
  EXPECT_EQ(helper->goodComments().size(), 3);
  EXPECT_EQ(more(helper)->state(), ZQRefreshFooter::State::Idle);
  EXPECT_EQ(page->commentTableView()->tableFooterView(), blank);
  EXPECT_EQ(helper->totalCommentCount(), 45);

  network->setStatus(NetworkInfo::NotReachable);
  const int before = int(received(kList).size());
  // Without a network the footer must return to Idle and not stay refreshing, so the user can pull
  // again later. The unchanged request count shows that the check comes before anything is sent.
  more(helper)->beginRefreshing();
  ASSERT_TRUE(spinUntil([&] { return driver->findByText(QStringLiteral("无可用网络，请检查您的网络!")) != nullptr; }));
  drainMainQueue();
  EXPECT_EQ(more(helper)->state(), ZQRefreshFooter::State::Idle);
  EXPECT_EQ(received(kList).size(), before);
}

TEST_F(CommentSectionTest, AReplyChainPagesItsConversationWithoutHotComments) {
  ListHost* host = openList([](ListHost* h, ui::TableView* t) {
    return new ZQCommentHelper(h, t, 4, kFull, ZQCommentHelper::ReplyId{kChain}, h);
  });
  ZQCommentHelper* helper = host->helper;
  EXPECT_TRUE(helper->forceNoDialogue());
  drainMainQueue();
  // Nothing until the host asks.
  const qsizetype before = received(kList).size();
  EXPECT_EQ(requests(QStringLiteral("H"), kFull), 0);
  // An optional tells a callback that has not come yet from one that came with an empty page; a
  // plain 0 could mean either.
  std::optional<qsizetype> got;
  helper->loadCommentsSuccess([&](const ZQList<ZQComment>& p) { got = p.size(); }, nullptr);
  ASSERT_TRUE(spinUntil([&] { return got.has_value(); }));
  ASSERT_TRUE(settled(helper));
  EXPECT_EQ(*got, 3);
  EXPECT_EQ(received(kList).size(), before + 1);
  const QJsonObject q = lastQuery(received(kList));
  EXPECT_EQ(q.value("replyId").toString(), QStringLiteral("8301"));
  EXPECT_EQ(q.value("opType").toString(), QStringLiteral("H"));
  // A chain has no hot rows, "more" row or head, so its three comments are rows 0 to 2 and a row
  // number is the index in the list.
  EXPECT_EQ(host->table->numberOfRowsInSection(0), 3);
  EXPECT_EQ(helper->commentForIndexRow(0)->cId, 830103);
  // A short page of a chain never corrects a total.
  helper->setTotalCommentCount(9);
  helper->correctTotalCommentCount();
  EXPECT_EQ(helper->totalCommentCount(), 9);
  save(QStringLiteral("comments-reply-chain-375"));
  // One comment handed over is shown after the others, and the footer loads no more.
  auto one = std::make_shared<ZQComment>();
  one->cId = 830100;
  one->cContent = QStringLiteral("原帖");
  helper->setComment(one);
  // Shared pointers are compared here, so the helper must keep the very object it was given.
  EXPECT_EQ(helper->comments().last(), one);
  EXPECT_EQ(host->table->numberOfRowsInSection(0), 4);
  EXPECT_EQ(more(helper)->state(), ZQRefreshFooter::State::NoMoreData);
  EXPECT_FALSE(more(helper)->isRefreshEnabled());
}

TEST_F(CommentSectionTest, AGoodCommentListPagesByNumberAndDropsCommentsItHolds) {
  ListHost* host = openList([](ListHost* h, ui::TableView* t) {
    auto* helper = new ZQCommentHelper(h, t, 4, kFull, false, h);
    // The type is set before the first load, as it decides that pages are asked by number with
    // "SC" and collected in goodComments() instead of comments().
    helper->setCommentHelperType(1);
    return helper;
  });
  ZQCommentHelper* helper = host->helper;
  // Page two adds only the three comments not yet held, 5 + 3 = 8, and page three adds none. The
  // page number still moves on each time, since it counts answers and not comments added.
  const qsizetype sizes[] = {5, 8, 8};
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    bool done = false;
    std::optional<ZQRefreshFooter::State> inBlock;
    helper->loadCommentsSuccess(
        [&](const ZQList<ZQComment>& p) {
          // The footer's own work comes on the next turn, after this block and the reload.
          inBlock = more(helper)->state();
          EXPECT_EQ(host->table->numberOfRowsInSection(0), sizes[page - 1]) << p.size();
          done = true;
        },
        nullptr);
    ASSERT_TRUE(spinUntil([&] { return done; }));
    // The footer is still Idle inside the block even for the last page. A caller that needs
    // NoMoreData has to wait for a later turn, as settled() does here.
    EXPECT_EQ(inBlock, ZQRefreshFooter::State::Idle);
    ASSERT_TRUE(settled(helper));
    const QJsonObject q = lastQuery(received(kList));
    EXPECT_EQ(q.value("opType").toString(), QStringLiteral("SC"));
    EXPECT_EQ(q.value("pageNum").toString(), QString::number(page));
    EXPECT_EQ(helper->goodComments().size(), sizes[page - 1]);
    EXPECT_EQ(helper->pageNumber(), page + 1);
  }
  EXPECT_EQ(more(helper)->state(), ZQRefreshFooter::State::NoMoreData);
  EXPECT_EQ(host->table->numberOfRowsInSection(0), 8);
  EXPECT_EQ(helper->comments().size(), 0);
  EXPECT_EQ(helper->goodComments().at(5)->cId, 820106);
}

TEST_F(CommentSectionTest, PostedDeletedAndTippedCommentsReachTheSectionsOfTheirEntityOnly) {
  auto vip = std::make_shared<ZQUser>();
  vip->userId = 3001;
  vip->nickname = QStringLiteral("会员甲");
  // Fee type 3 makes the tipper a member: the tip comments checked below carry isMember 1, and isV
  // is taken over as it is.
  vip->feeType = 3;
  vip->isV = 1;
  ZQUserManager::shareUserManager().setActiveUser(vip);
  std::vector<ZQCommentHelper*> sections;
  ListHost* host = openList([&](ListHost* h, ui::TableView* t) {
    sections.push_back(new ZQCommentHelper(h, t, 4, kNone, h));
    return sections.back();
  });
  // A second section of the book, and one of the programme with the same id.
  for (const qint64 type : {4, 2}) {
    auto* table = new ui::TableView;
    host->view()->addSubview(table);
    sections.push_back(new ZQCommentHelper(host, table, type, kNone, host));
  }
  auto* chainTable = new ui::TableView;
  host->view()->addSubview(chainTable);
  auto* chain = new ZQCommentHelper(host, chainTable, 4, kNone, ZQCommentHelper::ReplyId{5}, host);
  ZQCommentHelper* const bookA = sections[0];
  ZQCommentHelper* const bookB = sections[1];
  ZQCommentHelper* const programme = sections[2];  // entity type 2, same id
  for (ZQCommentHelper* s : sections) ASSERT_TRUE(settled(s));
  // The totals are set only after every section has settled. Set earlier, a late correction from
  // the first load could still overwrite them.
  for (ZQCommentHelper* s : {bookA, bookB}) s->setTotalCommentCount(0);
  chain->setTotalCommentCount(0);

  auto posted = std::make_shared<ZQComment>();
  posted->cId = 777;
  posted->cContent = QStringLiteral("刚写的");
  for (int i = 0; i < 2; ++i)  // the second notice of the same comment changes nothing
    postCommentNotification(QString::fromLatin1(kReplySuccessNotification), posted, kNone, 4);
  for (ZQCommentHelper* s : {bookA, bookB}) {
    ASSERT_EQ(s->comments().size(), 1);
    EXPECT_EQ(s->comments().first(), posted);
    EXPECT_EQ(s->totalCommentCount(), 1);
    // The total is reached: no more loading, and the empty-state footer goes.
    EXPECT_EQ(more(s)->state(), ZQRefreshFooter::State::NoMoreData);
    EXPECT_FALSE(qobject_cast<ZQCommentTableFooter*>(s->tableView()->tableFooterView()));
  }
  // The programme has the same id but type 2, so a notice must match both values. The chain
  // matches both and still takes no posted comment, since a new comment on the book is not part of
  // its conversation.
  EXPECT_EQ(programme->comments().size(), 0);
  EXPECT_EQ(chain->comments().size(), 0);

  // A delete inside a conversation lowers the total even of a comment never loaded.
  auto gone = std::make_shared<ZQComment>();
  gone->cId = 4242;
  postCommentNotification(QString::fromLatin1(kDeleteSuccessNotification), gone, kNone, 4);
  postCommentNotification(QString::fromLatin1(kDeleteSuccessNotification), posted, kNone, 4);
  for (ZQCommentHelper* s : {bookA, bookB}) {
    // 1 - 1 for the comment never loaded - 1 for the posted one = -1. The total itself may go
    // below zero; only the write bar's text is held at number 1.
    EXPECT_EQ(s->totalCommentCount(), -1);
    EXPECT_TRUE(s->comments().isEmpty());
    EXPECT_EQ(s->writeBarText(), QStringLiteral("我来发表第1条评论"));
  }
  EXPECT_EQ(programme->totalCommentCount(), 0);
  EXPECT_EQ(chain->totalCommentCount(), 0);

  // Tips: whole yuan by integer division, the default message when none was left.
  for (ZQCommentHelper* s : {bookA, bookB}) s->setTotalCommentCount(0);
  // The amount is in hundredths of a yuan and the remainder is dropped: 1050 gives 10, 99 gives 0
  // and 500 gives 5. The lambda takes the type so that the same id can be tipped as a book or as a
  // programme.
  const auto tip = [](qint64 amount, const QString& message, qint64 type) {
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQRewardViewModelDidRewardEntity), nullptr,
                                             QVariantMap{{QStringLiteral("entityId"), kNone},
                                                         {QStringLiteral("entityType"), type},
                                                         {QStringLiteral("rewardAmount"), amount},
                                                         {QStringLiteral("leaveMsg"), message}});
  };
  tip(1050, QString(), 4);
  tip(99, QStringLiteral("谢谢"), 4);
  tip(500, QString(), 2);
  for (ZQCommentHelper* s : {bookA, bookB}) {
    ASSERT_EQ(s->comments().size(), 2);
    // New comments go in front, so the second tip is at index 0 and the first has moved to 1. Two
    // tips in a row both stay, unlike the repeated notice of a posted comment above.
    EXPECT_EQ(s->comments().at(0)->cContent, QStringLiteral("打赏0元！谢谢"));
    EXPECT_EQ(s->comments().at(1)->cContent, QStringLiteral("打赏10元！支持墨鲸听书，加油！"));
    const auto& c = s->comments().at(1);
    EXPECT_EQ(c->cId, ZQCommentHelper::kLocalTipCommentId);
    EXPECT_EQ(c->cNickName, QStringLiteral("会员甲"));
    EXPECT_EQ(c->cUserId, 3001);
    EXPECT_EQ(c->isMember, 1);
    EXPECT_EQ(c->isV, 1);
    EXPECT_EQ(s->totalCommentCount(), 2);
  }
  // Only the tip of type 2 reaches the programme, and the book's sections above hold just their
  // own two.
  EXPECT_EQ(programme->comments().size(), 1);
  EXPECT_EQ(programme->comments().first()->cContent, QStringLiteral("打赏5元！支持墨鲸听书，加油！"));
  EXPECT_TRUE(chain->comments().isEmpty());
}

TEST_F(CommentSectionTest, HostileRepliesShowLiterallyAndBreakNothing) {
  // The hot comments and the first page both get the same hostile list.
  Page* page = openBook(kHostile, 4);
  ZQCommentHelper* helper = page->commentHelper();
  ASSERT_TRUE(spinUntil([&] { return helper->comments().size() == 5 && helper->goodComments().size() == 3; }));
  ASSERT_TRUE(settled(helper));
  ui::TableView* table = page->commentTableView();
  const int section = Page::SectionComments;
  // The row count is read again on each turn because scrolling near the end can load another page
  // and add rows during the loop.
  for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
    SCOPED_TRACE(row);
    const double h = page->heightForRowAtIndexPath(table, {section, row});
    EXPECT_TRUE(std::isfinite(h) && h > 0);
    table->scrollToRowAtIndexPath({section, row}, ui::TableViewScrollPosition::Top, false);
    driver->settle();
    // The "more" and head rows are not comment cells, so the cast leaves them out and only their
    // heights are checked.
    if (auto* cell = qobject_cast<ZQCommentListCell*>(driver->cellAt(table, {section, row}))) {
      EXPECT_EQ(cell->contentLabel()->text(), ZQCommentListCell::formatContentWithComment(cell->oneComment()));
      EXPECT_EQ(cell->userNameLabel()->text(), cell->oneComment()->cNickName);
    }
  }
  const auto& first = helper->comments().at(0);
  // This id is 9223372036854775807, which a double cannot hold: it would round to
  // 9223372036854775808. The check passes only if ids are read as 64-bit integers all the way.
  EXPECT_EQ(first->cId, std::numeric_limits<qint64>::max());
  EXPECT_EQ(first->cNickName, QStringLiteral("<b>粗体</b>&amp;"));
  EXPECT_EQ(first->cContent.size(), 10000);
  EXPECT_EQ(helper->comments().at(1)->cContent, QStringLiteral("<i>斜</i>"));
  EXPECT_EQ(ZQCommentListCell::formatContentWithComment(helper->comments().at(1)),
            QStringLiteral("@<a href='x'>链</a> <i>斜</i>"));
  // Row 6 is the second of the newest (3 hot + "more" + head = 5 rows before them), the comment
  // whose name and text both contain markup.
  table->scrollToRowAtIndexPath({section, 6}, ui::TableViewScrollPosition::Top, false);
  // The empty entry in the list names nobody, so its row keeps the avatar placeholder: the
  // book's cover is still expected.
  QStringList nobodysAvatar = kCoverPlaceholders;
  nobodysAvatar.removeAll(QStringLiteral("default_head_bottomless"));
  saveBook(QStringLiteral("comments-hostile-375"), nobodysAvatar);

  // "list" not an array: an empty page, the lists kept (scrolling to the end of the short
  // page has loaded it once more, appended as it came).
  ASSERT_TRUE(settled(helper));
  // The size is taken after settling. A page still on its way would be added later and make the
  // unchanged-list check below fail for the wrong reason.
  const qsizetype shown = helper->comments().size();
  answerNext(kList, QStringLiteral(R"({"status":0,"list":"不是数组"})"));
  std::optional<qsizetype> size;
  helper->loadCommentsSuccess([&](const ZQList<ZQComment>& p) { size = p.size(); }, nullptr);
  ASSERT_TRUE(spinUntil([&] { return size.has_value(); }));
  EXPECT_EQ(*size, 0);
  EXPECT_EQ(helper->comments().size(), shown);
  // The next page is asked after the last id, past a double's precision.
  EXPECT_EQ(lastQuery(received(kList)).value("referId").toString(), QStringLiteral("9223372036854775806"));
}

// ---- pictures ----

// The phone's width: 320 (4-inch) or 375.
class CommentSectionPngTest : public CommentSectionTest, public ::testing::WithParamInterface<double> {
 protected:
  static DeviceProfile profile() {
    return GetParam() > 320 ? DeviceProfile::phone375x667() : DeviceProfile::phone320x568();
  }
};

TEST_P(CommentSectionPngTest, HotMoreHeadAndNewestInBothStyles) {
  // The base fixture was already set up with another profile before this body ran, so it is taken
  // down and built again at the wanted width. The second SetUp also pairs with the TearDown that
  // the framework calls at the end.
  TearDown();
  Device::setProfile(profile());
  SetUp();
  const QString width = QString::number(int(GetParam()));
  Page* page = openBook(kFull, 48);
  ZQCommentHelper* helper = page->commentHelper();
  ASSERT_TRUE(spinUntil([&] { return helper->comments().size() == 20 && helper->goodComments().size() == 3; }));
  ASSERT_TRUE(settled(helper));
  ui::TableView* table = page->commentTableView();
  table->setContentOffset(QPointF(0, table->rectForSection(Page::SectionCommentTitle).top()));
  saveBook(QStringLiteral("comments-hot-") + width);
  table->scrollToRowAtIndexPath({Page::SectionComments, 5}, ui::TableViewScrollPosition::Top, false);
  // The longest comment (168 characters) shows to its last sentence.
  driver->settle();
  // The pattern is tied to the end of the text and so finds labels that hold the closing sentence.
  // Several rows may match, and it is enough that one of them is visible.
  const QList<ui::View*> longest = driver->findAllByText(QRegularExpression(QStringLiteral("明天还要接着听。$")), table);
  EXPECT_TRUE(std::any_of(longest.begin(), longest.end(), [&](ui::View* v) { return driver->isVisibleOnScreen(v); }));
  saveBook(QStringLiteral("comments-newest-") + width);

  ListHost* dark = openList(
      [](ListHost* h, ui::TableView* t) {
        auto* s = new ZQCommentHelper(h, t, 4, kFull, h);
        // The style is set before the helper is handed to the host, so the first rows are already
        // made in it. No load is asked for here: this constructor starts loading by itself, unlike
        // the one given a reply id.
        s->setClearStyle(true);
        return s;
      },
      true);
  ASSERT_TRUE(spinUntil([&] { return dark->helper->comments().size() == 20 && dark->helper->goodComments().size() == 3; }));
  ASSERT_TRUE(settled(dark->helper));
  save(QStringLiteral("comments-clear-") + width);

  Page* empty = openBook(kNone, 0);
  ui::TableView* emptyTable = empty->commentTableView();
  ASSERT_TRUE(spinUntil([&] { return qobject_cast<ZQCommentTableFooter*>(emptyTable->tableFooterView()) != nullptr; }));
  ASSERT_TRUE(settled(empty->commentHelper()));
  // The footer lies at the end of the content, so the table is dragged there. The maximum with 0
  // covers content shorter than the table: 500 in a table of 600 would otherwise give -100.
  driver->dragTo(emptyTable, QPointF(0, std::max(0.0, emptyTable->contentSize().height() - emptyTable->bounds().height())));
  saveBook(QStringLiteral("comments-empty-") + width);
}

// The widths are doubles to match the fixture's WithParamInterface<double>; the test cuts them to
// whole numbers for the file names, as in "comments-hot-320".
INSTANTIATE_TEST_SUITE_P(Widths, CommentSectionPngTest, ::testing::Values(320.0, 375.0));

}  // namespace
}  // namespace zq::test::comment_section_test
