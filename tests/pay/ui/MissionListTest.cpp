// The task list against the local service: a claim, the screens each kind of mission
// opens, the login and network gates, the timed web page, the daily sign-in, the web page
// and statistic addresses, and missions the service sends oddly.
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include "API/ZQClientInfo.h"
#include "PointsTestSupport.h"
#include "support/CountingTextMetrics.h"
#include "account/ZQUDIDTools.h"
#include "account/ui/login/ZQLoginViewController.h"
#include "app/ui/ZQWebViewController.h"
#include "pay/ui/ZQDailySignVC.h"
#include "pay/ui/ZQMissionRightAccessoryButtonCell.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "widgets/ui/dialogs/ZQDialogImageView.h"

namespace zq::test::mission_list_test {
namespace {

class MissionListTest : public PointsTest {
 protected:
  ZQMissionListVC* tasks(ZQStandingListVC* page) const { return page->missionListVC(); }
  // Taps the action button of a row.
  void act(ZQStandingListVC* page, const ui::IndexPath& path) {
    auto* c = cell<ZQMissionRightAccessoryButtonCell>(tasks(page)->tableView(), path);
    ASSERT_TRUE(c) << path.section << "," << path.row;
    ASSERT_TRUE(driver->tap(c->doActionButton())) << driver->lastFailure().toStdString();
    driver->settle();
  }
  // The paths the service served of `path` (pages included), in order.
  int served(const QString& path) const {
    int n = 0;
    for (const QJsonValue& v : control(*service, QStringLiteral("/_test/requests")).value("list").toArray())
      if (v.toObject().value("path").toString() == path) ++n;
    return n;
  }
  ZQDailySignVC* signPopUp() const {
    for (ui::Window* w : ui::Window::stackedWindows()) {
      if (w->windowLevel() != ui::kWindowLevelAlert + 1 || w->isHidden()) continue;
      for (ui::View* v : driver->allViews(w))
        if (auto* popup = dynamic_cast<ZQDailySignVC*>(v->viewDelegate())) return popup;
    }
    return nullptr;
  }
  void backTo(ZQStandingListVC* page) {
    while (top() != page && nav()->viewControllers().size() > 1) nav()->popViewController(false);
    settleRequests();
  }
};

TEST_F(MissionListTest, AClaimAddsTheEarnedPointsToTheBalanceAtOnce) {
  auto* page = openPage();
  ASSERT_EQ(figure(page), "125");
  const int lists = count(kTaskList);
  holdNext(kTaskList);  // the reload after the report is held, so the raised balance is seen first
  act(page, {0, 1});
  ASSERT_TRUE(spinUntil([] { return ui::ProgressHud::isVisible() && ui::ProgressHud::kind() == ui::ProgressHud::Kind::Success; }, 10000));
  EXPECT_EQ(ui::ProgressHud::text(), "点击广告\n积分+5");
  EXPECT_EQ(figure(page), "130");
  EXPECT_EQ(user()->newPoint, 130);
  EXPECT_EQ(tasks(page)->executingMission()->missionId, 9);
  const QVariantMap sent = lastParams(kTaskEvent);
  EXPECT_EQ(sent.value("taskId").toString(), "9");
  const qint64 reqId = sent.value("reqId").toLongLong();
  EXPECT_EQ(reqId % 1000, 0) << "whole seconds times 1000";
  EXPECT_LT(std::llabs(reqId / 1000 - qint64(Clock::current()->nowSeconds())), 5);
  release(kTaskList);
  settleRequests();
  EXPECT_EQ(count(kTaskList), lists + 1) << "the list reloads after the report";
  // A claim the service refuses: the error HUD, nothing added.
  user()->newPoint = 50;
  page->updateUI();
  failNext(kTaskEvent, "code=1");
  act(page, {0, 1});
  settleRequests();
  EXPECT_EQ(ui::ProgressHud::kind(), ui::ProgressHud::Kind::Error);
  EXPECT_EQ(ui::ProgressHud::text(), "领取失败");
  EXPECT_EQ(figure(page), "50");
}

TEST_F(MissionListTest, EachMissionOpensItsScreenBehindTheLoginAndNetworkChecks) {
  auto* page = openPage();
  struct Case {
    ui::IndexPath path;
    const char* screen;
  };
  const QList<Case> cases = {{{1, 0}, "zq::ZQPersonalInfoVC"},
                             {{1, 1}, "zq::ZQAccountSecurityVC"},
                             {{1, 2}, "zq::ZQSocialBindingVC"},
                             {{1, 3}, "zq::ZQRRechargeVC"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    act(page, c.path);
    settleRequests();
    ASSERT_TRUE(top());
    EXPECT_EQ(QString::fromLatin1(top()->metaObject()->className()), c.screen);
    backTo(page);
  }
  // A row of any type but 3 opens the mission's help page without a share item.
  tasks(page)->didSelectRowAtIndexPath(tasks(page)->tableView(), {1, 4});
  driver->settle();
  auto* help = qobject_cast<ZQWebViewController*>(top());
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->urlStr().endsWith("/pages/outside.html?help=share"));
  EXPECT_FALSE(help->showShareItem());
  backTo(page);

  // No network: the tip instead of the action.
  network->setStatus(NetworkInfo::NotReachable);
  act(page, {1, 0});
  EXPECT_EQ(top(), page);
  EXPECT_TRUE(driver->findByText("无可用网络，请检查您的网络!", ui::Window::keyWindow()));
  network->setStatus(NetworkInfo::ReachableViaWiFi);

  // Logged out: the login screen instead of any mission but type 3.
  becomeUser(kAnonymousUserId);
  act(page, {1, 0});
  EXPECT_EQ(top(), page);
  auto* login = qobject_cast<ui::NavigationController*>(presented(page));
  ASSERT_TRUE(login);
  EXPECT_TRUE(qobject_cast<ZQLoginViewController*>(login->viewControllers().value(0)));
  login->presentingViewController()->dismissViewController(false);
  driver->settle();
  // A finished type 3 mission still acts when its row is tapped, logged out too: its web
  // page with the user parameters, and one ping of its statistic address.
  const int pings = served("/pages/mission-stat");
  tasks(page)->didSelectRowAtIndexPath(tasks(page)->tableView(), {0, 5});
  settleRequests();
  auto* ad = qobject_cast<ZQWebViewController*>(top());
  ASSERT_TRUE(ad);
  EXPECT_TRUE(ad->urlStr().contains("?from=app&imei:"));
  EXPECT_TRUE(ad->urlStr().contains("&tovu_uid=-10000&tovu_ua=userAgent"));
  ASSERT_TRUE(spinUntil([&] { return served("/pages/mission-stat") == pings + 1; }, 10000));
  // The web page's showing is counted as an ad of type 11 named by the mission.
  ASSERT_TRUE(spinUntil([&] { return !received("/upload/clickAdvert").isEmpty(); }, 10000));
  EXPECT_TRUE(hasParams(lastParams("/upload/clickAdvert"), {{"id", "13"}, {"type", "11"}, {"op", "3"}}));
  EXPECT_EQ(presented(page), nullptr);
}

TEST_F(MissionListTest, TheTimedPageCreditsTheMissionAfterFiveSeconds) {
  ScopedVirtualClock clock;
  auto* page = openPage();
  const int reports = count(kTaskEvent);
  // Back after 4 seconds: nothing earned, the mission can be started again.
  act(page, {0, 2});
  ASSERT_TRUE(qobject_cast<ZQWebViewController*>(top()));
  EXPECT_TRUE(static_cast<ZQWebViewController*>(top())->urlStr().contains("/pages/outside.html?from=mission&imei:"));
  ASSERT_TRUE(tasks(page)->adTmer());
  EXPECT_EQ(tasks(page)->adTmer()->mode(), TimerMode::Common);
  clock->advance(4000);
  EXPECT_EQ(tasks(page)->tickCount(), 4);
  backTo(page);
  EXPECT_FALSE(tasks(page)->adTmer());
  EXPECT_EQ(count(kTaskEvent), reports);
  // Back after 5 seconds: one report of the mission, the points shown.
  act(page, {0, 2});
  EXPECT_EQ(tasks(page)->tickCount(), 0) << "a new start counts again";
  clock->advance(5000);
  backTo(page);
  EXPECT_EQ(count(kTaskEvent), reports + 1);
  EXPECT_EQ(lastParams(kTaskEvent).value("taskId").toString(), "11");
  EXPECT_EQ(ui::ProgressHud::text(), "浏览活动页\n积分+5");
  EXPECT_FALSE(tasks(page)->executingMission());
  // A later return reports nothing more.
  nav()->pushViewController(new ZQBaseVC, false);
  backTo(page);
  EXPECT_EQ(count(kTaskEvent), reports + 1);
}

TEST_F(MissionListTest, TheDailySignInShowsThePopUpAndReloadsTheListsAgainWhenItCloses) {
  auto* page = openPage();
  const int lists = count(kTaskList);
  holdNext(kTaskEvent);  // held, so the spinner is seen
  act(page, {0, 0});
  EXPECT_EQ(ui::ProgressHud::text(), "正在签到");
  release(kTaskEvent);
  settleRequests();
  ZQDailySignVC* popup = signPopUp();
  ASSERT_TRUE(popup);
  EXPECT_EQ(lastParams(kTaskEvent).value("taskId").toString(), "6");
  EXPECT_EQ(popup->delegate(), static_cast<ZQDailySignVCDelegate*>(page));
  EXPECT_TRUE(driver->findByText("签到成功，积分+5", popup->popupWindow()));
  EXPECT_FALSE(ui::ProgressHud::isVisible());
  EXPECT_EQ(count(kTaskList), lists + 1);
  save("points-sign-popup-375");
  const int goods = count(kSwapList), balances = count(kExtInfo);
  ASSERT_TRUE(driver->tap(popup->topBGImageView()->closeButton())) << driver->lastFailure().toStdString();
  settleRequests();
  EXPECT_FALSE(signPopUp());
  EXPECT_EQ(count(kTaskList), lists + 2);
  EXPECT_EQ(count(kSwapList), goods + 1);
  EXPECT_GT(count(kExtInfo), balances);
  EXPECT_EQ(top(), page);
}

TEST_F(MissionListTest, WebPageAndStatisticAddresses) {
  const QString id = QString::fromLatin1(QUrl::toPercentEncoding(ZQUDIDTools::UDID()));
  const QString client = QString::fromLatin1(QUrl::toPercentEncoding(getZZClientInfo()));
  const QString user = "&tovu_uid=3001&tovu_ua=userAgent" + client;
  struct Case {
    QString url, name;
    bool param;
    qint64 publishType;
    QString content;
  };
  const QList<Case> cases = {
      {"http://p.cn/a", "imei", true, 43, "http://p.cn/a?imei:" + id},
      {"http://p.cn/a?x=1", "imei", true, 43, "http://p.cn/a?x=1&imei:" + id},
      {"http://p.cn/a?", "", true, 43, "http://p.cn/a?idfa:" + id},
      {"http://p.cn/a?x=1&", "imei", true, 43, "http://p.cn/a?x=1&imei:" + id},
      {"http://p.cn/a", "imei", false, 43, "http://p.cn/a"},
      {"http://p.cn/a", "imei", false, 48, "http://p.cn/a?" + user.mid(1)},
      {"", "imei", true, 48, "?" + user.mid(1)},
      {"http://p.cn/a?q=听 书", "设备 号", true, 48,
       "http://p.cn/a?q=听 书&%E8%AE%BE%E5%A4%87%20%E5%8F%B7:" + id + user},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString(c.url + " " + c.name).toStdString());
    ZQMissionSingle m;
    m.openUrl = c.url;
    m.openName = c.name;
    m.openParam = c.param;
    m.publishType = c.publishType;
    EXPECT_EQ(ZQMissionListVC::constructorAdContentUrlWithMission(&m), c.content);
  }
  // The statistic address takes the device parameter by the same rule, also when it is
  // empty, and never the user parameters.
  struct Stat {
    QString url, name;
    bool param;
    QString expected;
  };
  const QList<Stat> stats = {{"http://s.cn/st", "id", true, "http://s.cn/st?id:" + id},
                             {"http://s.cn/st?x=1", "id", true, "http://s.cn/st?x=1&id:" + id},
                             {"http://s.cn/st", "id", false, "http://s.cn/st"},
                             {"", "", true, "?idfa:" + id}};
  for (const Stat& c : stats) {
    SCOPED_TRACE(c.url.toStdString());
    ZQMissionSingle m;
    m.statUrl = c.url;
    m.statName = c.name;
    m.statParam = c.param;
    m.publishType = 48;
    EXPECT_EQ(ZQMissionListVC::constructorAdStatisticUrlWithMission(&m), c.expected);
  }
  EXPECT_EQ(ZQMissionListVC::constructorAdContentUrlWithMission(nullptr), "");
}

// Lists of 10,000 missions (one group of distinct missions; 10,000 copies of one group,
// as a server repeating itself would send) lay out the rows in view only: the text
// measured to show the page and scroll to its end is less than one character per
// mission, and the cells are those of one screen.
TEST_F(MissionListTest, TenThousandMissionsLayOutOnlyTheRowsInView) {
  QJsonArray distinct;
  for (int i = 0; i < 10'000; ++i)
    distinct.append(QJsonObject{{"id", i}, {"type", 1}, {"state", i % 3}, {"publishType", i % 2 ? 39 : -1}, {"point", i % 7},
                                {"name", QStringLiteral("任务%1").arg(i)}, {"desc", QStringLiteral("说明%1").arg(i)},
                                {"showWords", "去完成"}});
  const QJsonObject group{{"typeName", "每日任务"},
                          {"subList", QJsonArray{QJsonObject{{"id", 9}, {"type", 3}, {"state", 1}, {"point", 5},
                                                             {"name", "点击广告"}, {"showWords", "领取"}}}}};
  QJsonArray copies;
  for (int i = 0; i < 10'000; ++i) copies.append(group);
  struct Case {
    const char* label;
    QJsonArray groups;
    ui::IndexPath last;
    QString lastTitle;
  };
  const Case cases[] = {
      {"one group of 10,000", QJsonArray{QJsonObject{{"typeName", "每日任务"}, {"subList", distinct}}}, {0, 9'999}, "任务9999"},
      {"10,000 copies of a group", copies, {9'999, 0}, "点击广告"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    replaceNextBody(*service, kTaskList,
                    QString::fromUtf8(QJsonDocument(QJsonObject{{"status", 0}, {"list", c.groups}}).toJson(QJsonDocument::Compact)));
    const DefaultTextMetricsAtEnd restore;
    const auto metrics = CountingTextMetrics::install();
    auto* page = openPage();
    ASSERT_EQ(tasks(page)->dataSource().size(), c.groups.size());
    ui::TableView* table = tasks(page)->tableView();
    EXPECT_TRUE(driver->cellAt(table, {0, 0}));
    auto* last = cell<ZQMissionCell>(table, c.last);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->title()->text(), c.lastTitle);
    EXPECT_LT(driver->findAll<ZQMissionCell>(table).size(), 40);
    EXPECT_LT(metrics->measured(), 10'000);
    nav()->popViewController(false);
    settleRequests();
  }
}

TEST_F(MissionListTest, OddMissionsLoadAndActWithoutHarm) {
  ZQUserManager::shareUserManager().setToken("tok-missions-odd");
  auto* page = openPage();
  EXPECT_EQ(page->showSubviewTyp(), 1);
  ASSERT_EQ(tasks(page)->dataSource().size(), 1);
  const ZQList<ZQMissionSingle>& odd = tasks(page)->dataSource()[0]->missions;
  ASSERT_EQ(odd.size(), 5);
  for (int row = 0; row < odd.size(); ++row) {
    tasks(page)->tableView()->scrollToRowAtIndexPath({0, row}, ui::TableViewScrollPosition::Middle, false);
    driver->settle();
    EXPECT_TRUE(driver->cellAt(tasks(page)->tableView(), {0, row})) << row;
  }
  // "attach" a number or broken JSON: no web address.
  EXPECT_TRUE(odd[0]->openUrl.isEmpty());
  EXPECT_TRUE(odd[1]->openUrl.isEmpty());
  save("points-odd-missions-375");
  // Broken attach on a publish type 48 mission: only the user parameters.
  tasks(page)->didSelectRowAtIndexPath(tasks(page)->tableView(), {0, 1});
  settleRequests();
  auto* web = qobject_cast<ZQWebViewController*>(top());
  ASSERT_TRUE(web);
  EXPECT_TRUE(web->urlStr().startsWith("?tovu_uid=3001&tovu_ua=userAgent"));
  backTo(page);
  // An address with spaces and Chinese text opens with its name and identifier escaped;
  // its statistic address, which is no web address, is never asked.
  tasks(page)->didSelectRowAtIndexPath(tasks(page)->tableView(), {0, 3});
  settleRequests();
  web = qobject_cast<ZQWebViewController*>(top());
  ASSERT_TRUE(web);
  EXPECT_TRUE(web->urlStr().contains("?q=听 书&%E8%AE%BE%E5%A4%87%20%E5%8F%B7:"));
  backTo(page);
  // Points added to a balance at the top of the range stay in range.
  user()->newPoint = std::numeric_limits<qint64>::max() - 1;
  holdNext(kTaskList);  // the balance is read before the reload refreshes it
  act(page, {0, 0});
  ASSERT_TRUE(spinUntil([] { return ui::ProgressHud::isVisible() && ui::ProgressHud::kind() == ui::ProgressHud::Kind::Success; }, 10000));
  EXPECT_EQ(user()->newPoint, std::numeric_limits<qint64>::max());
  release(kTaskList);
  settleRequests();
}

}  // namespace
}  // namespace zq::test::mission_list_test
