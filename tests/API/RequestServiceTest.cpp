// Requests against the local service: signed calls on each host role, the reply
// envelope and signature, every HTTP failure mapping, and the server clock.
#include <QJsonDocument>
#include <QJsonArray>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "API/ZQBaseUrlManager.h"
#include "API/ZQOptimalBaseUrl.h"
#include "API/ZQProxyManager.h"
#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "base/Security.h"
#include "platform/device/DeviceIdentifiers.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/HttpClient.h"
#include "support/TestSupport.h"
#include "tracking/ZQUserTrackManager.h"

namespace zq::test::request_service_test {
namespace {

const QString kDetail = QStringLiteral("/zzharu/bookclient/ClientGetBookDetail.action");
const QString kUserInfo = QStringLiteral("/zzharu/userclient/ClientGetUserInfo.action");
const QString kAccount = QStringLiteral("/zzharu/usercenter/CheckAccountExist.action");
const QString kPlayAndDown = QStringLiteral("/upload/playAndDown");

QString host(const LocalService& s) { return QStringLiteral("127.0.0.1:%1").arg(s.port()); }

class RequestServiceTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    service = sharedService();
    ASSERT_NE(service, nullptr);
    startRoles(host(*service), host(*service), host(*service));
    ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-1"));
  }
  void fail(const QString& query) { control(*service, "/_test/fail?" + query); }
  std::shared_ptr<ZQOptimalBaseUrl> list() const {
    return ZQBaseUrlManager::shareBaseUrlManager().optimalBaseUrlForHost(host(*service));
  }
  LocalService* service = nullptr;
};

TEST_F(RequestServiceTest, SignedGetAndPostReachTheHostOfEachRole) {
  // Each role on a service of its own.
  LocalService defaultService;
  LocalService logService;
  ASSERT_TRUE(defaultService.isRunning() && logService.isRunning());
  ZQBaseUrlManager::shareBaseUrlManager().reset();
  startRoles(host(*service), host(defaultService), host(logService));
  // A device id whose Base64 holds "+" and "/", which must reach the service intact.
  ids->setAdvertisingIdentifier(QStringLiteral("FBFF0000-0000-4000-8000-00000000003E>?"));

  struct Case {
    QString path;
    int method;
    QVariantMap params;
    QString baseUrl;
  };
  const std::vector<Case> cases = {
      {kDetail, ZQRequestMethodGet, {{"id", 101}}, service->baseUrl()},
      {kDetail, ZQRequestMethodPost, {{"id", 101}, {"note", "两个 词 & = +"}}, service->baseUrl()},
      {kAccount, ZQRequestMethodGet, {{"account", "demo user"}}, defaultService.baseUrl()},
      {kAccount, ZQRequestMethodPost, {{"account", "demo+user"}}, defaultService.baseUrl()},
      {kPlayAndDown, ZQRequestMethodPost, {{"log", "a|b;c"}}, logService.baseUrl()},
  };
  for (const Case& c : cases) {
    auto api = std::make_shared<TestApi>(c.path, c.method, c.params);
    const Outcome outcome = run(api);
    ASSERT_TRUE(outcome.done) << c.path.toStdString();
    EXPECT_TRUE(outcome.succeeded) << c.path.toStdString() << " "
                                   << (outcome.error ? outcome.error->errorMessage().toStdString() : "");
    EXPECT_EQ(api->originalBaseUrl(), c.baseUrl) << c.path.toStdString();
  }
  // The log upload carried the device id and token in its URL, the rest in its form.
  const QJsonArray received = control(logService, "/_test/received?path=/upload/playAndDown")["list"].toArray();
  ASSERT_EQ(received.size(), 1);
  const QJsonObject upload = received[0].toObject();
  EXPECT_EQ(upload["query"].toObject()["imei"].toString(), BASE64Encode(ids->advertisingIdentifier()));
  EXPECT_EQ(upload["query"].toObject()["token"].toString(), "tok-1");
  EXPECT_EQ(upload["form"].toObject()["log"].toString(), "a|b;c");
  EXPECT_FALSE(upload["form"].toObject().contains("token"));
  EXPECT_TRUE(upload["form"].toObject().contains("sc"));
}

TEST_F(RequestServiceTest, TheServiceRefusesAWrongSignature) {
  Config::set(QStringLiteral("api.signKey"), QStringLiteral("not-the-shared-key-000"));
  auto api = std::make_shared<TestApi>(kDetail, ZQRequestMethodGet, QVariantMap{{"id", 101}});
  const Outcome outcome = run(api);
  ASSERT_TRUE(outcome.done);
  EXPECT_FALSE(outcome.succeeded);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->errorCode(), 1);
  EXPECT_EQ(outcome.error->errorMessage(), "签名校验失败");
}

TEST_F(RequestServiceTest, ReplyEnvelopeAndSignature) {
  struct Case {
    const char* rule;  // appended to /_test/fail?path=<detail>&
    bool succeeds;
    qint64 code;
    QString message;
    QString event;
  };
  const QString defaultMessage = QStringLiteral("无法连接服务器，请检查您的网络设置！");
  const std::vector<Case> cases = {
      {"", true, 0, {}, "墨鲸无sc数据合法"},
      {"sc=good", true, 0, {}, "有sc数据合法"},
      {"sc=bad", false, 0, "成功", "有sc数据非法"},
      {"content=%7B%22status%22%3A3%2C%22msg%22%3A%22%E4%B9%A6%E7%B1%8D%E4%B8%8D%E5%AD%98%E5%9C%A8%22%7D", false, 3,
       "书籍不存在", "无sc非JSON数据"},
      {"content=%7B%22msg%22%3A%22ok%22%7D", false, 0, "ok", "无sc非JSON数据"},
      {"content=%7B%22status%22%3A5%2C%22msg%22%3A%22%E7%B3%BB%E7%BB%9F%E5%BC%82%E5%B8%B8%22%7D", false, 404,
       defaultMessage, "无sc非JSON数据"},
      {"body=empty", false, 404, defaultMessage, "无sc非JSON数据"},
  };
  for (const Case& c : cases) {
    control(*service, "/_test/reset");
    if (*c.rule) fail("path=" + kDetail + "&" + QString::fromLatin1(c.rule));
    events.clear();
    auto api = std::make_shared<TestApi>(kDetail, ZQRequestMethodGet, QVariantMap{{"id", 101}});
    const Outcome outcome = run(api);
    ASSERT_TRUE(outcome.done) << c.rule;
    EXPECT_EQ(outcome.succeeded, c.succeeds) << c.rule;
    if (!c.succeeds) {
      ASSERT_TRUE(outcome.error) << c.rule;
      EXPECT_EQ(outcome.error->errorCode(), c.code) << c.rule;
      EXPECT_EQ(outcome.error->errorMessage(), c.message) << c.rule;
    } else {
      // The endpoint's parse saw the fixture.
      EXPECT_EQ(api->parsed.toObject()["name"].toString(), "青石街旧事");
    }
    ASSERT_EQ(events.size(), 1u) << c.rule;
    EXPECT_EQ(events[0].first, "sum_responseData_verify");
    EXPECT_EQ(events[0].second.value("sum_responseData_verify").toString(), c.event) << c.rule;
  }
  // A rejected reply never moves the host.
  EXPECT_TRUE(list()->discardIps().isEmpty());
}

TEST_F(RequestServiceTest, HttpFailuresMapToErrorsHostSwitchesAndSessionEnd) {
  const QString defaultMessage = QStringLiteral("无法连接服务器，请检查您的网络设置！");
  const QString body = QStringLiteral("&content=%7B%22status%22%3A7%2C%22msg%22%3A%22%E5%8F%82%E6%95%B0%E9%94%99%22%7D");
  struct Case {
    QString rule;
    qint64 code;
    QString message;
    bool movesHost;
    bool unreachable = false;  // no reply came: the error says the service was not reached
  };
  const std::vector<Case> cases = {
      {"status=503" + body, 7, "参数错", true},
      {"status=500&body=malformed", 404, defaultMessage, true},
      {"status=403&body=malformed", 404, defaultMessage, true},
      {"status=408" + body, 7, "参数错", true},
      {"status=502" + body, 7, "参数错", true},
      {"status=504" + body, 7, "参数错", true},
      {"status=400" + body, 7, "参数错", false},
      {"status=418&content=%7B%7D", 418, defaultMessage, false},
      {"status=404&body=malformed", 404, defaultMessage, true},
      {"body=malformed", 404, defaultMessage, true},
      {"content=%7B%22status%22%3A1%2C%22msg%22%3A%22%E7%B3%BB%E7%BB%9F%E5%BC%82%E5%B8%B8%22%7D", 404,
       defaultMessage, false},
      {"drop=1", 404, defaultMessage, true, true},
      {"status=482", 482, "您的帐号已过期，请重新登录！", false},
      {"status=481", 481, "您的帐号已在别的移动设备登录，请检查帐号密码是否泄露！", false},
  };
  std::vector<QString> notices;
  auto& center = NotificationCenter::defaultCenter();
  const auto will = center.addObserver(kLoginUserWillChangeNotice, nullptr,
                                       [&](const Notification& n) { notices.push_back(n.name); });
  const auto autoLogin = center.addObserver(kAutoLoginNotice, nullptr, [&](const Notification& n) {
    notices.push_back(n.name + ":" + n.userInfo.value_or(QVariantMap()).value("responseStatusCode").toString());
  });
  for (const Case& c : cases) {
    control(*service, "/_test/reset");
    ZQBaseUrlManager::shareBaseUrlManager().reset();
    startRoles(host(*service), host(*service), host(*service));
    fail("path=" + kDetail + "&" + c.rule);
    notices.clear();
    auto api = std::make_shared<TestApi>(kDetail, ZQRequestMethodGet, QVariantMap{{"id", 101}});
    const Outcome outcome = run(api);
    ASSERT_TRUE(outcome.done) << c.rule.toStdString();
    EXPECT_FALSE(outcome.succeeded);
    ASSERT_TRUE(outcome.error) << c.rule.toStdString();
    EXPECT_EQ(outcome.error->errorCode(), c.code) << c.rule.toStdString();
    EXPECT_EQ(outcome.error->errorMessage(), c.message) << c.rule.toStdString();
    EXPECT_EQ(outcome.error->isConnectionFailure(), c.unreachable) << c.rule.toStdString();
    EXPECT_EQ(list()->discardIps().contains(service->baseUrl()), c.movesHost) << c.rule.toStdString();
    if (c.code == 481 || c.code == 482) {
      const QString code = QString::number(c.code);
      EXPECT_EQ(notices, (std::vector<QString>{"LoginUserWillChangeNotice", "AutoLoginNotice:" + code}));
    } else {
      EXPECT_TRUE(notices.empty()) << c.rule.toStdString();
    }
  }
  center.removeObserver(will);
  center.removeObserver(autoLogin);
}

// A port where nothing listens: the same error as a service failure, but marked as one
// that never reached the service.
TEST_F(RequestServiceTest, ARefusedConnectionIsMarkedUnreachable) {
  const QString dead = QStringLiteral("127.0.0.1:%1").arg(closedPort());
  startRoles(dead, dead, dead);
  auto api = std::make_shared<TestApi>(kDetail, ZQRequestMethodGet, QVariantMap{{"id", 101}});
  const Outcome outcome = run(api);
  ASSERT_TRUE(outcome.done);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->errorCode(), 404);
  EXPECT_EQ(outcome.error->errorMessage(), ZQError::defaultNetworkErrorMessage());
  EXPECT_TRUE(outcome.error->isConnectionFailure());
  EXPECT_EQ(api->transportErrorCode(), std::optional<int>(kNetErrorCannotConnect));
}

TEST_F(RequestServiceTest, EveryFinishedCallLeavesATimingRecordExceptFilteredOnes) {
  auto& tracker = ZQUserTrackManager::shareUserTrackManager();
  tracker.cleanApiTracks();
  ASSERT_TRUE(run(std::make_shared<TestApi>(kDetail, ZQRequestMethodGet, QVariantMap{{"id", 101}})).succeeded);
  fail("path=" + kUserInfo + "&status=503");
  EXPECT_FALSE(run(std::make_shared<TestApi>(kUserInfo, ZQRequestMethodGet, QVariantMap())).succeeded);
  // The strategy fetch is filtered: no serial, no record.
  ASSERT_TRUE(run(std::make_shared<TestApi>(QStringLiteral("/zzharu/userclient/ClientGetStrategy.action"),
                                            ZQRequestMethodGet, QVariantMap()))
                  .done);
  const QStringList records = tracker.originalAPITracks().split(';');
  ASSERT_EQ(records.size(), 2);
  const QStringList first = records[0].split('|');
  const QStringList second = records[1].split('|');
  ASSERT_EQ(first.size(), 7);
  ASSERT_EQ(second.size(), 7);
  EXPECT_EQ(first[0], ZQUserTrackManager::getPathCodeWithUrl(kDetail));
  EXPECT_EQ(first.mid(5), (QStringList{"200", "0"}));
  // The user-info fixture answers status 1 ("no such user"); HTTP 503 was forced.
  EXPECT_EQ(second[0], ZQUserTrackManager::getPathCodeWithUrl(kUserInfo));
  EXPECT_EQ(second.mid(5), (QStringList{"503", "1"}));
  EXPECT_GE(second[4].toLongLong(), 0);
  tracker.cleanApiTracks();
}

TEST_F(RequestServiceTest, ClearedCallbacksNeverRun) {
  bool called = false;
  auto api = std::make_shared<TestApi>(kDetail, ZQRequestMethodGet, QVariantMap{{"id", 101}});
  api->startWithParsedCompletionBlockWithSuccess([&](ZQRequest&) { called = true; }, [&](ZQRequest&) { called = true; });
  api->clearCompletionBlock();
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  drainMainQueue();
  EXPECT_FALSE(called);
}

TEST_F(RequestServiceTest, PlainRepliesEndTheSessionOnlyOn481And482) {
  std::vector<QString> notices;
  auto& center = NotificationCenter::defaultCenter();
  const auto will = center.addObserver(kLoginUserWillChangeNotice, nullptr,
                                       [&](const Notification& n) { notices.push_back(n.name); });
  const auto autoLogin = center.addObserver(kAutoLoginNotice, nullptr, [&](const Notification& n) {
    notices.push_back(n.name + ":" + n.userInfo.value_or(QVariantMap()).value("responseStatusCode").toString());
  });
  auto& agent = ZQRequestAgent::shareRequestAgent();
  EXPECT_EQ(agent.checkTokenValidWithNSURLResponse(200), nullptr);
  EXPECT_EQ(agent.checkTokenValidWithNSURLResponse(503), nullptr);
  EXPECT_TRUE(notices.empty());
  const ZQErrorPtr error = agent.checkTokenValidWithNSURLResponse(481);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->errorCode(), 481);
  EXPECT_EQ(notices, std::vector<QString>{"AutoLoginNotice:481"});
  center.removeObserver(will);
  center.removeObserver(autoLogin);
}

TEST_F(RequestServiceTest, TheFirstUsableDateSetsTheServerClock) {
  ScopedVirtualClock clock;
  auto& proxy = ZQProxyManager::shareManager();
  const double device = Clock::current()->nowSeconds();
  EXPECT_DOUBLE_EQ(proxy.realTime(), device);

  // An unreadable header leaves the clock waiting.
  fail("path=" + kDetail + "&times=1&date=yesterday%20noon");
  ASSERT_TRUE(run(std::make_shared<TestApi>(kDetail, ZQRequestMethodGet, QVariantMap{{"id", 101}})).succeeded);
  EXPECT_TRUE(proxy.needSyncSysTime());
  EXPECT_DOUBLE_EQ(proxy.realTime(), device);

  fail("path=" + kDetail + "&times=1&date=Fri,%2001%20Jan%202027%2000:00:00%20GMT");
  ASSERT_TRUE(run(std::make_shared<TestApi>(kDetail, ZQRequestMethodGet, QVariantMap{{"id", 101}})).succeeded);
  EXPECT_FALSE(proxy.needSyncSysTime());
  const double server = QDateTime(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
  EXPECT_DOUBLE_EQ(proxy.realTime(), server);
  clock->advance(1500);
  EXPECT_DOUBLE_EQ(proxy.realTime(), server + 1.5);

  // Later replies, with another date, leave the offset alone.
  fail("path=" + kDetail + "&times=1&date=Sat,%2001%20Jan%202028%2000:00:00%20GMT");
  ASSERT_TRUE(run(std::make_shared<TestApi>(kDetail, ZQRequestMethodGet, QVariantMap{{"id", 101}})).succeeded);
  EXPECT_DOUBLE_EQ(proxy.realTime(), server + 1.5);

  // A change of the device clock drops the offset and asks the service again (HEAD).
  clock->setNow(QDateTime(QDate(2026, 6, 1), QTime(0, 0), Qt::UTC));
  EXPECT_TRUE(proxy.needSyncSysTime());
  EXPECT_DOUBLE_EQ(proxy.realTime(), Clock::current()->nowSeconds());
  EXPECT_TRUE(spinUntil([&] { return proxy.internetTime().isValid(); }));
  // The service's own date is now; the device clock says June 2026.
  EXPECT_GT(proxy.realTime(), double(QDateTime(QDate(2026, 12, 1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch()));
}

TEST_F(RequestServiceTest, TimeSyncAnswersAtOnceWhenTheServerTimeIsKnown) {
  auto& proxy = ZQProxyManager::shareManager();
  double answered = 0;
  proxy.synchronousTimeWithComplection([&](double t) { answered = t; });
  ASSERT_TRUE(spinUntil([&] { return answered > 0; }));
  ASSERT_TRUE(proxy.internetTime().isValid());
  // Known now: the completion runs before the call returns.
  answered = 0;
  proxy.synchronousTimeWithComplection([&](double t) { answered = t; });
  EXPECT_GT(answered, 0);
}

TEST_F(RequestServiceTest, AFailedSyncRequestLeavesTheClockWaitingWithDeviceTime) {
  fail("path=/zzharu/userclient/ClientGetAllStrategy.action&drop=1");
  auto& proxy = ZQProxyManager::shareManager();
  double answered = 0;
  proxy.synchronousTimeWithComplection([&](double t) { answered = t; });
  ASSERT_TRUE(spinUntil([&] { return answered > 0; }));
  EXPECT_TRUE(proxy.needSyncSysTime());
  EXPECT_FALSE(proxy.internetTime().isValid());
  EXPECT_NEAR(answered, Clock::current()->nowSeconds(), 5);
}

TEST_F(RequestServiceTest, SynchronousCallFromAWorker) {
  auto api = std::make_shared<TestApi>(kDetail, ZQRequestMethodGet, QVariantMap{{"id", 101}});
  std::atomic<bool> done{false};
  bool ok = false;
  QString name;
  QString error;
  std::thread worker([&] {
    ok = ZQRequest::sendSyncConnectionWithApi(*api, [&](const QJsonValue& json) {
      name = json.toObject()["name"].toString();
      return true;
    }, &error);
    done = true;
  });
  EXPECT_TRUE(spinUntil([&] { return done.load(); }, 10000));
  worker.join();
  EXPECT_TRUE(ok) << error.toStdString();
  EXPECT_EQ(name, "青石街旧事");

  fail("path=" + kDetail + "&body=malformed");
  done = false;
  std::thread second([&] {
    ok = ZQRequest::sendSyncConnectionWithApi(*api, [](const QJsonValue&) { return true; }, &error);
    done = true;
  });
  EXPECT_TRUE(spinUntil([&] { return done.load(); }, 10000));
  second.join();
  EXPECT_FALSE(ok);
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace zq::test::request_service_test
