// Points endpoints: the parameters they build from their fields when started.
#include <gtest/gtest.h>

#include "API/ZQExchangeListApi.h"
#include "API/ZQExchangeStuffApi.h"
#include "API/ZQMissionListApi.h"
#include "API/ZQTaskHistoryApi.h"
#include "API/ZQUserFinishTaskApi.h"
#include "ActionTestSupport.h"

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
