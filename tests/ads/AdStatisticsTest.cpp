// Ad statistics against the local service's "/upload/clickAdvert" and an in-process ping
// target: what goes out at once, what waits in the file, and the batch upload.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <httplib.h>

#include "ApiTestSupport.h"
#include "ads/ZQLaunchAdsStatistics.h"
#include "ads/ZQPVCountRequest.h"
#include "models/ZQLaunchAd.h"
#include "platform/device/DeviceIdentifiers.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkInfo.h"
#include "platform/outside/FakeAnalytics.h"
#include "support/TestSupport.h"

namespace zq::test {
namespace {

QString host(const LocalService& s) { return QStringLiteral("127.0.0.1:%1").arg(s.port()); }

// Sets the id, name and type and nothing else, so a test that wants pings fills in the address
// lists itself.
std::shared_ptr<ZQLaunchAd> makeAd(const char* id, qint64 type) {
  auto ad = std::make_shared<ZQLaunchAd>();
  ad->adId = QString::fromLatin1(id);
  ad->adName = QStringLiteral("广告");
  ad->adType = type;
  return ad;
}

// Records the GET pings it receives.
class PingTarget {
 public:
  // The handler is registered and the port bound before the thread starts, so url() is valid as
  // soon as the constructor returns. The wait for is_running() keeps a short-lived target from
  // calling stop() before listening has begun.
  PingTarget() {
    // One request per connection, so no idle kept-alive connection delays the join in the
    // destructor.
    m_server.set_keep_alive_max_count(1);
    // The pattern matches every path, so an unexpected ping is recorded too. The handler runs on
    // the server's threads, hence the lock.
    m_server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(m_mutex);
      // target keeps the query string, which the advertiser test compares.
      m_paths << QString::fromStdString(req.target);
      res.set_content("ok", "text/plain");
    });
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    while (!m_server.is_running()) std::this_thread::yield();
  }
  // stop() has to come first, because listen_after_bind() returns only then and join() would
  // otherwise wait forever. Joining here also ends the handler's use of the mutex and the list
  // before they are destroyed.
  ~PingTarget() {
    m_server.stop();
    m_thread.join();
  }
  QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path); }
  // Returns a copy taken under the lock, so a test can poll it while pings are still arriving.
  QStringList paths() const {
    std::lock_guard lock(m_mutex);
    return m_paths;
  }

 private:
  httplib::Server m_server;
  std::thread m_thread;
  int m_port = 0;
  mutable std::mutex m_mutex;
  QStringList m_paths;
};

class AdStatisticsTest : public ApiTest {
 protected:
  // The fake analytics is installed before the statistics object is made, so whatever that object
  // reports from its construction on reaches the fake.
  void SetUp() override {
    ApiTest::SetUp();
    service = sharedService();
    ASSERT_NE(service, nullptr);
    startRoles(host(*service), host(*service), host(*service));
    network->setStatus(NetworkInfo::ReachableViaWiFi);
    analytics = std::make_shared<FakeAnalytics>();
    ServiceRegistry::install<Analytics>(analytics);
    statistics = std::make_unique<ZQLaunchAdsStatistics>();
  }
  // Undoes SetUp in reverse: the statistics object goes while analytics is still installed, and
  // the base fixture is torn down last.
  void TearDown() override {
    statistics.reset();
    ServiceRegistry::install<Analytics>(std::shared_ptr<Analytics>());
    ApiTest::TearDown();
  }
  QJsonArray received() { return control(*service, "/_test/received?path=/upload/clickAdvert")["list"].toArray(); }
  // Reads the file anew on each call. A missing file and a missing key both give an empty array,
  // so an isEmpty() check cannot tell them apart.
  QJsonArray stored(const char* key) {
    return ZQLaunchAdsStatistics::readStatisticFileToDictionary().value_or(QJsonObject())[key].toArray();
  }
  bool idle() { return spinUntilNoRequestInFlight(10000); }
  // Stamps both lists as just uploaded, so neither is due and no batch mixes with the single
  // requests a test counts.
  void markUploadedNow() {
    for (const char* key : {kLaunchAdsStatisticsUploadKey, kBannerAdsStatisticsUploadKey}) {
      UserDefaults::standard().setDouble(Clock::current()->nowSeconds(), key);
    }
  }
  // The refresh finishes later, so the helper waits for it; an interval read before that could
  // still come from the previous value.
  void setIntervalParam(const std::optional<QString>& value) {
    analytics->setOnlineParam("ad_statistic_interval", value);
    analytics->updateOnlineConfig();
    ASSERT_TRUE(spinUntil([&] { return !analytics->refreshPending(); }));
  }

  LocalService* service = nullptr;
  std::shared_ptr<FakeAnalytics> analytics;
  std::unique_ptr<ZQLaunchAdsStatistics> statistics;
};

TEST_F(AdStatisticsTest, OwnOpenScreenShowGoesOutAtOnceAndWaitsInTheFileOnFailure) {
  markUploadedNow();
  statistics->adsShowActionWithArgs(makeAd("a1", 3), 1);
  ASSERT_TRUE(idle());
  const QJsonArray list = received();
  ASSERT_EQ(list.size(), 1);
  const QJsonObject form = list[0].toObject()["form"].toObject();
  EXPECT_EQ(form["id"].toString(), "a1");
  EXPECT_EQ(form["op"].toString(), "3");
  EXPECT_EQ(form["type"].toString(), "1");
  // "2" goes with the WiFi status set in SetUp.
  EXPECT_EQ(form["net"].toString(), "2");
  ASSERT_FALSE(analytics->events().empty());
  EXPECT_EQ(analytics->events().back().id, "sum_viewLaunchAd");
  EXPECT_EQ(analytics->events().back().attributes.value("sum_viewLaunchAd").toString(), "广告");

  control(*service, "/_test/fail?path=/upload/clickAdvert&status=500");
  // Four actions meet the failing service, and only a2, the show of an own open screen ad, is
  // written to the file.
  statistics->adsShowActionWithArgs(makeAd("a2", 3), 1);
  statistics->adsClickActionWithArgs(makeAd("a3", 3), 2);   // a failed click is lost
  statistics->adsShowActionWithArgs(makeAd("m1", 11), 15);  // mission and partner shows are not kept
  statistics->adsShowActionWithArgs(makeAd("t1", 1001), 1);
  // A record is stored only after its request has failed, so the file is read once all requests
  // have ended.
  ASSERT_TRUE(idle());
  const QJsonArray launch = stored(kStatisticsDataLaunch);
  ASSERT_EQ(launch.size(), 1);
  EXPECT_EQ(launch[0].toObject()["id"].toString(), "a2");
  EXPECT_TRUE(stored(kStatisticsDataBanner).isEmpty());
}

TEST_F(AdStatisticsTest, BannerRecordsWaitInTheFileAndOfflineClicksAreLost) {
  markUploadedNow();
  // Banner actions go straight to the file even while the network is up, which is why received()
  // stays empty at the end. Offline, the click b3 is dropped but the show b4 is kept, leaving b1,
  // b2, b4 in the order they were stored.
  statistics->adsClickActionWithArgs(makeAd("b1", 4), 12);
  statistics->adsShowActionWithArgs(makeAd("b2", 5), 13);
  network->setStatus(NetworkInfo::NotReachable);
  statistics->adsClickActionWithArgs(makeAd("b3", 4), 12);
  statistics->adsShowActionWithArgs(makeAd("b4", 4), 11);
  ASSERT_TRUE(idle());
  QStringList ids;
  for (const auto& r : stored(kStatisticsDataBanner)) ids << r.toObject()["id"].toString();
  EXPECT_EQ(ids, QStringList({"b1", "b2", "b4"}));
  EXPECT_TRUE(received().isEmpty());
  // Types 11 to 15 record no analytics event.
  EXPECT_TRUE(analytics->events().empty());
}

TEST_F(AdStatisticsTest, BatchRemovesExactlyTheRecordsItSent) {
  markUploadedNow();
  statistics->storeStatisticsWithDict(ZQLaunchAdsStatistics::paramsWithLaunchAd(*makeAd("l1", 3), 3, 3));
  // n1 lands in the banner list, where it must survive an upload of the launch list alone.
  statistics->storeStatisticsWithDict(ZQLaunchAdsStatistics::paramsWithLaunchAd(*makeAd("n1", 4), 1, 4));
  UserDefaults::standard().removeObjectForKey(kLaunchAdsStatisticsUploadKey);  // only the launch list is due

  // The service holds its answer to the upload until the release below, which keeps the batch in
  // flight while l2 is stored.
  control(*service, "/_test/fail?path=/upload/clickAdvert&hold=1&times=1");
  statistics->applicationDidBecomeActive();
  // Checked without waiting: the flag is already set when the trigger returns, and that is what
  // lets a second trigger be ignored.
  ASSERT_TRUE(statistics->isBatchUploading());
  // Stored while the batch is out, and a second trigger meanwhile.
  statistics->storeStatisticsWithDict(ZQLaunchAdsStatistics::paramsWithLaunchAd(*makeAd("l2", 3), 3, 3));
  NotificationCenter::defaultCenter().post(kApplicationDidBecomeActiveNotification);
  // The release must precede idle(), which waits for the held request to finish.
  control(*service, "/_test/release?path=/upload/clickAdvert");
  ASSERT_TRUE(idle());
  EXPECT_FALSE(statistics->isBatchUploading());

  const QJsonArray list = received();
  ASSERT_EQ(list.size(), 1);
  // The form field "list" is itself JSON text, an object with a "list" array inside, so it is
  // parsed a second time.
  const QString text = list[0].toObject()["form"].toObject()["list"].toString();
  EXPECT_TRUE(text.contains('\n'));  // pretty-printed
  const QJsonArray sent = QJsonDocument::fromJson(text.toUtf8()).object()["list"].toArray();
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].toObject()["id"].toString(), "l1");

  // Only l1 was sent, so only l1 is removed. Clearing the whole list on success would lose l2,
  // which was added while the batch was out.
  const QJsonArray launch = stored(kStatisticsDataLaunch);
  ASSERT_EQ(launch.size(), 1);
  EXPECT_EQ(launch[0].toObject()["id"].toString(), "l2");
  EXPECT_EQ(stored(kStatisticsDataBanner).size(), 1);
  EXPECT_FALSE(ZQLaunchAdsStatistics::checkNeedToUploadWithKey(kLaunchAdsStatisticsUploadKey, 60));
}

TEST_F(AdStatisticsTest, StatisticFileWriteReportsWhetherItWrote) {
  const QString path = ZQLaunchAdsStatistics::storePlistFilePath();
  // A folder at that path makes opening the file for writing fail without relying on permissions.
  ASSERT_TRUE(QDir().mkpath(path));  // a folder stands where the file goes
  EXPECT_FALSE(ZQLaunchAdsStatistics::writeDictionaryToStatisticFile(QJsonObject{{"k", 1}}));
  ASSERT_TRUE(QDir(path).removeRecursively());
  EXPECT_TRUE(ZQLaunchAdsStatistics::writeDictionaryToStatisticFile(QJsonObject{{"k", 1}}));
  // An empty optional never equals an object, so this also fails if nothing could be read back.
  EXPECT_EQ(ZQLaunchAdsStatistics::readStatisticFileToDictionary(), QJsonObject({{"k", 1}}));
}

TEST_F(AdStatisticsTest, FailedBatchKeepsFileAndTimes) {
  statistics->storeStatisticsWithDict(ZQLaunchAdsStatistics::paramsWithLaunchAd(*makeAd("l1", 3), 3, 3));
  control(*service, "/_test/fail?path=/upload/clickAdvert&status=503");
  // No upload time has been stamped in this test, so both lists are due.
  statistics->applicationDidBecomeActive();
  ASSERT_TRUE(idle());
  EXPECT_EQ(stored(kStatisticsDataLaunch).size(), 1);
  EXPECT_TRUE(ZQLaunchAdsStatistics::checkNeedToUploadWithKey(kLaunchAdsStatisticsUploadKey, 60));
  // Due lists go out even when empty, and success stamps their time.
  control(*service, "/_test/reset");
  QFile::remove(ZQLaunchAdsStatistics::storePlistFilePath());
  statistics->applicationDidBecomeActive();
  ASSERT_TRUE(idle());
  // Two lists are due, yet a single request carries both.
  ASSERT_EQ(received().size(), 1);
  EXPECT_FALSE(ZQLaunchAdsStatistics::checkNeedToUploadWithKey(kBannerAdsStatisticsUploadKey, 60));
}

TEST_F(AdStatisticsTest, DueTestAndIntervals) {
  ScopedVirtualClock clock;
  // Read after the virtual clock is in place, so the time moves only through advance() and the
  // limits below are exact.
  const double now = Clock::current()->nowSeconds();
  // The due test is strict: with an interval of 60, an age of exactly 60 seconds is not yet due,
  // while 61 is. A key that was never stamped is due at once.
  UserDefaults::standard().setDouble(now - 60, "k");
  EXPECT_FALSE(ZQLaunchAdsStatistics::checkNeedToUploadWithKey("k", 60));
  clock->advance(1);
  EXPECT_TRUE(ZQLaunchAdsStatistics::checkNeedToUploadWithKey("k", 60));
  EXPECT_TRUE(ZQLaunchAdsStatistics::checkNeedToUploadWithKey("never", 60));

  // A missing parameter, text that is not JSON and a "confs" that is not an array all fall back to
  // 60. An entry that matches the type but has no "interval" gives 0 instead, as type 3 does in
  // the third row.
  const struct {
    std::optional<QString> param;
    double launch;
    double banner;
  } cases[] = {
      {std::nullopt, 60, 60},
      {QStringLiteral("not json"), 60, 60},
      {QStringLiteral(R"({"confs":[{"type":3},{"type":4,"interval":12.5}]})"), 0, 12.5},
      {QStringLiteral(R"({"confs":7})"), 60, 60},
  };
  for (const auto& c : cases) {
    setIntervalParam(c.param);
    EXPECT_EQ(ZQLaunchAdsStatistics::getUmengIntervalConfWithAdType(3), c.launch) << c.param.value_or("none").toStdString();
    EXPECT_EQ(ZQLaunchAdsStatistics::getUmengIntervalConfWithAdType(4), c.banner) << c.param.value_or("none").toStdString();
  }
}

TEST_F(AdStatisticsTest, AdvertiserPingsOnlyOverHttp) {
  markUploadedNow();
  PingTarget target;
  ids->setAdvertisingIdentifier(QStringLiteral("DEV-1"));
  ZQLaunchAd::setDeviceIdentifierProvider([] { return QStringLiteral("DEV-1"); });
  auto own = makeAd("o1", 3);
  // Of the three addresses only the http one is pinged; the file address and the empty string are
  // skipped.
  own->showStatisticUrls = {target.url("/show"), QStringLiteral("file:///etc/passwd"), QString()};
  // With this set to 1, showArguDic adds the device identifier to the address under the mapped
  // name, so /show becomes /show?idfa=DEV-1.
  own->showUrlAddParam = 1;
  own->showArguDic = {{"imei", "idfa"}};
  own->clickStatisticUrls = {target.url("/ownclick")};
  statistics->adsShowActionWithArgs(own, 1);
  statistics->adsClickActionWithArgs(own, 2);  // own ads ping no click address
  // Type 1001 is a partner ad, whose click addresses are pinged, unlike those of the own ad above.
  // Its javascript address is skipped.
  auto partner = makeAd("p1", 1001);
  partner->clickStatisticUrls = {target.url("/click"), QStringLiteral("javascript:alert(1)")};
  statistics->adsClickActionWithArgs(partner, 2);
  auto banner = makeAd("b1", 4);
  banner->showStatisticUrls = {target.url("/bannershow")};
  statistics->adsShowActionWithArgs(banner, 11);  // no ping for types 11 to 15
  // Waits for the two expected pings, then for all requests to end, so that a surplus ping would
  // also be in the list compared below.
  ASSERT_TRUE(spinUntil([&] { return target.paths().size() >= 2; }));
  ASSERT_TRUE(idle());
  QStringList paths = target.paths();
  // The pings travel independently and may arrive in either order.
  paths.sort();
  EXPECT_EQ(paths, QStringList({"/click", "/show?idfa=DEV-1"}));
  // The provider is static and would otherwise stay set for later tests.
  ZQLaunchAd::setDeviceIdentifierProvider(nullptr);

  // The scheme must be http or https in any letter case, and the host must not be empty.
  EXPECT_FALSE(ZQPVCountRequest::isFetchableUrl("ftp://h/x"));
  EXPECT_FALSE(ZQPVCountRequest::isFetchableUrl("http:///nohost"));
  EXPECT_TRUE(ZQPVCountRequest::isFetchableUrl("HTTPS://h/x"));
}

}  // namespace
}  // namespace zq::test
