// The ad list request end to end: signed, sent to the read host, read into ad records.
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "ads/ZQOpenAdRequest.h"
#include "support/TestSupport.h"

namespace zq::test {
namespace {

using AdListServiceTest = ApiTest;

TEST_F(AdListServiceTest, OpenScreenListArrivesAsRecordsOfTheRequestedType) {
  LocalService* service = sharedService();
  ASSERT_NE(service, nullptr);
  const QString host = QStringLiteral("127.0.0.1:%1").arg(service->port());
  startRoles(host, host, host);
  auto request = std::make_shared<ZQOpenAdRequest>(3, ZQOpenAdRequest::currentTerminalType(), 100, 1, 0);
  EXPECT_EQ(request->requestParams().value("terminalType").toLongLong(), 3);
  const Outcome outcome = run(request);
  ASSERT_TRUE(outcome.succeeded);
  ASSERT_TRUE(request->openAdList().has_value());
  ASSERT_EQ(request->openAdList()->size(), 1);
  const auto& ad = request->openAdList()->at(0);
  EXPECT_EQ(ad->adId, "301");
  EXPECT_EQ(ad->adType, 3);
  EXPECT_EQ(ad->adStayTime(), 5);
  EXPECT_EQ(ad->adIcon, service->baseUrl() + "/files/ad/splash.png");
  EXPECT_EQ(ad->showArguDic, (QVariantMap{{"imei", "idfa"}}));
}

}  // namespace
}  // namespace zq::test
