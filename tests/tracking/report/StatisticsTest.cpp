// The statistics dispatcher, the play and download counts and the beta-install count,
// against the analytics stand-in and the local service.
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "models/ZQLaunchAd.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpClient.h"
#include "platform/outside/FakeAnalytics.h"
#include "support/TestSupport.h"
#include "tracking/report/ZQStatisticsManager.h"

namespace zq::test::statistics_test {
namespace {

// Sends dispatcher types and count notices through the statistics classes and checks two outlets:
// the events gathered by an in-memory analytics object and the upload forms recorded by the local
// service. The fixture gives the service's address for all three hosts and installs a new
// analytics object before each test, so an event list holds that test's events alone. Uploads are
// asynchronous, which is why the tests wait for requests to finish before they read what arrived
// or what was stored.
QString host(const LocalService& s) { return QStringLiteral("127.0.0.1:%1").arg(s.port()); }

class StatisticsTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    service = sharedService();
    // On failure this returns before the pointer is dereferenced below; gtest then skips the test
    // body but still runs TearDown.
    ASSERT_NE(service, nullptr);
    startRoles(host(*service), host(*service), host(*service));
    analytics = std::make_shared<FakeAnalytics>();
    ServiceRegistry::install<Analytics>(analytics);
  }
  void TearDown() override {
    // The registry is static and outlives the fixture, so the fake is replaced by an empty
    // pointer.
    ServiceRegistry::install<Analytics>(std::shared_ptr<Analytics>());
    ApiTest::TearDown();
  }
  bool idle() { return spinUntilNoRequestInFlight(10000); }
  QJsonArray received(const char* path) {
    return control(*service, QStringLiteral("/_test/received?path=") + path)["list"].toArray();
  }
  // Writes an event as its id, plus braces around the attribute stored under that same id:
  // sum_shortcut_menu with the value r becomes sum_shortcut_menu{r}.
  QStringList events() const {
    QStringList out;
    for (const auto& e : analytics->events()) {
      out << e.id + (e.attributes.isEmpty() ? QString() : "{" + e.attributes.value(e.id).toString() + "}");
    }
    return out;
  }

  LocalService* service = nullptr;
  std::shared_ptr<FakeAnalytics> analytics;
};

TEST_F(StatisticsTest, DispatcherTypesBecomeEvents) {
  auto& manager = ZQStatisticsManager::shareManager();
  manager.statisticsWithType(0, QStringLiteral("x"));
  manager.statisticsWithType(16, QStringLiteral("x"));
  manager.statisticsWithType(9);
  manager.statisticsWithType(6);
  manager.statisticsWithType(3, QStringLiteral("【书籍】三体"));
  manager.statisticsWithType(10, QStringLiteral("r"));
  // Six calls leave four events, so the exact list also proves that two of the types record
  // nothing.
  EXPECT_EQ(events(), QStringList({"sum_soloPlayShow", "sum_SubjectShow", "sum_ClickBanner{【书籍】三体}",
                                   "sum_shortcut_menu{r}"}));
}

TEST_F(StatisticsTest, AdTypesPassTheRecordToTheAdStatistics) {
  UserDefaults::standard().setDouble(1e12, "ZQLaunchAdsStatisticsUploadKey");
  auto ad = std::make_shared<ZQLaunchAd>();
  ad->adId = QStringLiteral("77");
  ad->adName = QStringLiteral("开屏");
  ad->adType = 3;
  ZQStatisticsManager::shareManager().statisticsWithType(2, ad);
  ASSERT_TRUE(idle());
  // The event carries the ad's name, while the upload below is checked by its op field.
  EXPECT_EQ(events(), QStringList({"sum_LanuchAd{开屏}"}));
  const QJsonArray list = received("/upload/clickAdvert");
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list[0].toObject()["form"].toObject()["op"].toString(), "1");
}

TEST_F(StatisticsTest, CountNoticesBecomeReports) {
  // Creates the shared counter before the first notice is posted.
  ZQUserActionCount::shareActionCount();
  auto& center = NotificationCenter::defaultCenter();
  const auto notice = [](const char* text) { return QVariantMap{{kActionCountNoticeKey, QString::fromLatin1(text)}}; };
  center.post(kAddPlayActionCountNotice, nullptr, notice("123_2"));
  center.post(kAddDownloadActionCountNotice, nullptr, notice("123_4"));
  center.post(kAddPlayActionCountNotice, nullptr, notice("2"));
  center.post(kAddPlayActionCountNotice);  // no user info: ignored
  ZQUMStatistics::downloadStatisticsWithId(9, 2);
  // Waits for at least four uploads; the exact comparison below would expose a fifth.
  ASSERT_TRUE(spinUntil([&] { return received("/upload/playAndDown").size() >= 4; }));
  ASSERT_TRUE(idle());
  QStringList sent;
  for (const auto& u : received("/upload/playAndDown")) {
    const QJsonObject form = u.toObject()["form"].toObject();
    sent << form["id"].toString() + "/" + form["op"].toString() + "/" + form["type"].toString();
  }
  // Uploads may arrive in any order, so they are sorted before the comparison.
  sent.sort();
  // Entries read id/op/type. Play notice 123_2 gives 123/1/1, download notice 123_4 gives 123/2/0,
  // the bare 2 is an id and gives 2/1/1, and the direct call gives 9/2/1.
  EXPECT_EQ(sent, QStringList({"123/1/1", "123/2/0", "2/1/1", "9/2/1"}));
  EXPECT_TRUE(events().contains("sum_download"));
}

TEST_F(StatisticsTest, BetaInstallIsCountedUntilTheServerAcceptsIt) {
  // A refusal in the reply (a server error would move the host role elsewhere).
  control(*service, "/_test/fail?path=/zzharu/obt/updateObtCount.action&times=1&content=%7B%22status%22%3A1%7D");
  auto& manager = ZQStatisticsManager::shareManager();
  manager.statisticsWithType(7);
  ASSERT_TRUE(idle());
  // The refusal applies to one request only: the key stays false after it, so the next call sends
  // again and is accepted.
  EXPECT_FALSE(UserDefaults::standard().boolForKey(kBataTrialStatisticsKey));
  manager.statisticsWithType(7);
  ASSERT_TRUE(idle());
  EXPECT_TRUE(UserDefaults::standard().boolForKey(kBataTrialStatisticsKey));
  // Once accepted, nothing more is sent.
  control(*service, "/_test/fail?path=/zzharu/obt/updateObtCount.action&content=%7B%22status%22%3A1%7D");
  manager.statisticsWithType(7);
  // Read straight after the call, without waiting, so that a request just started would still be
  // counted.
  EXPECT_EQ(HttpClient::shared().operationCount(), 0);
}

}  // namespace
}  // namespace zq::test::statistics_test
