// Points endpoints: the parameters they build from their fields when started, and the
// records they read from the replies.
#include <gtest/gtest.h>

#include "API/ZQExchangeListApi.h"
#include "API/ZQExchangeStuffApi.h"
#include "API/ZQMissionListApi.h"
#include "API/ZQTaskHistoryApi.h"
#include "API/ZQUserFinishTaskApi.h"
#include "ApiTestSupport.h"
#include "platform/foundation/Clock.h"

namespace zq::test {
namespace {

class PointsApiTest : public ActionTest {};

TEST_F(PointsApiTest, EachEndpointSendsItsFieldsToItsPath) {
  auto finish = std::make_shared<ZQUserFinishTaskApi>();
  finish->taskId = 9;
  finish->reqId = 1700000000123;
  auto history = std::make_shared<ZQTaskHistoryApi>();
  history->type = 2;
  history->pageNum = 1;
  history->pageSize = 20;
  auto swap = std::make_shared<ZQExchangeStuffApi>();
  swap->stuffId = 501;
  swap->pointsRequired = 100;
  swap->uniqueId = "1700000000.123456";
  auto noTag = std::make_shared<ZQExchangeStuffApi>();
  noTag->stuffId = 502;
  struct Case {
    const char* name;
    std::shared_ptr<ZQRequest> api;
    QString path;
    QVariantMap params;
  };
  const std::vector<Case> cases = {
      {"missions", std::make_shared<ZQMissionListApi>(), "/zzharu/integral/taskList.action", {}},
      {"exchange list", std::make_shared<ZQExchangeListApi>(), "/zzharu/integral/swapList.action", {}},
      {"finish", finish, "/zzharu/integral/taskEvent.action", {{"taskId", 9}, {"reqId", qint64(1700000000123)}}},
      {"history", history, "/zzharu/integral/pointRecordList.action", {{"type", 2}, {"pageNum", 1}, {"pageSize", 20}}},
      {"swap",
       swap,
       "/zzharu/integral/pointSwap.action",
       {{"id", 501}, {"point", 100}, {"reqId", "1700000000.123456"}}},
      {"swap without tag", noTag, "/zzharu/integral/pointSwap.action", {{"id", 502}, {"point", 0}, {"reqId", ""}}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(run(c.api).succeeded) << c.name;
    const QJsonArray got = received(c.path);
    ASSERT_FALSE(got.isEmpty()) << c.name;
    EXPECT_EQ(got.last().toObject()["method"].toString(), "GET") << c.name;
    const QVariantMap sent = lastParams(c.path);
    EXPECT_TRUE(hasParams(sent, c.params)) << c.name;
    // Only the common parameters go beside the endpoint's own.
    QStringList own = sent.keys();
    for (const char* common : {"q", "token", "imei", "pfunction", "nwt", "sc"}) own.removeAll(common);
    EXPECT_EQ(own.size(), c.params.size()) << c.name << " " << own.join(",").toStdString();
  }
}

TEST_F(PointsApiTest, ChangedFieldsAreSentOnTheNextStart) {
  const QString path = QStringLiteral("/zzharu/integral/pointRecordList.action");
  auto history = std::make_shared<ZQTaskHistoryApi>();
  history->pageSize = 20;
  history->pageNum = 1;
  ASSERT_TRUE(run(history).succeeded);
  history->pageNum = 2;
  ASSERT_TRUE(run(history).succeeded);
  EXPECT_TRUE(hasParams(lastParams(path), {{"pageNum", 2}, {"pageSize", 20}}));
  EXPECT_TRUE(hasParams(history->requestParams(), {{"pageNum", 2}}));
}

TEST_F(PointsApiTest, RepliesBecomeRecords) {
  auto missions = std::make_shared<ZQMissionListApi>();
  ASSERT_TRUE(run(missions).succeeded);
  ASSERT_EQ(missions->groups.size(), 2);
  EXPECT_EQ(missions->groups[0]->groupName, "每日任务");
  ASSERT_EQ(missions->groups[0]->missions.size(), 6);
  const ZQMissionSingle& ad = *missions->groups[0]->missions[1];
  EXPECT_EQ(ad.missionId, 9);
  EXPECT_EQ(ad.integral, 2);
  EXPECT_TRUE(ad.openUrl.endsWith("/ad"));
  EXPECT_TRUE(ad.openParam);

  auto goods = std::make_shared<ZQExchangeListApi>();
  ASSERT_TRUE(run(goods).succeeded);
  ASSERT_EQ(goods->groups.size(), 2);
  ASSERT_EQ(goods->groups[1]->items.size(), 3);
  EXPECT_EQ(goods->groups[1]->items[0]->itemId, 501);
  EXPECT_EQ(goods->groups[1]->items[0]->point, 100);

  auto history = std::make_shared<ZQTaskHistoryApi>();
  history->type = 1;
  history->pageNum = 1;
  history->pageSize = 20;
  ASSERT_TRUE(run(history).succeeded);
  ASSERT_EQ(history->list.size(), 2);
  EXPECT_EQ(history->list[0]->name, "每日签到");
  EXPECT_EQ(history->list[0]->point, 5);
}

TEST_F(PointsApiTest, TaskReportsHandTheirOutcomeToTheBlockAfterSuccessAndFailure) {
  ScopedVirtualClock clock;
  clock->setNow(QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC));
  const QString path = QStringLiteral("/zzharu/integral/taskEvent.action");
  std::shared_ptr<ZQDoTaskResult> result;
  ZQUserFinishTaskApi::finishLaunchOrBannerAdTaskWithBlock([&](const auto& r) { result = r; });
  ASSERT_TRUE(spinUntil([&] { return result != nullptr; }, 10000));
  EXPECT_TRUE(hasParams(lastParams(path), {{"taskId", 9}, {"reqId", qint64(1700000000123)}}));
  EXPECT_EQ(result->point, 5);
  EXPECT_EQ(result->resultType, 1);
  EXPECT_EQ(result->showText, "签到成功");
  EXPECT_EQ(result->attchDict.value("weekNum"), "1,2,4");

  // A refused report still calls back, with what the failed reply carried.
  failNext(path, "content=" + QString::fromLatin1(QUrl::toPercentEncoding(
                                  R"({"status":9,"msg":"今日已签到","data":{"point":0,"showWords":"今日已签到"}})")));
  result.reset();
  ZQUserFinishTaskApi::finishTaskWithID(1, [&](const auto& r) { result = r; });
  ASSERT_TRUE(spinUntil([&] { return result != nullptr; }, 10000));
  EXPECT_EQ(result->showText, "今日已签到");
  EXPECT_TRUE(hasParams(lastParams(path), {{"taskId", 1}}));
  // A failed reply without "data" gives a blank record; without a block the report still
  // goes out.
  failNext(path, "status=404&content=" +
                     QString::fromLatin1(QUrl::toPercentEncoding(R"({"status":404,"msg":"无此任务"})")));
  result.reset();
  ZQUserFinishTaskApi::finishShareTaskWithBlock([&](const auto& r) { result = r; });
  ASSERT_TRUE(spinUntil([&] { return result != nullptr; }, 10000));
  EXPECT_EQ(result->point, 0);
  EXPECT_TRUE(result->attchDict.isEmpty());
  const qsizetype before = received(path).size();
  ZQUserFinishTaskApi::finishCommentTaskWithBlock(nullptr);
  ASSERT_TRUE(spinUntil([&] { return received(path).size() > before; }, 10000));
  EXPECT_TRUE(hasParams(lastParams(path), {{"taskId", 7}}));
}

TEST_F(PointsApiTest, ARefusedExchangeFails) {
  const QString path = QStringLiteral("/zzharu/integral/pointSwap.action");
  failNext(path, "content=" + QString::fromLatin1(QUrl::toPercentEncoding(R"({"status":6,"msg":"积分不足"})")));
  auto swap = std::make_shared<ZQExchangeStuffApi>();
  swap->uniqueId = "1";
  const Outcome outcome = run(swap);
  ASSERT_TRUE(outcome.done);
  EXPECT_FALSE(outcome.succeeded);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->errorMessage(), "积分不足");
}

}  // namespace
}  // namespace zq::test
