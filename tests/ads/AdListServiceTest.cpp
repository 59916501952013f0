// The ad list request end to end: signed, sent to the read host, read into ad records.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "ads/ZQBizAdvertApi.h"
#include "ads/ZQOpenAdRequest.h"
#include "support/TestSupport.h"

namespace zq::test {
namespace {

using AdListServiceTest = ApiTest;

TEST_F(AdListServiceTest, OpenScreenListArrivesAsRecordsOfTheRequestedType) {
  LocalService* service = sharedService();
  ASSERT_NE(service, nullptr);
  const QString host = QStringLiteral("127.0.0.1:%1").arg(service->port());
  // The one local service is given for all three hosts, so the request reaches it whichever of
  // them it is sent to.
  startRoles(host, host, host);
  // The two 3s in this test are unrelated: the first argument is the ad type that comes back as
  // adType, while the terminalType parameter comes from currentTerminalType().
  auto request = std::make_shared<ZQOpenAdRequest>(3, ZQOpenAdRequest::currentTerminalType(), 100, 1, 0);
  EXPECT_EQ(request->requestParams().value("terminalType").toLongLong(), 3);
  const Outcome outcome = run(request);
  ASSERT_TRUE(outcome.succeeded);
  // The optional is asserted before it is read, and its size before at(0), since both would be
  // invalid to use on an empty result.
  ASSERT_TRUE(request->openAdList().has_value());
  ASSERT_EQ(request->openAdList()->size(), 1);
  const auto& ad = request->openAdList()->at(0);
  EXPECT_EQ(ad->adId, "301");
  EXPECT_EQ(ad->adType, 3);
  EXPECT_EQ(ad->adStayTime(), 5);
  // The record holds an absolute address, so the expected value is built from the running
  // service's base URL.
  EXPECT_EQ(ad->adIcon, service->baseUrl() + "/files/ad/splash.png");
  EXPECT_EQ(ad->showArguDic, (QVariantMap{{"imei", "idfa"}}));
}

TEST_F(AdListServiceTest, BusinessAdvertsArriveAsSectionsWithTheirItems) {
  LocalService* service = sharedService();
  ASSERT_NE(service, nullptr);
  const QString host = QStringLiteral("127.0.0.1:%1").arg(service->port());
  startRoles(host, host, host);
  // This session's reply holds an empty section and items that are not all entities.
  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-odd-adverts"));
  auto request = std::make_shared<ZQBizAdvertApi>();
  const Outcome outcome = run(request);
  ASSERT_TRUE(outcome.succeeded);
  // The empty section is dropped, and so is the item that is not an object.
  ASSERT_EQ(request->bizRecommends().size(), 1);
  const auto& section = request->bizRecommends().at(0);
  EXPECT_EQ(section->recommendEntity->et_id, "12");
  EXPECT_EQ(section->recommendEntity->et_name, QStringLiteral("精品推荐"));
  EXPECT_EQ(section->recommendEntity->et_desc, QStringLiteral("编辑精选"));
  EXPECT_EQ(section->recommendEntity->et_type, 14);
  ASSERT_EQ(section->entityList.size(), 2);
  EXPECT_EQ(section->entityList.at(0)->et_id, "101");
  EXPECT_EQ(section->entityList.at(0)->et_cover, service->baseUrl() + "/files/images/cover-2.bmp");
  EXPECT_EQ(section->entityList.at(1)->et_type, 1);
  EXPECT_TRUE(section->separateList.isEmpty());
}

TEST(ZQRecommendParsing, RecommendSectionsTakeOrderItemsAndAttachedLinks) {
  const QJsonDocument doc = QJsonDocument::fromJson(R"({"list": [
      {"url": "7", "name": "新书", "type": 2, "order": 3,
       "list": [{"url": "1", "name": "a", "type": 0, "cover": "c"}],
       "publishList": [{"url": "9", "name": "更多", "type": 1, "cover": "", "reason": "理由"}]},
      {"url": "8", "name": "无序", "list": [{"url": "2"}]},
      {"url": "9", "name": "空", "list": []}, 5]})");
  // Four entries go in and two come out: 新书 and 无序 have items, 空 has an empty list and the bare 5
  // is not an object. The kept ones stay in input order.
  const auto sections = ZQRecommend::parseDataFromRecommend(doc.object());
  ASSERT_EQ(sections.size(), 2);
  EXPECT_EQ(sections[0]->recommendOrder, 3);
  EXPECT_EQ(sections[0]->recommendEntity->et_type, 2);
  ASSERT_EQ(sections[0]->attachList.size(), 1);
  // An attached link's "reason" ends up in et_desc.
  EXPECT_EQ(sections[0]->attachList[0]->et_desc, QStringLiteral("理由"));
  // The second section has neither "order" nor "publishList": the order reads as 0 and the links
  // as an empty list, and the section itself is still kept.
  EXPECT_EQ(sections[1]->recommendOrder, 0);
  EXPECT_TRUE(sections[1]->attachList.isEmpty());
  // Null, a number and an array each give an empty result from both parsers.
  for (const QJsonValue& notAnObject : {QJsonValue(), QJsonValue(3), QJsonValue(QJsonArray{1})}) {
    EXPECT_TRUE(ZQRecommend::parseDataFromRecommend(notAnObject).isEmpty());
    EXPECT_TRUE(ZQRecommend::parseDataFromBizRecommend(notAnObject).isEmpty());
  }
}

}  // namespace
}  // namespace zq::test
