// The listener dynamics feed against the local service on the virtual clock: its four
// contents, the cache-first rules, paging, refreshing, login changes and deletions; what its
// rows open and the follows of its recommended announcers; the programme panel's geometry.
#include <QUrl>
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "../../../models/Json.h"
#include "account/ZQUserManager.h"
#include "data/ZQCacheHelper.h"
#include "data/ZQDBManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBook.h"
#include "models/ZQDynamic.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/announcers/ZQAnnouncerListCell.h"
#include "social/ui/announcers/ZQAnnouncerListVC.h"
#include "social/ui/dynamics/ZQListenerDynamicVC.h"
#include "social/ui/dynamics/ZQMsgCommentCell.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/dynamics/ZQDynamicDetailVC.h"
#include "social/ui/dynamics/ZQEntityGroupView.h"
#include "store/ui/rankings/ZQProgrammeListVC.h"
#include "support/TestSupport.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq::test::listener_dynamic_feed_test {
namespace {

using Feed = ZQListenerDynamicVC;
// These paths are the keys under which the tests count, hold, fail and answer requests, so each
// must match what the app sends, spelling included.
const QString kDynamics = QStringLiteral("/zzharu/snsresource/getDynamicList.action");
const QString kUsers = QStringLiteral("/zzharu/snsresource/getRecommendUsers.action");
const QString kFollow = QStringLiteral("/zzharu/snsresource/addFollower.action");
const QString kProgramme = QStringLiteral("/zzharu/snsresource/getAblumnDetail.action");

// Each test opens a real feed through open() and reads three things: the feed's state, the
// requests that reached the service, and the rows ZQCacheHelper holds. Request counts are relative
// to SetUp.
class ListenerDynamicFeedTest : public SocialUiTest {
 protected:
  void SetUp() override {
    SocialUiTest::SetUp();
    // The table has to exist first, because some tests store or delete cached dynamics before any
    // feed is opened.
    ZQCacheHelper::createListenBarDynamicTable();
    for (const QString& path : {kDynamics, kUsers, kFollow, kProgramme}) m_before[path] = arrived(path);
  }
  // Subtracts the count taken in SetUp. A path that is not in m_before counts from 0, as
  // QHash::value gives a default int.
  int sent(const QString& path) const { return arrived(path) - m_before.value(path); }
  // Pushes a new feed and waits until it leaves ShowLoading, which an error does as well as a
  // table. A wait that runs out is recorded but the feed is still returned, so callers check the
  // state they need.
  Feed* open() {
    auto* feed = new Feed;
    showPushed(feed);
    EXPECT_TRUE(driver->runUntil([&] { return feed->showState() != Feed::ShowLoading; }));
    driver->settle();
    return feed;
  }
  // Makes n dynamics with consecutive ids: some(3, 500) gives 500, 501 and 502. Their nicknames
  // mark them as cached, apart from what the service sends.
  static ZQList<ZQDynamic> some(int n, qint64 firstId) {
    ZQList<ZQDynamic> list;
    for (int i = 0; i < n; ++i) {
      auto d = std::make_shared<ZQDynamic>();
      d->dy_id = firstId + i;
      d->dy_nickName = QStringLiteral("缓存里的%1").arg(i);
      d->dy_entityName = QStringLiteral("潮汐之间");
      d->dy_entityType = 4;
      d->dy_entityId = 104;
      list.append(d);
    }
    return list;
  }
  // Drops the session held in memory, then takes the anonymous id. The test that wants an open
  // feed to react posts LoginUserChangeNotice itself afterwards.
  void logOut() {
    ZQUserManager::shareUserManager().forgetInMemorySession();
    becomeUser(kAnonymousUserId);
  }
  // Looks once and does not wait; a tip that follows a reply needs runUntil around this.
  bool tipShows(const QString& text) { return driver->findByText(text) != nullptr; }
  ZQRefreshFooter* footerOf(Feed* feed) { return footer(feed->tableView()); }

  // Requests per path that had arrived by the end of SetUp.
  QHash<QString, int> m_before;
};

TEST_F(ListenerDynamicFeedTest, LoggedOutTheHottestAnnouncersUnderTheLoginHead) {
  logOut();
  Feed* feed = open();
  EXPECT_EQ(feed->viewType.get(), Feed::HottestAnnouncers);
  // A first page is asked for with opType H and a following one with T, where referId becomes the
  // id of the last dynamic shown.
  EXPECT_TRUE(hasParams(lastParams(kDynamics), {{"type", 1}, {"userId", 0}, {"size", 10}, {"referId", 10}, {"opType", "H"}}));
  ASSERT_EQ(feed->dynamicList().size(), 10);
  ui::TableView* table = feed->tableView();
  // Ten dynamics and the head make eleven rows: row 0 is the head, 30 high, so dynamic i sits at
  // row i + 1 here.
  EXPECT_EQ(table->numberOfRowsInSection(0), 11);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height(), 30);
  EXPECT_TRUE(driver->findByText(QStringLiteral("主播动态")));
  EXPECT_TRUE(driver->findByText(QStringLiteral("立即登录")));
  save(QStringLiteral("personal_feed_hottest_375"));
  driver->tapText(QStringLiteral("立即登录"));
  EXPECT_EQ(login->presented, 1);
  // Stored under the anonymous id; the next page after the last shown, not cached.
  EXPECT_EQ(ZQCacheHelper::getDynamicsWithUserId(kAnonymousUserId, false)->size(), 10);
  feed->loadMore();
  // The second page brings 9, fewer than the 10 asked for, and the footer then reports that
  // nothing more is left.
  ASSERT_TRUE(driver->runUntil([&] { return feed->dynamicList().size() == 19; }));
  EXPECT_TRUE(hasParams(lastParams(kDynamics), {{"type", 1}, {"referId", 97010}, {"opType", "T"}}));
  driver->settle();
  EXPECT_EQ(footerOf(feed)->state(), ZQRefreshFooter::State::NoMoreData);
  EXPECT_EQ(ZQCacheHelper::getDynamicsWithUserId(kAnonymousUserId, false)->size(), 10);
}

// A logged-in user with followed dynamics gets type 2 and no head row, so rows and dynamics share
// their indices, unlike in the logged-out list.
TEST_F(ListenerDynamicFeedTest, TheFollowedPeoplesDynamicsPageByPage) {
  Feed* feed = open();
  EXPECT_EQ(feed->viewType.get(), Feed::Followed);
  EXPECT_TRUE(hasParams(lastParams(kDynamics), {{"type", 2}, {"userId", 3001}, {"referId", 0}, {"opType", "H"}}));
  ASSERT_EQ(feed->dynamicList().size(), 10);
  EXPECT_EQ(feed->tableView()->numberOfRowsInSection(0), 10);
  // A full first page of 10 leaves the footer ready for another; the 3 that follow make 13 and end
  // the paging.
  EXPECT_NE(footerOf(feed)->state(), ZQRefreshFooter::State::NoMoreData);
  save(QStringLiteral("personal_feed_followed_375"));
  feed->loadMore();
  ASSERT_TRUE(driver->runUntil([&] { return feed->dynamicList().size() == 13; }));
  EXPECT_TRUE(hasParams(lastParams(kDynamics), {{"type", 2}, {"referId", 96010}, {"opType", "T"}}));
  driver->settle();
  EXPECT_EQ(footerOf(feed)->state(), ZQRefreshFooter::State::NoMoreData);
  // Offline, neither a pull nor a load-more sends anything.
  const int asked = sent(kDynamics);
  // The count is read before the network goes, so the comparison at the end covers the pull and
  // the load-more together.
  network->setDetail(0);
  feed->pullToRefresh();
  feed->loadMore();
  driver->settle();
  EXPECT_TRUE(tipShows(QStringLiteral("无可用网络，请检查您的网络!")));
  EXPECT_EQ(sent(kDynamics), asked);
}

TEST_F(ListenerDynamicFeedTest, NobodyFollowedOrQuietFollowsGiveRecommendations) {
  struct Case {
    qint64 user;
    qint64 content;
    QString hint;
  };
  // Both users get the same two sections of recommendations; the content value and the hint are
  // what tell the two cases apart.
  const Case cases[] = {{3002, Feed::FollowsNobody, Feed::followsNobodyHint()},
                        {3003, Feed::FollowedQuiet, Feed::quietHint()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    becomeUser(c.user);
    Feed* feed = open();
    ASSERT_EQ(feed->viewType.get(), c.content);
    EXPECT_TRUE(hasParams(lastParams(kUsers), {{"type", 4}, {"size", 4}, {"opType", "H"}}));
    ui::TableView* table = feed->tableView();
    ASSERT_EQ(table->numberOfSections(), 2);
    const int announcers = int(feed->hotAnnouncers().size());
    // Stops here on another count, since the row heights below are written out for exactly four
    // announcers.
    ASSERT_EQ(announcers, 4);
    QList<double> first, second;
    for (int r = 0; r < table->numberOfRowsInSection(0); ++r) first << table->rectForRowAtIndexPath({0, r}).height();
    for (int r = 0; r < table->numberOfRowsInSection(1); ++r) second << table->rectForRowAtIndexPath({1, r}).height();
    // Head, four announcers at rows 1 to 4, then the closing row that opens the full announcer
    // list.
    EXPECT_EQ(first, (QList<double>{30, 62, 62, 62, 62, 46}));
    // The middle row holds the programme panel, which scales with the screen: 260 at a width of
    // 320 becomes 304.6875 at 375. Both factors are exact in binary, so comparing the lists with
    // == holds.
    EXPECT_EQ(second, (QList<double>{30, 375.0 / 320 * 260, 46}));
    // Recommendations are not paged, so there is no footer to pull.
    EXPECT_TRUE(footerOf(feed)->isHidden());
    EXPECT_TRUE(driver->findByText(c.hint));
    save(QStringLiteral("personal_feed_content%1_375").arg(c.content));
  }
}

TEST_F(ListenerDynamicFeedTest, TheCacheAnswersWhileFreshAndWhenTheServiceFails) {
  // Installed before the list is stored, so that storing it and the later advances run on one
  // clock and two hours pass without waiting.
  ScopedVirtualClock clock;
  ZQCacheHelper::cacheDynamics(some(3, 500), 3001);
  Feed* feed = open();
  // No request, and 3 dynamics where the service would give 10, show that the stored list was the
  // answer.
  EXPECT_EQ(sent(kDynamics), 0);
  EXPECT_EQ(feed->dynamicList().size(), 3);
  EXPECT_EQ(feed->viewType.get(), Feed::Followed);
  nav->popViewController(false);
  driver->settle();

  // At 7200 s the list is asked for again, under the loading view.
  clock->advance(7200 * 1000);
  // Holding the reply keeps the feed in ShowLoading long enough to be checked.
  holdNext(kDynamics);
  // Pushed by hand, because open() waits for the loading to end and the held reply would keep it
  // waiting.
  auto* again = new Feed;
  showPushed(again);
  EXPECT_EQ(again->showState(), Feed::ShowLoading);
  release(kDynamics);
  // Waiting for the size as well makes sure that the service's ten, not the three stored before,
  // are on show.
  ASSERT_TRUE(driver->runUntil([&] { return again->showState() == Feed::ShowTable && again->dynamicList().size() == 10; }));
  EXPECT_EQ(sent(kDynamics), 1);

  // A failure behind a stored list of any age shows that list.
  clock->advance(7200 * 1000);
  // The clock was moved on first so that the list is old enough to be asked for again; a fresh one
  // would be shown without any request to fail. The ten that appear were stored by the reply
  // before.
  failNext(kDynamics, QStringLiteral("code=9"));
  Feed* failed = open();
  EXPECT_EQ(failed->dynamicList().size(), 10);
  EXPECT_EQ(failed->showState(), Feed::ShowTable);

  // Nothing stored: the error view, whose button starts again.
  ZQCacheHelper::deleteDynamicsWithUserId(3001);
  failNext(kDynamics, QStringLiteral("code=9"));
  Feed* empty = open();
  EXPECT_EQ(empty->showState(), Feed::ShowError);
  save(QStringLiteral("personal_feed_error_375"));
  ASSERT_TRUE(driver->tap(empty->errorView()->reloadButton())) << driver->lastFailure().toStdString();
  // The failure was set for one request, so the one the button sends succeeds and the table comes.
  ASSERT_TRUE(driver->runUntil([&] { return empty->showState() == Feed::ShowTable; }));
}

// The same refusal is worded by the state of the network: detail 2 blames the connection to the
// server, detail 0 says there is no network.
TEST_F(ListenerDynamicFeedTest, TheErrorViewSaysWhetherTheNetworkOrTheServiceFailed) {
  const struct {
    int detail;
    QString message;
  } cases[] = {
      {2, QStringLiteral("无法连接服务器，请检查您的网络")},
      {0, QStringLiteral("无可用网络，请检查您的网络")},
  };
  for (const auto& c : cases) {
    network->setDetail(c.detail);
    // With a stored list the failure would show that list instead of the error view, so it is
    // removed in each round.
    ZQCacheHelper::deleteDynamicsWithUserId(3001);
    failNext(kDynamics, QStringLiteral("code=9"));
    Feed* feed = open();
    ASSERT_EQ(feed->showState(), Feed::ShowError) << c.detail;
    EXPECT_EQ(feed->errorView()->errorMessageLabel()->text(), c.message);
    EXPECT_TRUE(driver->findByText(c.message));
    nav->popViewController(false);
    driver->settle();
  }
}

TEST_F(ListenerDynamicFeedTest, ALoginChangeLoadsTheOtherListAndALateReplyShowsNothing) {
  Feed* feed = open();
  ASSERT_EQ(feed->viewType.get(), Feed::Followed);
  logOut();
  NotificationCenter::defaultCenter().post(QStringLiteral("LoginUserChangeNotice"));
  // Read straight after the post, with the driver not yet run: the feed switches to loading inside
  // the notice itself.
  EXPECT_EQ(feed->showState(), Feed::ShowLoading);
  ASSERT_TRUE(driver->runUntil([&] { return feed->viewType.get() == Feed::HottestAnnouncers; }));

  // The followed list asked for 3001 comes after the logout: it is stored, not shown.
  becomeUser(3001);
  // With the stored list gone, its return is the sign, awaited below, that the late reply has been
  // handled.
  ZQCacheHelper::deleteDynamicsWithUserId(3001);
  holdNext(kDynamics);
  // Called directly and without posting a login notice, so the feed still shows the hottest
  // announcers while the request for 3001 is under way.
  feed->loadFollowersDynamicsWithLoading(false, false);
  // The third request after the one from open() and the one from the logout. It must have reached
  // the service before the next logout, so that it was asked as 3001.
  ASSERT_TRUE(driver->runUntil([&] { return sent(kDynamics) == 3; }));
  logOut();
  release(kDynamics);
  ASSERT_TRUE(driver->runUntil([&] { return ZQCacheHelper::getDynamicsWithUserId(3001, false).has_value(); }));
  driver->settle();
  EXPECT_EQ(feed->viewType.get(), Feed::HottestAnnouncers);
  // 97001 is the first of the hottest list; a dynamic of the followed list here would mean that
  // the late reply had replaced it.
  EXPECT_EQ(feed->dynamicList().first()->dy_id, 97001);
}

TEST_F(ListenerDynamicFeedTest, ADeletionDropsTheDynamicFromTheListAndTheCache) {
  Feed* feed = open();
  // The shared pointer keeps the dynamic alive after the feed drops it, so its id can still be
  // compared with the stored ones.
  const auto victim = feed->dynamicList().at(2);
  NotificationCenter::defaultCenter().post(QStringLiteral("notificationDeleteDynamic"), nullptr,
                                           QVariantMap{{QStringLiteral("delDynamic"), QVariant::fromValue(victim)}});
  // The list is shorter as soon as the post returns; no run of the driver is needed.
  EXPECT_EQ(feed->dynamicList().size(), 9);
  const auto stored = ZQCacheHelper::getDynamicsWithUserId(3001, false);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->size(), 9);
  for (const auto& d : *stored) EXPECT_NE(d->dy_id, victim->dy_id);
  // A group post's deletion changes nothing.
  NotificationCenter::defaultCenter().post(QStringLiteral("notificationDeleteDynamic"), nullptr,
                                           QVariantMap{{QStringLiteral("delLGDynamic"), QVariant(1)}});
  EXPECT_EQ(feed->dynamicList().size(), 9);
}

TEST_F(ListenerDynamicFeedTest, RowsOpenDetailsAuthorsAndItems) {
  Feed* feed = open();
  ui::TableView* table = feed->tableView();
  // The table's delegate method is called directly, so this checks what a selection opens and not
  // how a touch finds the row.
  feed->didSelectRowAtIndexPath(table, {0, 0});
  driver->settle();
  auto* detail = qobject_cast<ZQDynamicDetailVC*>(nav->topViewController());
  ASSERT_TRUE(detail);
  // Shared pointers are compared, so the detail screen must hold the feed's own object and not an
  // equal copy.
  EXPECT_EQ(detail->curDynamic(), feed->dynamicList().at(0));
  nav->popViewController(false);
  driver->settle();

  // The cell is kept for the later steps, which hand it back to the feed as the sender.
  auto* row = qobject_cast<ZQMsgCommentCell*>(driver->cellAt(table, {0, 0}));
  ASSERT_TRUE(row);
  // The author.
  ASSERT_TRUE(driver->tap(row->avatar())) << driver->lastFailure().toStdString();
  driver->settle();
  auto* centre = qobject_cast<ZQPersonalCenterVC*>(nav->topViewController());
  ASSERT_TRUE(centre);
  EXPECT_EQ(centre->curAnnouncer()->aId, feed->dynamicList().at(0)->dy_userId);
  nav->popViewController(false);
  driver->settle();

  // A book that is not stored is loaded first; a programme not stored is asked for.
  feed->didClickEntityCoverInCell(row);  // row 0 is about a book
  ASSERT_TRUE(driver->runUntil([&] { return qobject_cast<ZQBBookDetailVC*>(nav->topViewController()) != nullptr; }));
  nav->popViewController(false);
  driver->settle();
  auto* programmeRow = qobject_cast<ZQMsgCommentCell*>(driver->cellAt(table, {0, 1}));
  // The pointer is tested before its dynamic is read. Row 1 must be about a programme (type 2) for
  // the request checked below.
  ASSERT_TRUE(programmeRow && programmeRow->dynamic()->dy_entityType == 2);
  feed->didClickWholeEntityViewInCell(programmeRow);
  ASSERT_TRUE(driver->runUntil([&] { return qobject_cast<ZQLProgrammeDetailVC*>(nav->topViewController()) != nullptr; }));
  EXPECT_TRUE(hasParams(lastParams(kProgramme), {{"id", programmeRow->dynamic()->dy_entityId}}));
  nav->popViewController(false);
  driver->settle();
  // A bad "ablumn" opens nothing; an empty name gives a tip, though the cover still tries.
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  const int asked = sent(kProgramme);
  programmeRow->dynamic()->dy_entityId = 209;  // a programme not stored yet
  // The status reports success, but a string stands where the programme's data should be, so the
  // reply arrives and still gives nothing to open.
  answerNext(kProgramme, QStringLiteral(R"({"status": 0, "ablumn": "x"})"));
  feed->didClickEntityCoverInCell(programmeRow);
  ASSERT_TRUE(driver->runUntil([&] { return sent(kProgramme) == asked + 1; }));
  driver->settle();
  EXPECT_EQ(nav->topViewController(), feed);
  // The list hands out shared objects, so clearing the name here changes the feed's own dynamic.
  // Selecting the row and touching its whole entity view must then both leave the feed on top.
  feed->dynamicList().at(0)->dy_entityName.clear();
  feed->didSelectRowAtIndexPath(table, {0, 0});
  feed->didClickWholeEntityViewInCell(row);
  EXPECT_EQ(nav->topViewController(), feed);
  EXPECT_TRUE(tipShows(QStringLiteral("该资源不存在或已被删除")));
}

// Walks through the recommendations of a user who follows nobody: the closing row of each section,
// an announcer's row, then a follow that succeeds and an unfollow that is refused.
TEST_F(ListenerDynamicFeedTest, RecommendedAnnouncersOpenFollowAndUnfollow) {
  becomeUser(3002);
  Feed* feed = open();
  ASSERT_EQ(feed->viewType.get(), Feed::FollowsNobody);
  ui::TableView* table = feed->tableView();
  feed->didSelectRowAtIndexPath(table, {0, 5});
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQAnnouncerListVC*>(nav->topViewController()));
  nav->popViewController(false);
  driver->settle();
  feed->didSelectRowAtIndexPath(table, {1, 2});
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQProgrammeListVC*>(nav->topViewController()));
  nav->popViewController(false);
  driver->settle();
  feed->didSelectRowAtIndexPath(table, {0, 1});
  driver->settle();
  // Row 0 is the section's head, so row 1 is announcer 0.
  EXPECT_EQ(qobject_cast<ZQPersonalCenterVC*>(nav->topViewController())->curAnnouncer(), feed->hotAnnouncers().at(0));
  nav->popViewController(false);
  driver->settle();

  auto* row = qobject_cast<ZQAnnouncerListCell*>(driver->cellAt(table, {0, 1}));
  ASSERT_TRUE(row);
  // The record is shared with the cell, so a->isFollow read later shows what the refused unfollow
  // did to it.
  const auto a = row->cellData();
  row->didClickFollowButton();
  driver->settle();
  EXPECT_EQ(row->followButton()->titleForState(ui::StateNormal), QStringLiteral("已关注"));
  ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("关注成功")); }));
  // The follow also leaves no stored announcer of type 4, the type the recommendation request
  // carries.
  EXPECT_TRUE(ZQDBManager::shareDBManager().queryAllAnnouncersWithType(4).isEmpty());
  // A refused unfollow puts the button and the record back.
  // Held, so that the button's change shows before the refusal comes.
  holdNext(kFollow, QStringLiteral("content=") +
                        QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral(R"({"status": 7, "msg": "稍后再试"})"))));
  row->didClickFollowButton();
  driver->settle();
  // Unfollowing asks first; the request goes out after this confirmation, while following needed
  // none.
  driver->tapText(QStringLiteral("确定"));
  driver->settle();
  // The title has already changed although the service has not answered, which is why a refusal
  // has something to put back.
  EXPECT_EQ(row->followButton()->titleForState(ui::StateNormal), QStringLiteral("加关注"));
  release(kFollow);
  ASSERT_TRUE(driver->runUntil([&] { return a->isFollow == 1; }));
  // The tip may wait behind the one before it.
  EXPECT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("稍后再试")); }));
  EXPECT_EQ(row->followButton()->titleForState(ui::StateNormal), QStringLiteral("已关注"));
  // The last announcer row has no lines.
  auto* last = qobject_cast<ZQAnnouncerListCell*>(driver->cellAt(table, {0, 4}));
  ASSERT_TRUE(last);
  // Rows 1 to 4 are the announcers, so row 4 closes the group.
  EXPECT_TRUE(last->bottomPartLine()->isHidden() && last->bottomWholeLine()->isHidden());
}

// The heights come from a static method, so no feed, service or driver is needed. Fixed metrics
// keep the results independent of the host's fonts.
TEST(ListenerDynamicHeightsTest, RowsGrowWithTheirDescription) {
  ui::TextMetrics::install(std::make_shared<ui::FixedMetrics>());
  // Sets the description alone; the other fields keep their defaults.
  auto d = [](const QString& text) {
    ZQDynamic x;
    x.dy_des = text;
    return x;
  };
  const double line = ui::TextMetrics::shared().lineHeight(ui::TextMetrics::shared().font(15));
  EXPECT_EQ(ZQListenerDynamicVC::heightForDynamic(d(QString())), 150);
  // One line adds its own height to the 150 of a row without a description: with a line of 18 that
  // is 168.
  EXPECT_EQ(ZQListenerDynamicVC::heightForDynamic(d(QStringLiteral("好"))), 150 + std::ceil(line) * 0 + line);
  // 40 characters of 15 points need more than one line. The 10000 below give the same 190, so the
  // growth stops at 40 over the empty row.
  EXPECT_EQ(ZQListenerDynamicVC::heightForDynamic(d(QString(40, QChar(u'书')))), 190);
  // Blank text is not treated as an absent description: the row comes out 5 lower than the 150 for
  // an empty string.
  EXPECT_EQ(ZQListenerDynamicVC::heightForDynamic(d(QStringLiteral("  \n \n "))), 145);
  EXPECT_EQ(ZQListenerDynamicVC::heightForDynamic(d(QString(10000, QChar(u'长')))), 190);
  // The metrics are global, so they are taken out again for the tests that follow. The checks
  // above are EXPECTs, which do not return early, so this line is reached.
  ui::TextMetrics::install(nullptr);
}

// The fixture is itself the panel's delegate and records each item it is told of, null ones
// included.
class EntityGroupTest : public ::testing::Test, public ZQEntityGroupViewDelegate {
 protected:
  // The device profile is global and the test narrows it to 320, so the 375 one is put back.
  void TearDown() override { Device::setProfile(DeviceProfile::phone375x667()); }
  void didTouchEntityViewData(const std::shared_ptr<ZQBaseModel>& item) override { touched.append(item); }
  ZQList<ZQBaseModel> touched;
  // Passed to setDelegate beside the fixture. As a member it outlives the panel, which is local to
  // the test.
  QObject owner;
};

TEST_F(EntityGroupTest, SixSquaresFromTheScreenWidthFilledInOrder) {
  // Arguments are row, column and width. Four gaps of 5 leave (320 - 20) / 3 = 100 for a square,
  // and its height is 1.23 times that. Column 1 starts at 5 + 100 + 5 = 110; row 1 starts at 5 +
  // 123 + 5 = 133.
  EXPECT_EQ(ZQEntityGroupView::squareFrame(0, 0, 320), QRectF(5, 5, 100, 123));
  EXPECT_EQ(ZQEntityGroupView::squareFrame(0, 1, 320).x(), 110);
  EXPECT_EQ(ZQEntityGroupView::squareFrame(1, 2, 320), QRectF(215, 133, 100, 123));
  const QRectF wide = ZQEntityGroupView::squareFrame(1, 2, 375);
  EXPECT_DOUBLE_EQ(wide.width(), 355.0 / 3);
  EXPECT_DOUBLE_EQ(wide.height(), 1.23 * 355.0 / 3);
  // Three squares share 355 and three gaps of 5 come before the last edge: 15 + 355 = 370, which
  // leaves the fourth gap at the right. Thirds are not exact, hence the tolerant comparison.
  EXPECT_DOUBLE_EQ(wide.right(), 370);

  ui::UiDriver driver;
  // Set before the panel is built, so that its squares are laid out for the narrow screen.
  Device::setProfile(DeviceProfile::phone320x568());
  ZQEntityGroupView group(QRectF(0, 0, 320, 260));
  group.setDelegate(this, &owner);
  ASSERT_EQ(group.squares().size(), 6);
  EXPECT_EQ(group.squares().at(4)->entityName()->frame().y(), 104);
  // A tap before anything was shown reports no item.
  group.squares().at(0)->tapEntitySquareView();
  ASSERT_EQ(touched.size(), 1);
  EXPECT_FALSE(touched.at(0));
  // Two more items than there are squares, so the sixth square must show item 5 and the surplus
  // must do no harm.
  ZQList<ZQBaseModel> eight;
  for (int i = 0; i < 8; ++i) {
    auto p = ZQProgramme::getProgrammeDetailWithDataSource(
        json(i == 0 ? R"({"id": 1, "name": "零", "cover": null})" : R"({"id": 2, "name": "节目"})"));
    // A programme that could not be read is replaced by an empty one, which keeps eight entries
    // and their indices.
    eight.append(p ? std::static_pointer_cast<ZQBaseModel>(p) : std::make_shared<ZQProgramme>());
  }
  group.setupEmtityGroupViewWithEntitys(eight);
  driver.settle();
  EXPECT_EQ(group.squares().at(5)->entityData(), eight.at(5));
  // Item 0 came with a null cover, so its square shows the placeholder picture.
  EXPECT_TRUE(group.squares().at(0)->entityCover()->image() == ui::ImageStore::named(QStringLiteral("square_loading")));
  // A shorter list leaves the squares after it as they were.
  group.setupEmtityGroupViewWithEntitys(eight.mid(6, 2));
  // Items 6 and 7 go into squares 0 and 1, while square 2 keeps item 2; a tap on square 3
  // accordingly still reports item 3.
  EXPECT_EQ(group.squares().at(0)->entityData(), eight.at(6));
  EXPECT_EQ(group.squares().at(2)->entityData(), eight.at(2));
  group.squares().at(3)->tapEntitySquareView();
  EXPECT_EQ(touched.last(), eight.at(3));
}

}  // namespace
}  // namespace zq::test::listener_dynamic_feed_test
