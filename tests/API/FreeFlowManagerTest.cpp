// The carrier free-data service against the local service, which stands in for the
// carrier's API (127.0.0.5), its proxy (127.0.0.6) and the app server: the check, the token
// flow, the product query, the stored order, the order page's address and return link.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include "API/ZQBaseUrlManager.h"
#include "API/ZQFreeFlowApis.h"
#include "API/ZQFreeFlowManager.h"
#include "API/ZQNetManager.h"
#include "API/ZQProxyManager.h"
#include "ApiTestSupport.h"
#include "FreeFlowTestSupport.h"
#include "base/DES.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkInfo.h"
#include "support/TestSupport.h"

namespace zq::test::freeflow_manager_test {
namespace {

// Runs the free-data manager against a local service and checks what it asked for, what it stored
// and whether the proxy ended up on. A typical case resets the state, arranges the stored order,
// network or service replies, starts an asynchronous call and spins until it has finished. It then
// compares three things: the requests the service recorded, the order file together with the
// manager's view of it, and the proxy switch. The order matters: arrangements come after the reset
// and before the call. These paths serve both to inject replies and to count requests.
const QString kUnikey = QStringLiteral("/v1/uerNetInfo/genUnikey");
const QString kToken = QStringLiteral("/v2/token/netInfoAuthToken");
const QString kQuery = QStringLiteral("/zzharu/freeflow/qryProduct.action");
const QString kSave = QStringLiteral("/zzharu/freeflow/saveToken.action");
const QString kStrategy = QStringLiteral("/zzharu/userclient/ClientGetAllStrategy.action");

using Case = FreeFlowTest;

TEST_F(Case, StrategyFixtureOpensToTheProxyCredentials) {
  // The fixture's secret is DES text under the configured key; its parts are a pair the
  // proxy accepts, and the proxy host names the proxy listener.
  const auto plain = decryptWithText(strategies.value(QStringLiteral("unicomSecret")));
  // On failure the message prints the cipher text that the expected plain text has under the
  // present key, ready to be put into the fixture after a key change.
  ASSERT_TRUE(plain.has_value()) << "cipher for the fixture: "
                                 << encryptWithText(QStringLiteral("demo-proxy-key:demo-proxy-secret:demo-product"))
                                        .value_or(QString())
                                        .toStdString();
  EXPECT_EQ(*plain, QStringLiteral("demo-proxy-key:demo-proxy-secret:demo-product"));
  EXPECT_EQ(strategies.value(QStringLiteral("unicomNetHost")).section(QLatin1Char(';'), 0, 0),
            local().baseUrl(LocalService::Listener::Proxy).mid(7));
}

// Walks through the decisions of a check: whether it may run at all, whether the carrier has to be
// asked, and what becomes of a stored order when one of the steps fails.
TEST_F(Case, CheckTable) {
  // `given` may be null, in which case the row runs on the state the reset leaves. In these rows
  // the proxy is on only where an order is present, but an order alone does not switch it on: on
  // Wi-Fi the order stays and the proxy is off.
  struct Row {
    const char* name;
    std::function<void(FreeFlowTest&)> given;
    int carrierAsks;    // token requests sent to the carrier
    bool orderAfter;    // "LocalOrder" present afterwards
    bool proxyAfter;
  };
  const auto storedOrder = [](FreeFlowTest& t) { t.storeOrder(QStringLiteral("old-token"), QStringLiteral("18600000001")); };
  // Sets the time of the last number query relative to now, negative for the past. The limit is a
  // day in either direction. The rows step 120 seconds beyond 86400, so the time the test itself
  // takes cannot carry a future date back inside the limit.
  const auto lastQuery = [](qint64 secondsFromNow) {
    UserDefaults::standard().setDate(Clock::current()->now().addSecs(secondsFromNow),
                                     QString::fromLatin1(kLastRequestPhoneNumKey));
  };
  // `carrierAsks` counts requests for the token, the second step of the flow. A failure at the
  // unikey step therefore shows 0 and a reply without a token shows 1. When the product query
  // fails, a stored order decides the outcome: with one, order and proxy stay on; without one,
  // nothing is stored.
  const std::vector<Row> rows = {
      {"first check: ordered", nullptr, 1, true, true},
      {"within a day: no request, follows the stored order",
       [&](FreeFlowTest& t) { storedOrder(t); lastQuery(-3600); }, 0, true, true},
      {"within a day, no order", [&](FreeFlowTest&) { lastQuery(-3600); }, 0, false, false},
      {"a date more than a day ahead counts as expired",
       [&](FreeFlowTest&) { lastQuery(86400 + 120); }, 1, true, true},
      {"a date more than a day ago", [&](FreeFlowTest&) { lastQuery(-86400 - 120); }, 1, true, true},
      {"closed free flow keeps the order",
       [&](FreeFlowTest& t) { storedOrder(t); UserDefaults::standard().setBool(true, QString::fromLatin1(kCloseFreeFlowKey)); },
       0, true, false},
      {"another carrier keeps the order", [&](FreeFlowTest& t) { storedOrder(t); t.net().setCarrier("460", "00"); }, 0,
       true, false},
      {"Wi-Fi keeps the order",
       [&](FreeFlowTest& t) { storedOrder(t); t.net().setStatus(NetworkInfo::ReachableViaWiFi); }, 0, true, false},
      {"no network keeps the order",
       [&](FreeFlowTest& t) { storedOrder(t); t.net().setStatus(NetworkInfo::NotReachable); }, 0, true, false},
      {"not ordered removes the order",
       [&](FreeFlowTest& t) { storedOrder(t); t.carrierToken(QStringLiteral("none-token"), QStringLiteral("18600000001")); },
       1, false, false},
      {"trial (state 2, trialState 1) is ordered",
       [&](FreeFlowTest& t) { t.carrierToken(QStringLiteral("trial-token"), QStringLiteral("18600000001")); }, 1, true, true},
      {"failed token flow, no order", [&](FreeFlowTest& t) { t.failNext(kUnikey, QStringLiteral("status=500")); }, 0, false,
       false},
      {"failed token flow, stored order confirmed",
       [&](FreeFlowTest& t) { storedOrder(t); t.failNext(kUnikey, QStringLiteral("status=500")); }, 0, true, true},
      {"failed token flow, stored order not ordered any more",
       [&](FreeFlowTest& t) {
         // The stored token is what the service judges once the carrier flow has failed. It knows
         // "none-token" as not ordered, so the order goes, whereas "old-token" in the row before
         // is confirmed.
         t.storeOrder(QStringLiteral("none-token"), QStringLiteral("18600000001"));
         t.failNext(kUnikey, QStringLiteral("status=500"));
       },
       0, false, false},
      {"failed token flow and failed query keep a stored order on",
       [&](FreeFlowTest& t) {
         // Neither the carrier nor the app server answers usefully, so nothing contradicts the
         // stored order and it stays in force.
         storedOrder(t);
         t.failNext(kUnikey, QStringLiteral("status=500"));
         t.failNext(kQuery, QStringLiteral("code=1"));
       },
       0, true, true},
      {"failed query after a fresh token, no order", [&](FreeFlowTest& t) { t.failNext(kQuery, QStringLiteral("code=1")); },
       1, false, false},
      {"failed query after a fresh token replaces a stored order",
       [&](FreeFlowTest& t) { storedOrder(t); t.failNext(kQuery, QStringLiteral("code=1")); }, 1, true, true},
      {"reply without a token is a failed token flow",
       [&](FreeFlowTest& t) { t.carrierReply(kToken, R"({"returnCode":"0","resultDescription":"成功"})"); }, 1, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts from the same state. `given` has to run afterwards, or the reset would undo
    // what it arranged.
    resetState();
    if (row.given) row.given(*this);
    bool completed = false;
    // With false the check respects the date of the last query, which the rows with `lastQuery`
    // rely on.
    manager().handleFreeFlowIgnoreExpire(false, [&] { completed = true; });
    ASSERT_TRUE(spinUntil([&] { return completed; }));
    EXPECT_FALSE(manager().isCheckRunning());
    EXPECT_EQ(received(kToken).size(), row.carrierAsks);
    // The file and the manager's own view are checked apart, so a manager that still holds an
    // order whose file is gone would fail.
    EXPECT_EQ(QFile::exists(ZQFFOrderStore::filePath()), row.orderAfter);
    EXPECT_EQ(manager().localOrder() != nullptr, row.orderAfter);
    EXPECT_EQ(ZQProxyManager::shareManager().isProxyOn(), row.proxyAfter);
  }
}

// The date is set to now, so a normal check would not ask the carrier. One token request in the
// log proves that the SIM change overrides the limit.
TEST_F(Case, ASimChangeIgnoresTheDayAndAsksTheCarrier) {
  storeOrder(QStringLiteral("old-token"), QStringLiteral("18600000001"));
  UserDefaults::standard().setDate(Clock::current()->now(), QString::fromLatin1(kLastRequestPhoneNumKey));
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQSIMCardChangedNotification));
  // A notification offers no completion to wait for. The idle flag alone could be true before the
  // check has begun, so the recorded query is awaited as well.
  ASSERT_TRUE(spinUntil([&] { return !manager().isCheckRunning() && received(kQuery).size() == 1; }));
  EXPECT_EQ(received(kToken).size(), 1);
  // The stored order must carry the fresh token, not the "old-token" it was set up with.
  EXPECT_EQ(manager().localOrder()->authToken, QStringLiteral("demo-carrier-token"));
  EXPECT_TRUE(ZQProxyManager::shareManager().isProxyOn());
}

TEST_F(Case, TimeStampRefusedOnceSynchronisesAndResendsOnce) {
  // The refusal's "Date" cannot be read, so the clock is still unsynchronised: the
  // service is asked for its time, then the request goes again with a fresh digest.
  carrierReply(kUnikey, R"({"returnCode":"40313","resultDescription":"时间戳错误"})", QStringLiteral("&date=garbage"));
  bool completed = false;
  manager().handleFreeFlowIgnoreExpire(false, [&] { completed = true; });
  ASSERT_TRUE(spinUntil([&] { return completed; }));
  const QJsonArray asks = received(kUnikey);
  // Two requests in all: the refused one and a single resend.
  ASSERT_EQ(asks.size(), 2);
  const QJsonArray sync = received(kStrategy);
  ASSERT_EQ(sync.size(), 1);
  EXPECT_EQ(sync[0].toObject()["method"].toString(), QStringLiteral("HEAD"));
  // Both requests must be signed. Only the presence of the time stamp and the length of the digest
  // are checked, since the values change with the clock.
  for (const auto& ask : asks) {
    const QJsonObject query = ask.toObject()["query"].toObject();
    EXPECT_FALSE(query["timestamp"].toString().isEmpty());
    EXPECT_EQ(query["digest"].toString().size(), 32);
  }
  EXPECT_TRUE(ZQProxyManager::shareManager().isProxyOn());
  EXPECT_TRUE(QFile::exists(ZQFFOrderStore::filePath()));
}

// The refusal is injected for two requests, so the resend meets it too and the flow has to give up
// with the carrier's own text and code.
TEST_F(Case, TimeStampRefusedTwiceFailsWithTheReplysError) {
  // The reply travels inside a query string, so its quotes, braces and Chinese text have to be
  // percent-encoded.
  control(local(), QStringLiteral("/_test/fail?path=") + kUnikey + "&times=2&content=" +
                       QString::fromLatin1(QUrl::toPercentEncoding(
                           QStringLiteral(R"({"returnCode":"40313","resultDescription":"时间戳错误","resultCode":"40313"})"))));
  ZQErrorPtr error;
  bool failed = false;
  manager().requestMobileInfoWithSuccess(nullptr, [&](const ZQErrorPtr& e) {
    error = e;
    failed = true;
  });
  ASSERT_TRUE(spinUntil([&] { return failed; }));
  // A count of 3 would mean that the resend is itself repeated, which could go on without end
  // while the carrier keeps refusing.
  EXPECT_EQ(received(kUnikey).size(), 2);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->errorMessage(), QStringLiteral("时间戳错误"));
  EXPECT_EQ(error->errorCode(), 40313);
  // A failed flow must leave no key behind for a later call to reuse.
  EXPECT_TRUE(manager().unikey().isEmpty());
}

TEST_F(Case, CarrierErrorsAndHostileRepliesStoreNothing) {
  const struct {
    const char* name;
    QString path;
    QString content;
    QString message;  // expected error text, when the reply names one
  } rows[] = {
      {"another code with a description", kUnikey,
       R"({"returnCode":"1001","resultDescription":"号码获取失败","resultCode":"1001"})", QStringLiteral("号码获取失败")},
      {"description only", kToken, R"({"returnCode":9,"description":"网络繁忙"})", QStringLiteral("网络繁忙")},
      {"returnCode as text", kUnikey, R"({"returnCode":"zero","unikey":"u"})", QString()},
      {"returnCode of a wrong type", kUnikey, R"({"returnCode":[0],"unikey":"u"})", QString()},
      {"unikey of a wrong type", kUnikey, R"({"returnCode":0,"unikey":12})", QString()},
      {"reply that is an array", kUnikey, R"([0])", QString()},
      {"reply that is not JSON", kUnikey, R"(<<<)", QString()},
      {"token of a wrong type", kToken, R"({"returnCode":"0","token":"demo"})", QString()},
      {"huge phone number", kToken,
       R"({"returnCode":"0","token":{"access_token":"t","callNumber":")" + QString(5000, QLatin1Char('1')) + R"("}})",
       QString()},
      {"control characters in the number", kToken,
       R"({"returnCode":"0","token":{"access_token":"t","callNumber":"186\u00010001"}})", QString()},
      {"control characters in the token", kToken,
       R"({"returnCode":"0","token":{"access_token":"t\nx","callNumber":"18600000001"}})", QString()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    resetState();
    carrierReply(row.path, row.content);
    ZQErrorPtr error;
    bool failed = false;
    // Reaching the success callback fails the row at once, with the row's name in the trace.
    manager().requestMobileInfoWithSuccess([] { ADD_FAILURE() << "token flow succeeded"; },
                                           [&](const ZQErrorPtr& e) {
                                             error = e;
                                             failed = true;
                                           });
    ASSERT_TRUE(spinUntil([&] { return failed; }));
    ASSERT_TRUE(error);
    if (!row.message.isEmpty()) {
      EXPECT_EQ(error->errorMessage(), row.message);
    }
    // No half-filled number or token may remain from a reply that was refused, and none of it may
    // be passed on to the app server.
    EXPECT_EQ(manager().currentMobileInfo(), nullptr);
    EXPECT_TRUE(received(kSave).isEmpty());
    // The same reply in a whole check: nothing stored, the proxy off.
    resetState();
    // The second pass sets the same reply up again after the reset, this time for a full check.
    // That check still completes, but it must leave neither an order file nor an active proxy.
    carrierReply(row.path, row.content);
    bool completed = false;
    manager().handleFreeFlowIgnoreExpire(false, [&] { completed = true; });
    ASSERT_TRUE(spinUntil([&] { return completed; }));
    EXPECT_FALSE(QFile::exists(ZQFFOrderStore::filePath()));
    EXPECT_FALSE(ZQProxyManager::shareManager().isProxyOn());
  }
}

// The number is reported to the app server only when it is readable in full. A masked one is still
// kept as the current number.
TEST_F(Case, TokenFlowSavesAPlainNumberButNotAMaskedOne) {
  bool done = false;
  manager().requestMobileInfoWithSuccess([&] { done = true; }, nullptr);
  // The save request is awaited together with the callback, because success may be reported before
  // that request has arrived.
  ASSERT_TRUE(spinUntil([&] { return done && received(kSave).size() == 1; }));
  EXPECT_TRUE(hasParams(lastParams(kSave), {{"access_token", "demo-carrier-token"}, {"phone", "18600000001"}}));
  // The key is reused for the rest of the process.
  EXPECT_EQ(manager().unikey(), QStringLiteral("demo-unikey-0001"));

  resetState();
  // With this key the local service answers the token request with a masked number, 186****0001.
  carrierReply(kUnikey, R"({"returnCode":"0","unikey":"masked"})");
  done = false;
  manager().requestMobileInfoWithSuccess([&] { done = true; }, nullptr);
  ASSERT_TRUE(spinUntil([&] { return done; }));
  ASSERT_TRUE(manager().currentMobileInfo());
  EXPECT_EQ(manager().currentMobileInfo()->phoneNumber, QStringLiteral("186****0001"));
  // Work still queued gets its turn first. Without this the empty list below could only mean that
  // the save had not been sent yet.
  drainMainQueue();
  EXPECT_TRUE(received(kSave).isEmpty());
}

// The second call asks to ignore the date and is dropped all the same. Its completion is never
// called, so a caller cannot rely on it to learn that a check has ended.
TEST_F(Case, ASecondCheckWhileOneRunsIsDroppedWithItsCompletion) {
  int first = 0;
  int second = 0;
  manager().handleFreeFlowIgnoreExpire(false, [&] { ++first; });
  manager().handleFreeFlowIgnoreExpire(true, [&] { ++second; });
  ASSERT_TRUE(spinUntil([&] { return first == 1; }));
  // Gives a late second completion the chance to run, so that the zero below means something.
  drainMainQueue();
  EXPECT_EQ(second, 0);
  EXPECT_EQ(received(kToken).size(), 1);
}

// The hook is the manager's way to tell the player that its track should move to the proxy. It
// must fire when the proxy goes on and stay silent when it goes off.
TEST_F(Case, NetworkChangeMovesThePlayingTrackOntoTheProxy) {
  int nudges = 0;
  ZQFreeFlowManager::setConvertPlayItemHook([&] { ++nudges; });
  network->fireChange();
  ASSERT_TRUE(spinUntil([&] { return nudges == 1; }));
  EXPECT_TRUE(ZQProxyManager::shareManager().isProxyOn());
  // On Wi-Fi the proxy goes off and the track stays where it is.
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  network->fireChange();
  // The proxy may go off before the check has ended, so both are awaited. The drain that follows
  // lets a stray second nudge show up in the count.
  ASSERT_TRUE(spinUntil([&] { return !ZQProxyManager::shareManager().isProxyOn() && !manager().isCheckRunning(); }));
  drainMainQueue();
  EXPECT_EQ(nudges, 1);
  // The hook is static and captures a local counter by reference, so it has to be cleared before
  // the counter goes out of scope.
  ZQFreeFlowManager::setConvertPlayItemHook(nullptr);
}

TEST_F(Case, StoredOrderFileIsOwnerOnlyAndAGarbageOneCountsAsNone) {
  storeOrder(QStringLiteral("demo-carrier-token"), QStringLiteral("18600000001"));
  const auto permissions = QFile::permissions(ZQFFOrderStore::filePath());
  // Only the bits of group and others are masked out and compared with 0; the owner's own bits are
  // left open.
  EXPECT_EQ(permissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), 0);
  auto order = ZQFFOrderStore::readLoackOrder();
  ASSERT_TRUE(order && order->mobileInfo);
  EXPECT_EQ(order->authToken, QStringLiteral("demo-carrier-token"));
  EXPECT_EQ(order->mobileInfo->phoneNumber, QStringLiteral("18600000001"));

  // Among these are a token that is a number, a phone number with a control character and one of
  // 100,000 digits. Each must be refused as a whole, even where the other field is fine.
  const QByteArray garbage[] = {
      "\x00\xff garbage",
      "[]",
      R"({"authToken":12,"mobileInfo":{"phoneNumber":"18600000001"}})",
      R"({"authToken":"t","mobileInfo":{"phoneNumber":"186\u00070001"}})",
      QByteArray(R"({"authToken":"t","mobileInfo":{"phoneNumber":")") + QByteArray(100000, '1') + "\"}}",
  };
  for (const QByteArray& bytes : garbage) {
    QFile file(ZQFFOrderStore::filePath());
    // Truncating matters because the entries differ in length: a shorter one must not leave the
    // tail of the previous file behind it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    // The text is cut to 60 bytes to keep the long entry out of the log.
    EXPECT_EQ(ZQFFOrderStore::readLoackOrder(), nullptr) << bytes.left(60).toStdString();
  }
  // The manager reads it as no order.
  manager().reset();
  // The file still holds the last garbage entry at this point, so the manager has something on
  // disk to refuse.
  EXPECT_EQ(manager().localOrder(), nullptr);
}

TEST_F(Case, ReturnLinkParsing) {
  // Pairs are read from left to right and the later one wins: trialState=2 followed by state=0
  // gives 0, the reverse order gives 1. A value ends at a second plain "=", so abc=def yields
  // "abc". Decoding comes after the split, so a%26b%3Dc becomes "a&b=c" without starting a new
  // pair. Broken escapes and a phone number of Chinese text give empty strings, yet the state
  // behind them is still read.
  const struct {
    QString link;
    qint64 result;
    QString token;
    QString phone;
  } rows[] = {
      {"dunecast://flowfree?state=1&phone=18600000001&access_token=abc&imsi=460010000000001", 1, "abc", "18600000001"},
      {"dunecast://flowfree?trialState=2&state=0", 0, "", ""},
      {"dunecast://flowfree?state=0&trialState=2", 1, "", ""},
      {"dunecast://flowfree?access_token=abc=def&state", 0, "abc", ""},
      {"dunecast://flowfree?access_token=a%26b%3Dc&phone=%2B8618600000001", 0, "a&b=c", "+8618600000001"},
      {"dunecast://flowfree?access_token=%zz%&phone=%E4%B8%AD&state=%31", 1, "", ""},
      {"dunecast://flowfree", 0, "", ""},
      {"dunecast://flowfree?&&==&state=x", 0, "", ""},
  };
  for (const auto& row : rows) {
    const ZQFFOrderResult result(row.link);
    EXPECT_EQ(result.result, row.result) << row.link.toStdString();
    EXPECT_EQ(result.token, row.token) << row.link.toStdString();
    EXPECT_EQ(result.phoneNum, row.phone) << row.link.toStdString();
  }
  // 10,000 pieces: read to the end without trouble.
  QString many = QStringLiteral("dunecast://flowfree?");
  // With the prefix and the last pair this comes to 58,917 characters.
  for (int i = 0; i < 10000; ++i) many += QStringLiteral("k%1&").arg(i);
  many += QStringLiteral("state=1");
  // A link this long is refused whole.
  EXPECT_EQ(ZQFFOrderResult(many).result, 0);
  QString shorter = QStringLiteral("dunecast://flowfree?");
  // This one has 4,027 characters and is accepted. The state stands last, so a result of 1 proves
  // that the 2,000 pieces before it were read through.
  for (int i = 0; i < 2000; ++i) shorter += QStringLiteral("k&");
  EXPECT_EQ(ZQFFOrderResult(shorter + "state=1").result, 1);
}

// A link can come from anywhere, so its claim of an order is not enough: an order is stored only
// after the product query has confirmed the token.
TEST_F(Case, ReturnLinkStoresOnlyWhatTheServiceConfirms) {
  // The placeholder takes the token, which decides how the local service answers the query.
  const QString link =
      QStringLiteral("dunecast://flowfree?state=1&phone=18600000001&access_token=%1&imsi=460010000000001");
  struct Row {
    const char* name;
    QString link;
    std::function<void(FreeFlowTest&)> given;
    // False means that the link must be dropped before any request goes out.
    bool queried;
    bool orderAfter;
    bool proxyAfter;
  };
  // The rejected links fail for one reason each: a state other than 1, no token, a phone number
  // with an encoded line break, or a foreign scheme around otherwise good values. A link that
  // names an order the service denies also removes the stored one.
  const std::vector<Row> rows = {
      {"confirmed", link.arg("demo-carrier-token"), nullptr, true, true, true},
      {"query fails: nothing changes", link.arg("demo-carrier-token"),
       [](FreeFlowTest& t) { t.failNext(kQuery, QStringLiteral("code=1")); }, true, false, false},
      {"not ordered removes a stored order", link.arg("none-token"),
       [](FreeFlowTest& t) { t.storeOrder(QStringLiteral("old"), QStringLiteral("18600000001")); }, true, false, false},
      {"state 0 is ignored", QStringLiteral("dunecast://flowfree?state=0&phone=18600000001&access_token=t"), nullptr, false,
       false, false},
      {"state 2 is ignored", QStringLiteral("dunecast://flowfree?state=2&phone=18600000001&access_token=t"), nullptr, false,
       false, false},
      {"no token", QStringLiteral("dunecast://flowfree?state=1&phone=18600000001"), nullptr, false, false, false},
      {"hostile phone", QStringLiteral("dunecast://flowfree?state=1&access_token=t&phone=186%0A0001"), nullptr, false, false,
       false},
      {"another scheme", QStringLiteral("https://example.test/flowfree?state=1&access_token=t&phone=18600000001"), nullptr,
       false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    resetState();
    if (row.given) row.given(*this);
    const bool hadOrder = manager().localOrder() != nullptr;
    // Setting the date first makes it possible to see below whether the link handling cleared it.
    UserDefaults::standard().setDate(Clock::current()->now(), QString::fromLatin1(kLastRequestPhoneNumKey));
    manager().handleReceiveOrderFinishNotificationWithUrl(row.link);
    if (row.queried) {
      // The call has no completion, so the recorded query is the first sign of progress. Rows that
      // expect no query go straight to the drain and the wait for quiet, after which the count of
      // 0 can be trusted.
      ASSERT_TRUE(spinUntil([&] { return received(kQuery).size() == 1; }));
    }
    drainMainQueue();
    EXPECT_TRUE(spinUntilQuiet());
    EXPECT_EQ(received(kQuery).size(), row.queried ? 1 : 0);
    EXPECT_EQ(QFile::exists(ZQFFOrderStore::filePath()), row.orderAfter);
    EXPECT_EQ(ZQProxyManager::shareManager().isProxyOn(), row.proxyAfter);
    if (row.orderAfter) {
      EXPECT_EQ(manager().localOrder()->mobileInfo->phoneNumber, QStringLiteral("18600000001"));
    }
    // A failed confirmation makes the next check ask the carrier again.
    const bool stillDated = UserDefaults::standard().contains(QString::fromLatin1(kLastRequestPhoneNumKey));
    // The row's name also selects the expectation here, so renaming that row means changing this
    // text with it. In the other rows the date stays, including those whose link was ignored.
    EXPECT_EQ(stillDated, std::string(row.name) != "query fails: nothing changes");
    (void)hadOrder;
  }
}

// Covers the address of the order page in two steps: first the text built from given values, then
// the choice of those values on cellular and on Wi-Fi.
TEST_F(Case, OrderPageAddress) {
  UserDefaults::standard().setString(QStringLiteral("user-token"), QStringLiteral("token"));
  // Without a token the address ends after the "source" part and has neither an access token nor a
  // phone number.
  const QString bare = manager().wapEntranceUrlWithToken(QString(), nullptr);
  EXPECT_TRUE(bare.startsWith(local().baseUrl() + "/freeflow?os=IOS")) << bare.toStdString();
  EXPECT_TRUE(bare.contains(QStringLiteral("&token=user-token&")));
  EXPECT_TRUE(bare.contains(QStringLiteral("&netType=%1&").arg(ZQNetManager::getNetworkDetailStatus())));
  EXPECT_TRUE(bare.endsWith(QStringLiteral("source=header-footer-search&")));
  const auto info = std::make_shared<ZQMobileInfo>(ZQMobileInfo{QStringLiteral("18600000001")});
  EXPECT_TRUE(manager().wapEntranceUrlWithToken(QStringLiteral("t1"), info).endsWith(
      QStringLiteral("source=header-footer-search&access_token=t1&phone=18600000001&")));
  // A token without a number still adds the "phone" key, with an empty value. The closing "&" is
  // part of the expected form.
  EXPECT_TRUE(manager().wapEntranceUrlWithToken(QStringLiteral("t1"), nullptr).endsWith(
      QStringLiteral("access_token=t1&phone=&")));

  // On cellular a stored order of another number is dropped and the fresh token is used.
  storeOrder(QStringLiteral("old"), QStringLiteral("18611111111"));
  QString url;
  // The number from the carrier, 18600000001, differs from the stored 18611111111. The stored
  // order therefore goes, and the address carries the fresh pair.
  manager().handleOrderWithCompletion([&](const QString& u) { url = u; });
  ASSERT_TRUE(spinUntil([&] { return !url.isEmpty(); }));
  EXPECT_TRUE(url.endsWith(QStringLiteral("access_token=demo-carrier-token&phone=18600000001&")));
  EXPECT_EQ(manager().localOrder(), nullptr);
  // On Wi-Fi the stored order's values, without asking the carrier.
  storeOrder(QStringLiteral("old"), QStringLiteral("18611111111"));
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  url.clear();
  manager().handleOrderWithCompletion([&](const QString& u) { url = u; });
  // No spinning here: on Wi-Fi the callback has to run before the call returns, since the stored
  // values are at hand.
  EXPECT_TRUE(url.endsWith(QStringLiteral("access_token=old&phone=18611111111&")));
}

TEST_F(Case, EntranceVisibility) {
  QString condition;
  // The source is installed once and reads `condition` by reference, so each row changes the
  // online parameter just by assigning to it.
  ZQBaseUrlManager::setOnlineParameterSource([&](const QString& key) {
    return key == QLatin1String("FreeFlowCondition") ? condition : QString();
  });
  // An order under network code 01 shows the entrance even when the parameter is "0" and the
  // feature is closed. Without an order the parameter must be "1" and the feature open; "x" counts
  // as off. Under code 00 the entrance stays hidden although there is an order and the parameter
  // is "1".
  const struct {
    const char* mnc;
    bool ordered;
    const char* condition;
    bool closed;
    bool shown;
  } rows[] = {
      {"01", true, "0", true, true},   {"01", false, "1", false, true}, {"01", false, "1", true, false},
      {"01", false, "0", false, false}, {"01", false, "x", false, false}, {"00", true, "1", false, false},
  };
  for (const auto& row : rows) {
    // The carrier, order and closed flag of the previous row must not leak into this one, so the
    // reset comes before they are set.
    resetState();
    network->setCarrier("460", row.mnc);
    if (row.ordered) storeOrder(QStringLiteral("t"), QStringLiteral("18600000001"));
    condition = QString::fromLatin1(row.condition);
    UserDefaults::standard().setBool(row.closed, QString::fromLatin1(kCloseFreeFlowKey));
    EXPECT_EQ(manager().showFreeFlowEntrance(), row.shown) << row.mnc << row.ordered << row.condition << row.closed;
  }
}

}  // namespace
}  // namespace zq::test::freeflow_manager_test
