// The hot announcers screen through the test driver against the local service: its load
// chains (what each trigger asks of the server and of the stored lists), the grids and
// the list section, the footer, following and unfollowing from the rows, follow changes
// made elsewhere, the search bar, taps, hostile lists and its pictures.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSql.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/net/NetworkInfo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/image/ImageDownloader.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "search/ui/ZQAnnouncerSearchResultVC.h"
#include "search/ui/ZQNewAnnouncerSearchVC.h"
#include "social/ZQFollowManager.h"
#include "social/ui/announcers/ZQAnnouncerListCell.h"
#include "social/ui/announcers/ZQAnnouncerView.h"
#include "social/ui/announcers/ZQHotAnnouncerVC.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq::test::hot_announcer_screen_test {
namespace {

using Footer = ZQRefreshFooter::State;
using Trigger = ZQHotAnnouncerVC::Trigger;
const QString kUsersPath = QStringLiteral("/zzharu/snsresource/getRecommendUsers.action");
const QString kFollowPath = QStringLiteral("/zzharu/snsresource/addFollower.action");
const QString kNoNetwork = QStringLiteral("无可用网络，请检查您的网络");

class HotAnnouncerScreenTest : public SocialUiTest {
 protected:
  void SetUp() override {
    SocialUiTest::SetUp();
    auto& db = ZQDBManager::shareDBManager().dbOperation();
    db.modifyRecordBySqlString(ZQStatement("delete from Follow"));
    db.modifyRecordBySqlString(ZQStatement("delete from Announcers"));
  }
  ZQHotAnnouncerVC* open() {
    auto* screen = new ZQHotAnnouncerVC;
    showPushed(screen);
    EXPECT_TRUE(driver->runUntil([&] { return screen->loadingWaitingView()->isHidden(); }));
    EXPECT_TRUE(spinUntilNoRequestInFlight());
    driver->settle();
    return screen;
  }
  // The requests of the recommended-announcer path the service got since `from`, by type.
  static QVariantMap paramsOf(const QJsonValue& request) {
    QVariantMap params = request.toObject().value("query").toObject().toVariantMap();
    params.insert(request.toObject().value("form").toObject().toVariantMap());
    return params;
  }
  QList<int> typesSince(int from) {
    QList<int> types;
    const QJsonArray all = received(kUsersPath);
    for (qsizetype i = from; i < all.size(); ++i) types << paramsOf(all.at(i)).value("type").toInt();
    return types;
  }
  int usersSent() { return int(received(kUsersPath).size()); }
  static ZQRefreshFooter* footerOf(ZQHotAnnouncerVC* s) { return footer(s->tableView()); }
  void nextPage(ZQHotAnnouncerVC* s) {
    ZQRefreshFooter* f = footerOf(s);
    ASSERT_TRUE(f);
    f->beginRefreshing();
    ASSERT_TRUE(driver->runUntil([&] { return f->state() != Footer::Refreshing; }));
    driver->settle();
  }
  void pull(ZQHotAnnouncerVC* s) {
    ZQRefreshHeader* h = header(s->tableView());
    ASSERT_TRUE(h);
    h->beginRefreshing();
    ASSERT_TRUE(driver->runUntil([&] { return h->state() != ZQRefreshHeader::State::Refreshing; }));
    ASSERT_TRUE(spinUntilNoRequestInFlight());
    driver->settle();
  }
  ZQAnnouncerListCell* listRow(ZQHotAnnouncerVC* s, int index) {
    return qobject_cast<ZQAnnouncerListCell*>(driver->cellAt(s->tableView(), {2, index + 1}));
  }
  QList<ZQAnnouncerView*> badgesOf(ZQHotAnnouncerVC* s, int section) {
    ui::TableViewCell* grid = driver->cellAt(s->tableView(), {section, 1});
    return grid ? driver->findAll<ZQAnnouncerView>(grid->contentView()) : QList<ZQAnnouncerView*>();
  }
  bool tipShows(const QString& text) { return driver->findByText(text) != nullptr; }
  static QString titleOf(ZQAnnouncerListCell* row) { return row->followButton()->titleForState(ui::StateNormal); }
};

TEST_F(HotAnnouncerScreenTest, EachTriggerAsksTheServerOrTheStoredListsAsItsChainSays) {
  using Step = ZQHotAnnouncerVC::Step;
  // Allow-cache and reset-time flags of the two requests of each chain.
  struct Case {
    Trigger trigger;
    bool online;
    Step recommended;
    std::optional<Step> recent;
  };
  const Case cases[] = {
      {Trigger::FirstLoad, true, {true, false}, Step{true, true}},
      {Trigger::Retry, false, {true, false}, Step{true, true}},
      {Trigger::Pull, true, {false, false}, Step{false, true}},
      {Trigger::Pull, false, {true, false}, Step{true, true}},
      {Trigger::LoginChange, true, {true, true}, std::nullopt},
  };
  for (const Case& c : cases) {
    const ZQHotAnnouncerVC::Chain chain = ZQHotAnnouncerVC::chainFor(c.trigger, c.online);
    EXPECT_EQ(chain.recommended, c.recommended) << int(c.trigger) << c.online;
    EXPECT_EQ(chain.recent, c.recent) << int(c.trigger) << c.online;
  }

  // First load on an empty store: the server, recommended list first, then the new one.
  ZQHotAnnouncerVC* screen = open();
  EXPECT_EQ(typesSince(0), (QList<int>{1, 2}));
  const QJsonArray sent = received(kUsersPath);
  EXPECT_TRUE(hasParams(paramsOf(sent.at(0)),
                        {{"opType", "H"}, {"referId", 0}, {"size", 18}, {"needAlbum", 1}, {"needFollow", 1}}));
  EXPECT_TRUE(hasParams(lastParams(kUsersPath), {{"referId", 0}, {"size", 8}, {"needAlbum", 0}, {"needFollow", 0}}));
  EXPECT_EQ(screen->recommendAnnouncers().size(), 20);
  EXPECT_EQ(screen->recentAnnouncers().size(), 10);  // 12 came
  EXPECT_FALSE(screen->tableView()->isHidden());

  // Again within the day: both lists from the store (a page of each), nothing sent.
  int from = usersSent();
  screen = open();
  EXPECT_EQ(typesSince(from), QList<int>());
  EXPECT_EQ(screen->recommendAnnouncers().size(), 18);
  EXPECT_EQ(screen->recentAnnouncers().size(), 8);

  // A pull online asks the server for both however fresh the store is.
  pull(screen);
  EXPECT_EQ(typesSince(from), (QList<int>{1, 2}));

  // Offline the pull tells so and shows the stored lists.
  from = usersSent();
  network->setDetail(0);
  pull(screen);
  EXPECT_TRUE(tipShows(kNoNetwork));
  EXPECT_EQ(typesSince(from), QList<int>());
  EXPECT_EQ(screen->recommendAnnouncers().size(), 18);
  network->setDetail(2);

  // A day later the first load asks the server again.
  driver->advance(86400 * 1000 + 1000);
  from = usersSent();
  screen = open();
  EXPECT_EQ(typesSince(from), (QList<int>{1, 2}));

  // A login change: only the recommended list, of the new user (nothing stored for it).
  from = usersSent();
  answerNext(kUsersPath, recommendedUsersReply(7001, 9));
  becomeUser(3002);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
  ASSERT_TRUE(driver->runUntil([&] { return screen->recommendAnnouncers().size() == 9; }));
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  EXPECT_EQ(typesSince(from), QList<int>{1});
  EXPECT_EQ(screen->recentAnnouncers().size(), 10);  // as the last first load left it
}

TEST_F(HotAnnouncerScreenTest, AFailedChainShowsTheErrorViewWithoutDataAndKeepsTheTableWithIt) {
  failNext(kUsersPath, QStringLiteral("code=9"));
  ZQHotAnnouncerVC* screen = open();
  EXPECT_FALSE(screen->errorView()->isHidden());
  EXPECT_TRUE(screen->tableView()->isHidden());
  EXPECT_EQ(typesSince(0), QList<int>{1});  // the second waits for the first
  save(QStringLiteral("hot_announcers_failed_375"));

  // The retry shows the loading view first, then the lists.
  holdNext(kUsersPath);
  ASSERT_TRUE(driver->tap(screen->errorView()->reloadButton())) << driver->lastFailure().toStdString();
  EXPECT_FALSE(screen->loadingWaitingView()->isHidden());
  EXPECT_TRUE(screen->errorView()->isHidden());
  save(QStringLiteral("hot_announcers_loading_375"));
  release(kUsersPath);
  ASSERT_TRUE(driver->runUntil([&] { return !screen->tableView()->isHidden(); }));
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  EXPECT_EQ(screen->recentAnnouncers().size(), 10);

  // With data, a failed pull (nothing stored to fall back on) keeps the table.
  ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(ZQStatement("delete from Announcers"));
  failNext(kUsersPath, QStringLiteral("code=9"));
  pull(screen);
  EXPECT_FALSE(screen->tableView()->isHidden());
  EXPECT_TRUE(screen->errorView()->isHidden());
  EXPECT_TRUE(screen->loadingWaitingView()->isHidden());
}

TEST_F(HotAnnouncerScreenTest, GridsTakeTheFirstEightAndTheListTheRest) {
  struct Case {
    int recommended;
    int listRows;   // section 2
    int firstGrid;  // badges
  };
  for (const Case& c : {Case{20, 13, 8}, Case{8, 1, 8}, Case{7, 0, 0}, Case{0, 0, 0}, Case{30, 23, 8}}) {
    SCOPED_TRACE(c.recommended);
    ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(ZQStatement("delete from Announcers"));
    answerNext(kUsersPath, recommendedUsersReply(5001, c.recommended));
    ZQHotAnnouncerVC* screen = open();
    ui::TableView* table = screen->tableView();
    ASSERT_EQ(table->numberOfSections(), 3);
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    EXPECT_EQ(table->numberOfRowsInSection(1), 3);
    EXPECT_EQ(table->numberOfRowsInSection(2), c.listRows);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}).height(), 205);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 2}).height(), 10);
    const auto badges = badgesOf(screen, 0);
    ASSERT_EQ(badges.size(), c.firstGrid);
    if (c.firstGrid) {
      // Reading order, centres from the column width and the badge's own height.
      const double w = Device::profile().width / 4, h = badges[0]->frame().height();
      for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(badges[k]->announcer(), screen->recommendAnnouncers().at(k));
        EXPECT_EQ(badges[k]->center(), QPointF(w * (k % 4) + w / 2, (h + 10) * (k / 4) + h / 2 + 6)) << k;
      }
    }
    if (c.listRows > 1) {
      ZQAnnouncerListCell* row = listRow(screen, 0);
      ASSERT_TRUE(row);
      EXPECT_EQ(row->cellData(), screen->recommendAnnouncers().at(8));
      EXPECT_EQ(row->type(), 0);
      EXPECT_EQ(table->rectForRowAtIndexPath({2, 1}).height(), 62);
    }
    // The new announcers' grid: 12 came, 10 kept, 8 shown.
    EXPECT_EQ(badgesOf(screen, 1).size(), 8);
    if (c.recommended == 20) save(QStringLiteral("hot_announcers_375"));
  }
}

TEST_F(HotAnnouncerScreenTest, AShortListLeavesAReusedGridRowEmpty) {
  // Seven new announcers for this user: its grid row must not keep the other grid.
  becomeUser(6007);
  ZQHotAnnouncerVC* screen = open();
  ASSERT_EQ(screen->recentAnnouncers().size(), 7);
  ui::TableView* table = screen->tableView();
  ui::TableViewCell* first = driver->cellAt(table, {0, 1});
  ASSERT_EQ(driver->findAll<ZQAnnouncerView>(first->contentView()).size(), 8);
  // Scroll the first grid out, so that its row is reused for the second.
  table->setContentOffset(QPointF(0, 300));
  driver->settle();
  ui::TableViewCell* second = driver->cellAt(table, {1, 1});
  ASSERT_TRUE(second);
  EXPECT_TRUE(driver->findAll<ZQAnnouncerView>(second->contentView()).isEmpty());
  // Whichever row the table hands back: the short list empties it.
  screen->configureRecentAnnouncersCell(first);
  EXPECT_TRUE(driver->findAll<ZQAnnouncerView>(first->contentView()).isEmpty());
  EXPECT_EQ(table->rectForRowAtIndexPath({1, 1}).height(), 205);
  table->setContentOffset(QPointF(0, 0));
  driver->settle();
  EXPECT_EQ(badgesOf(screen, 0).size(), 8);
}

TEST_F(HotAnnouncerScreenTest, LoadMoreAppendsAfterTheLastAndPullsMarkTheFooter) {
  answerNext(kUsersPath, recommendedUsersReply(5001, 18));
  ZQHotAnnouncerVC* screen = open();
  struct Page {
    int count;
    Footer after;
  };
  int total = 18;
  for (const Page& p : {Page{10, Footer::Idle}, Page{9, Footer::NoMoreData}}) {
    SCOPED_TRACE(p.count);
    const qint64 last = screen->recommendAnnouncers().last()->aId;
    footerOf(screen)->resetNoMoreData();
    answerNext(kUsersPath, recommendedUsersReply(6001 + total, p.count));
    nextPage(screen);
    EXPECT_TRUE(hasParams(lastParams(kUsersPath), {{"opType", "H"}, {"referId", last}, {"size", 20}, {"type", 1},
                                                   {"needAlbum", 1}, {"needFollow", 1}}));
    total += p.count;
    EXPECT_EQ(screen->recommendAnnouncers().size(), total);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(2), total - 7);
    EXPECT_EQ(footerOf(screen)->state(), p.after);
  }
  // A refused page: the error's tip, nothing appended.
  footerOf(screen)->resetNoMoreData();
  failNext(kUsersPath, QStringLiteral("code=9"));
  nextPage(screen);
  EXPECT_TRUE(tipShows(QStringLiteral("操作失败")));
  EXPECT_EQ(screen->recommendAnnouncers().size(), total);
  // Offline: its own tip, nothing sent.
  const int sent = usersSent();
  network->setDetail(0);
  nextPage(screen);
  EXPECT_TRUE(tipShows(kNoNetwork + QStringLiteral("!")));
  EXPECT_EQ(usersSent(), sent);
  network->setDetail(2);

  // After a pull, 8 to 17 recommended entries end the list; 7 or 18 do not.
  for (const auto& [count, after] : {std::pair{17, Footer::NoMoreData}, std::pair{18, Footer::Idle},
                                     std::pair{8, Footer::NoMoreData}, std::pair{7, Footer::Idle}}) {
    SCOPED_TRACE(count);
    answerNext(kUsersPath, recommendedUsersReply(5001, count));
    pull(screen);
    EXPECT_EQ(screen->recommendAnnouncers().size(), count);
    EXPECT_EQ(footerOf(screen)->state(), after);
  }
}

TEST_F(HotAnnouncerScreenTest, FollowAndUnfollowFromTheListRows) {
  // Rows: 5009 not followed, 5010 followed, 4666 (refused by the service), 5012 followed.
  QJsonObject reply = QJsonDocument::fromJson(recommendedUsersReply(5001, 12, {5010, 5012}).toUtf8()).object();
  QJsonArray list = reply.value("list").toArray();
  QJsonObject refused = list.at(10).toObject();
  refused.insert("userId", 4666);
  list.replace(10, refused);
  reply.insert("list", list);
  answerNext(kUsersPath, QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
  ZQHotAnnouncerVC* screen = open();
  const auto record = [&](int i) { return screen->recommendAnnouncers().at(8 + i); };
  // The scroll brings the footer into view, which asks for the next page. Its reply reloads
  // the table, and a reload hands the rows' cells out again in another order: landing
  // between finding a row's button and the tap, it put that button on a followed row (the
  // unfollow question instead of a follow). So the page is in before any row is tapped.
  screen->tableView()->setContentOffset(QPointF(0, 500));
  ASSERT_TRUE(driver->runUntil([&] { return footerOf(screen)->state() != Footer::Refreshing; }));
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  driver->settle();

  // Accepted follow: the row at once, the tip once the service accepts.
  holdNext(kFollowPath);
  ASSERT_TRUE(driver->tap(listRow(screen, 0)->followButton())) << driver->lastFailure().toStdString();
  EXPECT_EQ(titleOf(listRow(screen, 0)), QStringLiteral("已关注"));
  EXPECT_FALSE(tipShows(QStringLiteral("关注成功")));
  release(kFollowPath);
  ASSERT_TRUE(driver->runUntil([&] { return tipShows(QStringLiteral("关注成功")); }));
  EXPECT_TRUE(hasParams(lastParams(kFollowPath), {{"userIds", "5009"}, {"type", 1}}));
  EXPECT_EQ(record(0)->isFollow, 1);

  // Refused follow: the error's tip, row and record back.
  ASSERT_TRUE(driver->tap(listRow(screen, 2)->followButton()));
  ASSERT_TRUE(driver->runUntil([&] { return record(2)->isFollow == 0 && titleOf(listRow(screen, 2)) == "加关注"; }));
  ASSERT_TRUE(spinUntilNoRequestInFlight());

  struct Case {
    const char* name;
    int row;
    QString button;
    QString rule;  // of the unfollow request
    QString title;
    qint64 isFollow;
    int sent;
  };
  const Case cases[] = {
      {"cancelled", 1, QStringLiteral("取消"), {}, QStringLiteral("已关注"), 1, 0},
      {"refused", 3, QStringLiteral("确定"), QStringLiteral("code=9&hold=1"), QStringLiteral("已关注"), 1, 1},
      {"confirmed", 1, QStringLiteral("确定"), {}, QStringLiteral("加关注"), 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = int(received(kFollowPath).size());
    if (!c.rule.isEmpty()) failNext(kFollowPath, c.rule);
    ASSERT_TRUE(driver->tap(listRow(screen, c.row)->followButton()));
    driver->settle();
    auto* alert = driver->findAll<ZQAlertView>().value(0);
    ASSERT_TRUE(alert);
    EXPECT_TRUE(driver->findByText(QStringLiteral("确定取消关注？"), alert));
    ASSERT_TRUE(driver->tapText(c.button)) << driver->lastFailure().toStdString();
    if (!c.rule.isEmpty()) release(kFollowPath);
    ASSERT_TRUE(spinUntilNoRequestInFlight());
    driver->settle();
    if (c.button == QStringLiteral("确定")) {
      EXPECT_TRUE(hasParams(lastParams(kFollowPath), {{"userIds", record(c.row)->aId}, {"type", 2}}));
    }
    if (std::string(c.name) == "confirmed") {
      EXPECT_TRUE(tipShows(QStringLiteral("取消关注成功")));
    }
    EXPECT_EQ(int(received(kFollowPath).size()) - before, c.sent);
    EXPECT_EQ(record(c.row)->isFollow, c.isFollow);
    screen->tableView()->reloadData();
    driver->settle();
    EXPECT_EQ(titleOf(listRow(screen, c.row)), c.title);
  }

  // Logged out: the login screen, nothing sent.
  becomeUser(kAnonymousUserId);
  const int before = int(received(kFollowPath).size());
  ASSERT_TRUE(driver->tap(listRow(screen, 0)->followButton()));
  driver->settle();
  EXPECT_EQ(login->presented, 1);
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  EXPECT_EQ(int(received(kFollowPath).size()), before);
}

TEST_F(HotAnnouncerScreenTest, AFollowChangeElsewhereReplacesOnlyTheRecommendedEntry) {
  answerNext(kUsersPath, recommendedUsersReply(5001, 10));
  ZQHotAnnouncerVC* screen = open();
  const auto post = [](const std::shared_ptr<ZQAnnouncer>& a) {
    NotificationCenter::defaultCenter().post(
        QString::fromLatin1(FollowManagerNotificationFollowStateDidChange), nullptr,
        QVariantMap{{QString::fromLatin1(kNotificationAnnouncerFollowStateChange), QVariant::fromValue(a)}});
  };
  // Only among the new announcers: nothing changes.
  const ZQList<ZQAnnouncer> before = screen->recommendAnnouncers();
  auto recent = std::make_shared<ZQAnnouncer>(*screen->recentAnnouncers().at(0));
  recent->isFollow = 1;
  post(recent);
  drainMainQueue();
  EXPECT_EQ(screen->recommendAnnouncers(), before);
  EXPECT_NE(screen->recentAnnouncers().at(0), recent);

  auto changed = std::make_shared<ZQAnnouncer>(*before.at(9));
  changed->isFollow = 1;
  post(changed);
  ASSERT_TRUE(driver->runUntil([&] { return screen->recommendAnnouncers().at(9) == changed; }));
  driver->settle();
  EXPECT_EQ(titleOf(listRow(screen, 1)), QStringLiteral("已关注"));
}

TEST_F(HotAnnouncerScreenTest, TheSearchBarRowsAndBadgesOpenTheirScreensAndBackLeaves) {
  ZQHotAnnouncerVC* screen = open();
  EXPECT_EQ(screen->searchBar()->placeholder(), QStringLiteral("搜索主播"));
  EXPECT_EQ(screen->searchBar()->frame().height(), 43);
  ASSERT_TRUE(driver->tap(screen->searchBar()->searchField())) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQNewAnnouncerSearchVC*>(nav->topViewController()));
  EXPECT_FALSE(screen->searchBar()->isEditing());
  nav->popToViewController(screen, false);
  driver->settle();

  struct Tap {
    const char* name;
    std::function<void()> tap;
    int record;
    bool updatesFollow;
  };
  const Tap taps[] = {
      {"a list row", [&] { screen->didSelectRowAtIndexPath(screen->tableView(), {2, 2}); }, 9, true},
      {"an avatar", [&] { ASSERT_TRUE(driver->tap(listRow(screen, 0)->announcerAvatar())); }, 8, false},
      {"a badge", [&] { ASSERT_TRUE(driver->tap(badgesOf(screen, 0).at(5)->coverImageView())); }, 5, false},
  };
  for (const Tap& t : taps) {
    SCOPED_TRACE(t.name);
    t.tap();
    driver->settle();
    auto* centre = qobject_cast<ZQPersonalCenterVC*>(nav->topViewController());
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->type(), 1);
    EXPECT_EQ(centre->curAnnouncer(), screen->recommendAnnouncers().at(t.record));
    EXPECT_EQ(centre->needUpdateDBFollowState(), t.updatesFollow);
    nav->popToViewController(screen, false);
    driver->settle();
  }
  // The title rows select nothing.
  screen->didSelectRowAtIndexPath(screen->tableView(), {2, 0});
  driver->settle();
  EXPECT_EQ(nav->topViewController(), screen);
  ASSERT_TRUE(driver->tapAccessibilityLabel(QStringLiteral("返回按钮"))) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_NE(nav->topViewController(), screen);
}

TEST_F(HotAnnouncerScreenTest, TheDemoUserSeesTheCatalogueAnnouncers) {
  auto user = std::make_shared<ZQUser>();
  user->userId = 2001;
  user->token = QStringLiteral("demo-user-token-2001");
  ZQUserManager::shareUserManager().setActiveUser(user);
  ZQHotAnnouncerVC* screen = open();
  ASSERT_EQ(screen->recommendAnnouncers().size(), 8);
  QStringList names;
  for (ZQAnnouncerView* badge : badgesOf(screen, 0)) names << badge->nickLabel()->text();
  EXPECT_EQ(names, QStringList({"阿福", "南风", "小满", "白露", "林溪", "老周", "陈墨", "青禾"}));
  EXPECT_EQ(badgesOf(screen, 1).at(0)->nickLabel()->text(), QStringLiteral("青禾"));
  EXPECT_EQ(screen->tableView()->numberOfRowsInSection(2), 1);
  // The page after the last is empty.
  nextPage(screen);
  EXPECT_TRUE(hasParams(lastParams(kUsersPath), {{"referId", 3005}}));
  EXPECT_EQ(footerOf(screen)->state(), Footer::NoMoreData);
  EXPECT_EQ(screen->recommendAnnouncers().size(), 8);
  // Once the avatars asked for have come (and faded in).
  EXPECT_TRUE(spinUntil([&] {
    driver->settle();
    for (const QJsonValue& r : control(*service, QStringLiteral("/_test/received")).value("list").toArray()) {
      const QString path = r.toObject().value("path").toString();
      const QUrl url(service->baseUrl() + path);
      if (path.startsWith(QStringLiteral("/files/images/")) && !ImageDownloader::shared().isCached(url) &&
          !ImageDownloader::shared().isFailed(url))
        return false;
    }
    return HttpClient::shared().operationCount() == 0;
  }));
  driver->advance(1000);
  save(QStringLiteral("hot_announcers_demo_375"));
}

TEST_F(HotAnnouncerScreenTest, HostileListsAndLongNamesShowWithoutHarm) {
  useProfile(DeviceProfile::phone320x568());
  // Fifty announcers for this user, the first three named by 1,000 characters.
  becomeUser(6050);
  ZQHotAnnouncerVC* screen = open();
  ASSERT_EQ(screen->recommendAnnouncers().size(), 50);
  EXPECT_EQ(screen->recommendAnnouncers().at(0)->nickName.size(), 1000);
  save(QStringLiteral("hot_announcers_long_names_320"));
  ui::TableView* table = screen->tableView();
  EXPECT_EQ(table->numberOfRowsInSection(2), 43);
  table->setContentOffset(QPointF(0, table->contentSize().height() - table->bounds().height()));
  driver->settle();
  // Ids that are not numbers.
  answerNext(kUsersPath, QStringLiteral(R"({"status":0,"list":[{"userId":"abc","nickName":"x"},{"userId":null},7]})"));
  pull(screen);
  EXPECT_EQ(table->numberOfRowsInSection(2), std::max(0, int(screen->recommendAnnouncers().size()) - 7));
  table->setContentOffset(QPointF(0, 0));
  answerNext(kUsersPath, recommendedUsersReply(5001, 20));
  pull(screen);
  save(QStringLiteral("hot_announcers_320"));
}

}  // namespace
}  // namespace zq::test::hot_announcer_screen_test
