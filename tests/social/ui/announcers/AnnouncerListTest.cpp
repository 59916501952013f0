// The recommended-announcer list through the test driver against the local service: its
// pages and rows, taps, the error state and its retry, following and unfollowing from the
// rows, and follow changes made elsewhere.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQDBRows.h"
#include "data/ZQSql.h"
#include "models/ZQAnnouncer.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "social/ZQFollowManager.h"
#include "social/ui/announcers/ZQAnnouncerListCell.h"
#include "social/ui/announcers/ZQAnnouncerListVC.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq::test::announcer_list_test {
namespace {

using Footer = ZQRefreshFooter::State;
// First and later pages use the same path; they differ in referId and size.
const QString kUsersPath = QStringLiteral("/zzharu/snsresource/getRecommendUsers.action");
const QString kFollowPath = QStringLiteral("/zzharu/snsresource/addFollower.action");

// For example, page(5001, 3, {5002}) answers with 5001 to 5003, of which 5002 is already followed.
QString page(qint64 first, int count, const QList<qint64>& followed = {}) {
  return recommendedUsersReply(first, count, followed);
}

// The tests open a pushed list with open(), move on with nextPage(), and reach an announcer's row
// with rowOf(). Without a rule set through answerNext or failNext, the service's own announcers
// from 4001 on are shown.
class AnnouncerListTest : public SocialUiTest {
 protected:
  void SetUp() override {
    SocialUiTest::SetUp();
    // followRow() reads this table, so a row left by an earlier test could pass for a follow made
    // here.
    ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(ZQStatement("delete from Follow"));
  }
  // Set the service's rule for the first page before calling this; it returns once the loading
  // view is gone, with the table or the error view showing.
  ZQAnnouncerListVC* open() {
    auto* list = new ZQAnnouncerListVC;
    list->setViewType(1);
    list->setTitle(QStringLiteral("推荐主播"));
    showPushed(list);
    // Waits until one of the three views shows. Right after the push they may all be hidden, and
    // the next wait, for the loading view to be hidden, would then end before loading had begun.
    EXPECT_TRUE(spinUntil([&] { return !list->loadingWaitingView()->isHidden() || !list->tableView()->isHidden() ||
                                       !list->errorView()->isHidden(); }));
    EXPECT_TRUE(driver->runUntil([&] { return list->loadingWaitingView()->isHidden(); }));
    driver->settle();
    return list;
  }
  static ZQRefreshFooter* footerOf(ZQAnnouncerListVC* list) { return footer(list->tableView()); }
  // Loads the next page through the footer and waits for it to settle.
  void nextPage(ZQAnnouncerListVC* list) {
    // Null when the table has no footer; the ASSERT then leaves this helper, not the test.
    ZQRefreshFooter* f = footerOf(list);
    ASSERT_TRUE(f);
    // Starts the footer directly instead of scrolling to it. The wait ends on either outcome: Idle
    // after a full page or a failure, NoMoreData after a short page.
    f->beginRefreshing();
    ASSERT_TRUE(driver->runUntil([&] { return f->state() != Footer::Refreshing; }));
    driver->settle();
  }
  ZQAnnouncerListCell* rowOf(ZQAnnouncerListVC* list, int index) {
    // Announcers sit in the even rows with a gap row after each, so index 2 is row 4. The result
    // is null when no list cell is there.
    return qobject_cast<ZQAnnouncerListCell*>(driver->cellAt(list->tableView(), {0, 2 * index}));
  }
  // Searches by text without naming a tip view, so a text must not stand elsewhere on the screen
  // for this to prove anything about a tip.
  bool tipShows(const QString& text) { return driver->findByText(text) != nullptr; }
  static QString titleOf(ZQAnnouncerListCell* row) { return row->followButton()->titleForState(ui::StateNormal); }
  // Gives nullopt when there is no row, which differs from a row holding 0. The user is fixed at
  // 3001, the one the tests run as.
  static std::optional<qint64> followRow(qint64 id) {
    return dbrows::firstInt(ZQDBManager::shareDBManager().dbOperation(),
                            ZQStatement("select fo_isFollow from Follow where fo_announcerId = ? and fo_userId = 3001",
                                        {id}));
  }
};

// The service holds forty announcers, 4001 to 4040, so the pages run 20, 10, 10 and then empty.
TEST_F(AnnouncerListTest, PagesOfTwentyThenTenAfterTheLastShownUntilAShortPage) {
  ZQAnnouncerListVC* list = open();
  EXPECT_TRUE(hasParams(lastParams(kUsersPath), {{"opType", "H"}, {"referId", 0}, {"size", 20}, {"type", 1},
                                                 {"needAlbum", 1}, {"needFollow", 1}}));
  EXPECT_FALSE(list->tableView()->isHidden());
  ASSERT_EQ(list->announcerList().size(), 20);
  ui::TableView* table = list->tableView();
  // Two table rows for each announcer: 20 give 40.
  EXPECT_EQ(table->numberOfRowsInSection(0), 40);
  EXPECT_EQ(footerOf(list)->state(), Footer::Idle);  // a full page: more may come

  nextPage(list);
  // referId is the id of the last announcer shown, 4001 + 19 = 4020, and not a page number or an
  // offset.
  EXPECT_TRUE(hasParams(lastParams(kUsersPath), {{"referId", 4020}, {"size", 10}, {"type", 1}}));
  EXPECT_EQ(list->announcerList().size(), 30);
  EXPECT_EQ(table->numberOfRowsInSection(0), 60);
  EXPECT_EQ(footerOf(list)->state(), Footer::Idle);
  nextPage(list);
  EXPECT_TRUE(hasParams(lastParams(kUsersPath), {{"referId", 4030}}));
  EXPECT_EQ(list->announcerList().last()->aId, 4040);
  // A failed page stops the footer and changes nothing.
  failNext(kUsersPath, QStringLiteral("code=9"));
  nextPage(list);
  // After the failure the footer is Idle, not NoMoreData, so the same page can be asked for again;
  // the next request does so from 4040.
  EXPECT_EQ(list->announcerList().size(), 40);
  EXPECT_EQ(footerOf(list)->state(), Footer::Idle);
  // A failed later page is silent, unlike a failed first page, which shows this tip.
  EXPECT_FALSE(tipShows(QStringLiteral("操作失败")));
  // The page after the fortieth is empty: no more.
  nextPage(list);
  EXPECT_TRUE(hasParams(lastParams(kUsersPath), {{"referId", 4040}}));
  EXPECT_EQ(list->announcerList().size(), 40);
  // An empty page counts as a short one and ends the list.
  EXPECT_EQ(footerOf(list)->state(), Footer::NoMoreData);
}

// A page shorter than the size asked for ends the list; a full one leaves it open even when
// nothing follows.
TEST_F(AnnouncerListTest, ShortPagesEndTheListAndAnEmptyFirstPageShowsTheEmptyTable) {
  struct Case {
    // A next of -1 means that no second page is loaded.
    int first, next;
    Footer afterFirst, afterNext;
  };
  // The boundaries are 20 for the first page and 10 for later ones: 19 ends the list and 20 does
  // not, then 9 ends it and 10 does not.
  for (const Case& c : {Case{19, -1, Footer::NoMoreData, Footer::NoMoreData}, Case{20, 9, Footer::Idle, Footer::NoMoreData},
                        Case{20, 10, Footer::Idle, Footer::Idle}, Case{0, -1, Footer::NoMoreData, Footer::NoMoreData}}) {
    // Packs both numbers into one trace value: 20 and 9 give 2009, 19 and -1 give 1899.
    SCOPED_TRACE(c.first * 100 + c.next);
    answerNext(kUsersPath, page(5001, c.first));
    ZQAnnouncerListVC* list = open();
    EXPECT_EQ(list->announcerList().size(), c.first);
    // Holds for the case of 0 as well: an empty answer is neither an error nor the empty view, but
    // a table without rows.
    EXPECT_FALSE(list->tableView()->isHidden());
    EXPECT_TRUE(list->emptyView()->isHidden());
    EXPECT_TRUE(list->errorView()->isHidden());
    EXPECT_EQ(footerOf(list)->state(), c.afterFirst);
    if (c.next >= 0) {
      answerNext(kUsersPath, page(6001, c.next));
      nextPage(list);
      // The ids start at 5001, so the last of twenty is 5020.
      EXPECT_TRUE(hasParams(lastParams(kUsersPath), {{"referId", 5000 + c.first}, {"size", 10}}));
      EXPECT_EQ(list->announcerList().size(), c.first + c.next);
      EXPECT_EQ(footerOf(list)->state(), c.afterNext);
    }
  }
}

// Both rows of an announcer, and the avatar, lead to the same page for the same record.
TEST_F(AnnouncerListTest, TwoRowsPerAnnouncerAndTapsOpenThePersonalCentre) {
  answerNext(kUsersPath, page(5001, 3));
  ZQAnnouncerListVC* list = open();
  ui::TableView* table = list->tableView();
  ASSERT_EQ(table->numberOfRowsInSection(0), 6);
  for (int r = 0; r < 6; ++r) {
    SCOPED_TRACE(r);
    // The announcer's row is 62 high and the gap row under it 45.
    EXPECT_EQ(table->rectForRowAtIndexPath({0, r}).height(), r % 2 == 0 ? 62 : 45);
  }
  // The gap rows carry the latest update, "--" written into a record without one.
  const auto first = list->announcerList().at(0);
  EXPECT_TRUE(driver->findByText(QStringLiteral("最近更新：--")));
  EXPECT_EQ(first->recentProgramme, QStringLiteral("--"));
  EXPECT_TRUE(driver->findByText(QStringLiteral("最近更新：节目5002")));
  // The first row shows its top line and its inset bottom line.
  ZQAnnouncerListCell* row0 = rowOf(list, 0);
  ASSERT_TRUE(row0);
  EXPECT_FALSE(row0->topWholeLine()->isHidden());
  EXPECT_FALSE(row0->bottomPartLine()->isHidden());
  EXPECT_EQ(row0->type(), 1);
  EXPECT_EQ(row0->announcerDescription()->text(), QStringLiteral("简介5001"));
  // The top line belongs to the first announcer alone, since later rows already have a line above
  // them.
  EXPECT_TRUE(rowOf(list, 1)->topWholeLine()->isHidden());

  // The record expected is the table row divided by two: rows 3 and 4 give records 1 and 2.
  struct Tap {
    const char* name;
    std::function<void()> tap;
    int record;
  };
  const Tap taps[] = {
      {"the gap row of the second", [&] { list->didSelectRowAtIndexPath(table, {0, 3}); }, 1},
      {"the announcer row of the third", [&] { list->didSelectRowAtIndexPath(table, {0, 4}); }, 2},
      {"the first avatar", [&] { ASSERT_TRUE(driver->tap(rowOf(list, 0)->announcerAvatar())); }, 0},
  };
  for (const Tap& t : taps) {
    SCOPED_TRACE(t.name);
    t.tap();
    driver->settle();
    auto* centre = qobject_cast<ZQPersonalCenterVC*>(nav->topViewController());
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->type(), 1);
    // Compares shared pointers, so the page must hold the very record of the list and not an equal
    // copy.
    EXPECT_EQ(centre->curAnnouncer(), list->announcerList().at(t.record));
    // Popped without animation, so that the list is on top again before the next tap.
    nav->popViewController(false);
    driver->settle();
  }
  // The back item leaves the list.
  ASSERT_TRUE(driver->tapAccessibilityLabel(QStringLiteral("返回按钮"))) << driver->lastFailure().toStdString();
  driver->settle();
  // Leaving may have destroyed the list; its pointer is compared here but not dereferenced.
  EXPECT_NE(nav->topViewController(), list);
}

// The error view and the table exclude each other, and the reload button goes through the loading
// view back to the table.
TEST_F(AnnouncerListTest, AFailedFirstPageShowsTheErrorStateWhoseButtonLoadsAgain) {
  failNext(kUsersPath, QStringLiteral("code=9"));
  ZQAnnouncerListVC* list = open();
  EXPECT_FALSE(list->errorView()->isHidden());
  EXPECT_TRUE(list->tableView()->isHidden());
  EXPECT_TRUE(tipShows(QStringLiteral("操作失败")));
  EXPECT_TRUE(list->announcerList().isEmpty());
  // Holding the answer keeps the page in its loading state long enough to be checked.
  holdNext(kUsersPath);
  ASSERT_TRUE(driver->tap(list->errorView()->reloadButton())) << driver->lastFailure().toStdString();
  EXPECT_FALSE(list->loadingWaitingView()->isHidden());
  release(kUsersPath);
  ASSERT_TRUE(driver->runUntil([&] { return !list->tableView()->isHidden(); }));
  EXPECT_TRUE(list->errorView()->isHidden());
  // The held request carries no failure rule, so the service answers with its usual first twenty.
  EXPECT_EQ(list->announcerList().size(), 20);
}

// The row and the record change before the service answers, so a refusal has to undo both. The
// three parts cover an accepted follow, a refused one, and a tap with nobody logged in.
TEST_F(AnnouncerListTest, FollowFromARowAtOnceWithItsTipOnceAcceptedAndBackOnARefusal) {
  ZQAnnouncerListVC* list = open();
  ZQAnnouncerListCell* row = rowOf(list, 0);
  const auto record = list->announcerList().at(0);
  ASSERT_EQ(record->isFollow, 0);
  // With the answer held, what shows after the tap can only come from the tap itself.
  holdNext(kFollowPath);
  ASSERT_TRUE(driver->tap(row->followButton())) << driver->lastFailure().toStdString();
  EXPECT_EQ(titleOf(row), QStringLiteral("已关注"));  // at once
  EXPECT_EQ(record->isFollow, 1);
  // Gives a tip posted too early the chance to appear; without it the check below would pass
  // without proving anything.
  drainMainQueue();
  driver->settle();
  EXPECT_FALSE(tipShows(QStringLiteral("关注成功")));  // not before the service accepts
  release(kFollowPath);
  ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("关注成功")); }));
  EXPECT_TRUE(hasParams(lastParams(kFollowPath), {{"userIds", "4001"}, {"type", 1}}));
  // An accepted follow is also written to the local table; a refused one leaves no row there, as
  // checked further down.
  EXPECT_EQ(followRow(4001), 1);
  driver->settle();
  // The row is fetched again because a reload may put another cell in its place.
  EXPECT_EQ(titleOf(rowOf(list, 0)), QStringLiteral("已关注"));  // the reload after the notice

  // Refused: the row and the record go back, and only the error's tip shows.
  ZQAnnouncerListCell* third = rowOf(list, 2);
  const auto refused = list->announcerList().at(2);
  // The rule makes the service refuse, but not until release(), so the short-lived followed state
  // can be seen first.
  holdNext(kFollowPath, QStringLiteral("code=9"));
  ASSERT_TRUE(driver->tap(third->followButton()));
  EXPECT_EQ(titleOf(third), QStringLiteral("已关注"));
  release(kFollowPath);
  // The first follow's tip may still show: a tip replaces it once this one is answered.
  ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("操作失败")); }));
  driver->settle();
  EXPECT_EQ(titleOf(third), QStringLiteral("加关注"));
  EXPECT_EQ(refused->isFollow, 0);
  EXPECT_FALSE(tipShows(QStringLiteral("关注成功")));
  // No row at all, rather than a row holding 0.
  EXPECT_EQ(followRow(refused->aId), std::nullopt);

  // Nobody logged in: the login screen, and nothing else.
  becomeUser(kAnonymousUserId);
  // Counted before the tap and compared once nothing is in flight, which shows that no follow was
  // sent for the anonymous user.
  const int sent = int(received(kFollowPath).size());
  ASSERT_TRUE(driver->tap(third->followButton()));
  driver->settle();
  EXPECT_EQ(login->presented, 1);
  EXPECT_EQ(refused->isFollow, 0);
  EXPECT_EQ(titleOf(third), QStringLiteral("加关注"));
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  EXPECT_EQ(int(received(kFollowPath).size()), sent);
}

// Confirming changes the row before the answer, and a refusal puts it back; cancelling sends
// nothing.
TEST_F(AnnouncerListTest, UnfollowAsksFirstAndCancelKeepsTheFollow) {
  struct Case {
    const char* name;
    QString button;
    // The refused case also holds its reply, otherwise the title could be back before the check
    // made right after the tap.
    QString rule;  // of the follow request; empty: accepted
    QString title;
    qint64 isFollow;
    QString tip;
  };
  const Case cases[] = {
      {"confirmed", QStringLiteral("确定"), QString(), QStringLiteral("加关注"), 0, QStringLiteral("取消关注")},
      {"cancelled", QStringLiteral("取消"), QString(), QStringLiteral("已关注"), 1, QString()},
      {"refused", QStringLiteral("确定"), QStringLiteral("code=9&hold=1"), QStringLiteral("已关注"), 1,
       QStringLiteral("操作失败")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second record is already followed, so tapping its button asks to unfollow.
    answerNext(kUsersPath, page(5001, 3, {5002}));
    ZQAnnouncerListVC* list = open();
    ZQAnnouncerListCell* row = rowOf(list, 1);
    const auto record = list->announcerList().at(1);
    ASSERT_EQ(titleOf(row), QStringLiteral("已关注"));
    const int sent = int(received(kFollowPath).size());
    // Set before the button is tapped, so that it is in place when the confirmation sends the
    // request.
    if (!c.rule.isEmpty()) failNext(kFollowPath, c.rule);
    ASSERT_TRUE(driver->tap(row->followButton()));
    driver->settle();
    // value(0) gives null when no alert is up, which the ASSERT turns into a plain failure.
    auto* alert = driver->findAll<ZQAlertView>().value(0);
    ASSERT_TRUE(alert);
    EXPECT_TRUE(driver->findByText(QStringLiteral("确定取消关注？"), alert));
    EXPECT_TRUE(driver->findByText(QStringLiteral("取消关注"), alert));
    ASSERT_TRUE(driver->tapText(c.button)) << driver->lastFailure().toStdString();
    if (c.button == QStringLiteral("确定")) {
      EXPECT_EQ(titleOf(row), QStringLiteral("加关注"));  // at once
      if (!c.rule.isEmpty()) release(kFollowPath);
      ASSERT_TRUE(driver->runUntil([&] { return tipShows(c.tip); }));
      // The same request serves both directions: type 2 unfollows, type 1 follows.
      EXPECT_TRUE(hasParams(lastParams(kFollowPath), {{"userIds", "5002"}, {"type", 2}}));
    }
    ASSERT_TRUE(spinUntilNoRequestInFlight());
    driver->settle();
    EXPECT_EQ(int(received(kFollowPath).size()) - sent, c.button == QStringLiteral("确定") ? 1 : 0);
    EXPECT_EQ(record->isFollow, c.isFollow);
    // Redraws the row from its record, so a title left on the button cannot hide a record that
    // disagrees with it.
    list->tableView()->reloadData();
    driver->settle();
    EXPECT_EQ(titleOf(rowOf(list, 1)), c.title);  // the record says so too
    // Takes the list off the window, so that the next case does not start over this one.
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
  }
}

// The notice carries a whole announcer, which takes the place of the entry with its id; the list
// finds that entry by id and stops at the first match.
TEST_F(AnnouncerListTest, AChangeMadeElsewhereReplacesTheFirstEntryOfItsAnnouncer) {
  // 5002 twice, and the user's own record, which offers no follow.
  QJsonObject reply = QJsonDocument::fromJson(page(5001, 3).toUtf8()).object();
  // toArray() returns a copy, so the extended array has to be put back into the reply before it is
  // sent.
  QJsonArray list0 = reply.value("list").toArray();
  QJsonObject again = list0.at(1).toObject();
  list0.append(again);
  // The order becomes 5001, 5002, 5003, 5002, 3001: the duplicate is at index 3 and the user's own
  // record at index 4.
  list0.append(QJsonObject{{"userId", 3001}, {"nickName", QStringLiteral("我")}});
  reply.insert("list", list0);
  answerNext(kUsersPath, QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
  ZQAnnouncerListVC* list = open();
  ASSERT_EQ(list->announcerList().size(), 5);
  EXPECT_TRUE(rowOf(list, 4)->followButton()->isHidden());
  // Holds the same shared pointers, so later comparisons tell a replaced entry from one that was
  // kept.
  const ZQList<ZQAnnouncer> before = list->announcerList();

  // Posts the notice with the announcer under the key the list reads it from, standing in for a
  // follow made on another screen.
  const auto post = [](const std::shared_ptr<ZQAnnouncer>& a) {
    NotificationCenter::defaultCenter().post(
        QString::fromLatin1(FollowManagerNotificationFollowStateDidChange), nullptr,
        QVariantMap{{QString::fromLatin1(kNotificationAnnouncerFollowStateChange), QVariant::fromValue(a)}});
  };
  // Neither an id that is not listed nor a notice without an announcer may change the list.
  auto stranger = std::make_shared<ZQAnnouncer>();
  stranger->aId = 9999;
  post(stranger);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(FollowManagerNotificationFollowStateDidChange));
  // The list handles notices on a later turn, so comparing before this would pass whatever it did.
  drainMainQueue();
  EXPECT_EQ(list->announcerList(), before);

  // A separate object with a new name and follow state; that the list took it over shows by its
  // pointer, its title and its text.
  auto changed = std::make_shared<ZQAnnouncer>();
  changed->aId = 5002;
  changed->nickName = QStringLiteral("改过的名字");
  changed->isFollow = 1;
  post(changed);
  EXPECT_EQ(list->announcerList().at(1), before.at(1));  // on the next turn
  drainMainQueue();
  driver->settle();
  EXPECT_EQ(list->announcerList().at(1), changed);
  // Index 3 is the second 5002 and keeps its old record.
  EXPECT_EQ(list->announcerList().at(3), before.at(3));  // only the first
  EXPECT_EQ(titleOf(rowOf(list, 1)), QStringLiteral("已关注"));
  EXPECT_TRUE(driver->findByText(QStringLiteral("改过的名字")));
}

// Odd field types must neither stop the list nor drop a record, and markup must show as written.
TEST_F(AnnouncerListTest, HostileRecordsShowAsTextAndTheNextPageAsksForTheExactLastId) {
  // This is 2 to the power 53 plus 1; as a double it would round to 9007199254740992, and the next
  // page would ask from the wrong id.
  const qint64 big = 9007199254740993;  // beyond the exact range of a double
  const QString longName(1000, QLatin1Char('w'));
  // Each arg() fills the lowest marker left: the name goes into %1, the id into %2. The name holds
  // no percent sign, so the second call finds only its own marker.
  const QString reply = QStringLiteral(
                            R"({"status":0,"list":[)"
                            R"({"userId":5001,"nickName":"<b>粗</b><img src=x>","cover":null,"isFollow":-1},)"
                            R"({"userId":5002,"nickName":"%1","cover":"","headPic":null,"isFollow":2,"desc":null},)"
                            R"({"userId":"5003","nickName":7,"cover":{"x":1},"flag":"x","albumName":["a"]},)"
                            R"("not an object",null,)"
                            R"({"userId":%2,"nickName":"大号","cover":"http://127.0.0.1:1/none.png","isFollow":1}]})")
                            .arg(longName)
                            .arg(big);
  answerNext(kUsersPath, reply);
  ZQAnnouncerListVC* list = open();
  // Of six entries, the string and the null are skipped; the four objects stay, including the one
  // whose userId is text.
  ASSERT_EQ(list->announcerList().size(), 4);
  EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 8);
  EXPECT_TRUE(driver->findByText(QStringLiteral("<b>粗</b><img src=x>")));
  ZQAnnouncerListCell* second = rowOf(list, 1);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->announcerNameLabel()->text(), longName);
  // A name of a thousand characters has to end before the button instead of running under it.
  EXPECT_LE(second->announcerNameLabel()->frame().right(), second->followButton()->frame().left());
  EXPECT_EQ(titleOf(rowOf(list, 0)), QStringLiteral("加关注"));
  // The states -1 and 2 both show as not followed; only 1 shows as followed.
  EXPECT_EQ(titleOf(second), QStringLiteral("加关注"));
  // The nickname is the number 7, not a string, so the default name stands in.
  EXPECT_EQ(rowOf(list, 2)->announcerNameLabel()->text(), ZQAnnouncer::kDefaultNickName);
  EXPECT_EQ(list->announcerList().last()->aId, big);
  EXPECT_EQ(titleOf(rowOf(list, 3)), QStringLiteral("已关注"));
  // A tap on a row whose follow state is neither 0 nor 1 asks to follow.
  ASSERT_TRUE(driver->tap(second->followButton()));
  ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("关注成功")); }));
  EXPECT_TRUE(hasParams(lastParams(kFollowPath), {{"userIds", "5002"}, {"type", 1}}));

  answerNext(kUsersPath, page(6001, 2));
  nextPage(list);
  // Compared as text, because a comparison through double could not see an id that is off by one.
  EXPECT_EQ(lastParams(kUsersPath).value(QStringLiteral("referId")).toString(), QString::number(big));
  EXPECT_EQ(list->announcerList().size(), 6);
}

}  // namespace
}  // namespace zq::test::announcer_list_test
