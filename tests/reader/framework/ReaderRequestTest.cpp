// Reader requests against the local service, which checks the signature "sc": the
// common parameters and where they travel, the headers, the outcome of every kind of
// reply (a failure always carries an error), the session-end tip, merging of identical
// requests with owners that go away, and the synchronous send from a worker thread.
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "platform/device/DeviceIdentifiers.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkInfo.h"
#include "reader/framework/network/ZQRApiError.h"
#include "reader/framework/network/ZQRRequest.h"
#include "reader/framework/network/ZQRUniqueRequestManager.h"
#include "reader/framework/network/ZQRUrlArgumentsFilter.h"
#include "tracking/ZQUserTrackManager.h"

namespace zq::test::reader_request_test {
namespace {

const QString kPrice = QStringLiteral("/zzharu/read/bookPrice.action");

// Method and arguments come from the test, so two instances can be made equal, or different in
// just one respect, for the signature, sameness and merging tests.
class PriceApi : public ZQRRequest {
 public:
  PriceApi(int method, QVariantMap arguments) : m_method(method), m_arguments(std::move(arguments)) {}
  QString actionName() const override { return QStringLiteral("bookPrice.action"); }
  QString roughUrl() const override { return QStringLiteral("/zzharu/read/%1").arg(actionName()); }
  std::optional<QVariantMap> roughArgument() const override { return m_arguments; }
  int requestMethod() const override { return m_method; }

 private:
  int m_method;
  QVariantMap m_arguments;
};

// A different endpoint class on the same path: never merged with PriceApi.
class OtherPriceApi : public PriceApi {
 public:
  using PriceApi::PriceApi;
};

// Reads "list" into `datas`; a "list" that is not an array is refused with its own error.
class ListParser : public ZQRBaseParser {
 public:
  bool parseWithAPI(const ZQRRequest& api) override {
    // The pointer cast gives null for a request of another class, which is refused before its
    // reply is looked at. OtherPriceApi passes, as it derives from PriceApi.
    return dynamic_cast<const PriceApi*>(&api) && parseWithJSONObject(replyOf(api));
  }
  bool parseWithJSONObject(const QJsonValue& reply) override {
    if (!ZQRBaseParser::parseWithJSONObject(reply)) return false;
    const QJsonValue list = reply.toObject().value(QLatin1String("list"));
    // A missing "list" is a success that leaves datas untouched; only one that is present with the
    // wrong type is an error.
    if (list.isUndefined()) return true;
    if (!list.isArray()) {
      // The base parser has already accepted the status at this point, so the error has to be set
      // here for the failure to arrive as code -2 and not as the unknown error, -1.
      setError(ZQRApiError::errorSystemException());
      return false;
    }
    setDatas(list.toArray().toVariantList());
    return true;
  }
};

struct Result {
  bool done = false;
  bool succeeded = false;
  std::optional<ZQRError> error;
  int calls = 0;
};

// Starts `api` with `parser` (uniquely, with `owner`, when `unique`); the outcome fills in
// when a callback runs.
std::shared_ptr<Result> start(const std::shared_ptr<ZQRRequest>& api, const std::shared_ptr<ZQRParseProtocol>& parser,
                              bool unique = false, QObject* owner = nullptr) {
  // Shared by the caller and both callbacks, so a report that comes late, or not at all, leaves
  // the caller with a valid object to look at.
  auto result = std::make_shared<Result>();
  // Builds a callback for one outcome: report(true) goes in as the success handler and
  // report(false) as the failure handler. The error is copied from the request only on failure, so
  // a success leaves it unset.
  const auto report = [result](bool succeeded) {
    return [result, succeeded](ZQRRequest& request) {
      result->done = true;
      result->succeeded = succeeded;
      if (!succeeded) result->error = request.error();
      ++result->calls;
    };
  };
  if (unique)
    api->startUniqueRequestWithParse(parser, owner, report(true), report(false));
  else
    api->startWithParse(parser, report(true), report(false));
  return result;
}

std::shared_ptr<Result> startUnique(const std::shared_ptr<ZQRRequest>& api, const std::shared_ptr<ZQRParseProtocol>& parser,
                                    QObject* owner) {
  return start(api, parser, true, owner);
}

QString md5(const QString& text) {
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// The body becomes part of a "content=" rule, so its quotes, braces and Chinese text are
// percent-encoded as UTF-8 to keep them from being read as part of the rule itself.
QString escaped(const QString& body) { return QString::fromLatin1(QUrl::toPercentEncoding(body)); }

class ReaderRequestTest : public ActionTest {
 protected:
  // Fixes every input of the signed text. The serial is raised before it is used, so 99 makes the
  // first request carry q=100, and a network detail of 2 gives nwt=1. The base SetUp runs first so
  // that these values are set on top of its state.
  void SetUp() override {
    ActionTest::SetUp();
    ZQUserManager::shareUserManager().setToken(QStringLiteral("t1"));
    ids->setAdvertisingIdentifier(QStringLiteral("ABC"));  // imei "QUJD"
    network->setDetail(2);                                   // Wi-Fi
    ZQUserTrackManager::shareUserTrackManager().setSerialParam(99);
  }
  // A presenter installed by a test captures that test's locals by reference. It is taken out here
  // so that a later session end cannot call into a test body that has returned.
  void TearDown() override {
    ZQRRequest::setSessionEndTipPresenter(nullptr);
    ActionTest::TearDown();
  }
  // Each call makes a new object with the same arguments, so two of them are equal requests
  // without being the same one. The number and the text both travel as text.
  std::shared_ptr<PriceApi> price(int method = ZQRequestMethodGet) {
    return std::make_shared<PriceApi>(method, QVariantMap{{"type", 1}, {"bookIds", "12"}});
  }
  static bool finished(const std::shared_ptr<Result>& result) {
    return spinUntil([&] { return result->done; }, 10000);
  }
};

TEST_F(ReaderRequestTest, CommonParametersAndSignatureByGetAndPost) {
  // The canonical text of the price request: sorted pairs, nothing escaped, then the key.
  const QString sc = md5(kPrice + "?bookIds=12&imei=QUJD&nwt=1&q=100&token=t1&type=1" + Config::value("api.signKey"));
  // One expected "sc" serves both passes: token and imei are part of the signed text even for
  // POST, where they travel in the URL and the rest in the form. The serial is set back to 99 in
  // each pass, otherwise the second would send q=101 and its signature would differ.
  for (const int method : {int(ZQRequestMethodGet), int(ZQRequestMethodPost)}) {
    SCOPED_TRACE(method == ZQRequestMethodGet ? "GET" : "POST");
    ZQUserTrackManager::shareUserTrackManager().setSerialParam(99);
    auto parser = std::make_shared<ListParser>();
    const auto result = start(price(method), parser);
    ASSERT_TRUE(finished(result));
    // The service recomputes "sc" and refuses a request whose signature differs.
    ASSERT_TRUE(result->succeeded) << (result->error ? result->error->description.toStdString() : "");
    ASSERT_EQ(parser->datas().size(), 1);
    EXPECT_EQ(parser->datas()[0].toMap().value("price").toInt(), 150);

    const QJsonObject sent = received(kPrice).last().toObject();
    const QVariantMap query = sent["query"].toObject().toVariantMap();
    const QVariantMap form = sent["form"].toObject().toVariantMap();
    const QVariantMap own{{"type", "1"}, {"bookIds", "12"}, {"q", "100"}, {"nwt", "1"}, {"sc", sc}};
    if (method == ZQRequestMethodGet) {
      EXPECT_TRUE(hasParams(query, own));
      EXPECT_TRUE(hasParams(query, {{"token", "t1"}, {"imei", "QUJD"}}));
    } else {
      EXPECT_EQ(sent["method"].toString(), "POST");
      // Compared as a whole map, not with hasParams, so that any further parameter slipping into
      // the URL of a POST fails the test.
      EXPECT_EQ(query, (QVariantMap{{"imei", "QUJD"}, {"token", "t1"}}));
      EXPECT_TRUE(hasParams(form, own));
      EXPECT_FALSE(form.contains("token"));
      EXPECT_FALSE(form.contains("imei"));
    }
  }
}

TEST_F(ReaderRequestTest, ArgumentsAreBuiltAfreshWithTheSharedSerial) {
  auto& tracker = ZQUserTrackManager::shareUserTrackManager();
  auto api = price();
  // Building the arguments has a side effect: each call raises the shared serial, here from 99 to
  // 100 and then 101. Code that builds them just to look at them uses up a number.
  EXPECT_EQ(api->requestArgument()->value("q").toLongLong(), 100);
  EXPECT_EQ(api->requestArgument()->value("q").toLongLong(), 101);  // every build takes one
  EXPECT_EQ(tracker.serialParam(), 101);

  // Halfway through a hundred the next hundred and one more is saved ahead.
  tracker.setSerialParam(49);
  // The running counter and the saved value part here: the build takes 50 while 200, the next
  // hundred plus one more, is saved. The wait allows for the save finishing after the call
  // returns, and the check on serialParam further down shows that the counter itself stays at 50.
  EXPECT_EQ(api->requestArgument()->value("q").toLongLong(), 50);
  EXPECT_TRUE(spinUntil([] { return ZQUserTrackManager::getSerialParam() == 200; }));

  // A filtered path takes no serial.
  const QString filtered = tracker.filterAPIs().first();
  // Its path is taken from the tracker's own filter list, so the test holds whichever paths that
  // list names.
  class Filtered : public ZQRRequest {
   public:
    explicit Filtered(QString path) : m_path(std::move(path)) {}
    QString roughUrl() const override { return m_path; }
    QString m_path;
  };
  const QVariantMap unserialed = *std::make_shared<Filtered>(filtered)->requestArgument();
  EXPECT_FALSE(unserialed.contains("q"));
  EXPECT_EQ(tracker.serialParam(), 50);

  // "nwt" is the detail status less one, 0 without a network; no token or device id
  // leaves them out of a GET and empty in a POST's URL.
  const int expected[] = {0, 0, 1, 2, 3, 4};
  // Details 0 and 1 both give 0, because the subtraction stops at zero; from there 2 gives 1, up
  // to 5, which gives 4.
  for (int detail = 0; detail <= 5; ++detail) {
    network->setDetail(detail);
    EXPECT_EQ(api->requestArgument()->value("nwt").toInt(), expected[detail]) << detail;
  }
  ZQUserManager::shareUserManager().setToken(QString());
  EXPECT_FALSE(api->requestArgument()->contains("token"));
  EXPECT_EQ(price(ZQRequestMethodPost)->requestUrl(), kPrice + "?imei=QUJD&token=");
}

// The names are compared as an ordered list, and the value checks below pick headers by position,
// so a change of order breaks this test as well as a header added or removed.
TEST_F(ReaderRequestTest, ExactlyFourHeadersWithTheReferrerOfTheConfiguration) {
  const HeaderList headers = price()->requestHeaderFieldValueDictionary();
  QStringList names;
  for (const auto& [name, value] : headers) names << QString::fromLatin1(name);
  EXPECT_EQ(names, (QStringList{"Accept-Encoding", "ClientVersion", "User-Agent", "Referrer"}));
  EXPECT_EQ(headers[0].second, "gzip,deflate,sdch");
  EXPECT_EQ(QString::fromUtf8(headers[3].second), Config::value("api.refererDomain"));
  EXPECT_FALSE(headers[1].second.isEmpty());
  EXPECT_FALSE(headers[2].second.isEmpty());
}

TEST_F(ReaderRequestTest, EveryFailureCarriesAReaderError) {
  // A null description marks a case whose code and texts are not compared; only the domain, and
  // the match between the parser's error and the request's, are checked for it.
  struct Case {
    const char* name;
    QString rule;
    qint64 code;
    QString description;
    QString reason;
  };
  const QString unknown = ZQRApiError::errorUnknown().description;
  const std::vector<Case> cases = {
      {"status 7", "code=7", 7, "操作失败", QString()},
      {"status as a text", "content=" + escaped(R"({"status":"7","msg":"暂不可用"})"), 7, "暂不可用", QString()},
      {"no status at all", "content=" + escaped(R"({"list":[]})"), -1, unknown, "未知错误"},
      {"a status that is no number", "content=" + escaped(R"({"status":"abc","list":[]})"), -1, unknown, "未知错误"},
      {"a list that is not an array", "content=" + escaped(R"({"status":0,"list":{"a":1}})"), -2, "获取数据失败", "系统异常"},
      {"a reply signature that does not match", "sc=bad", -1, unknown, "未知错误"},
      // Last: the agent then turns later requests to another host.
      {"not JSON", "body=malformed", 0, QString(), QString()},
  };
  // Each rule is armed just before its own request and each case gets a new parser, so no error is
  // left over from the case before. As an example, the text "7" is read as status 7 with the
  // reply's own message, while "abc" yields no number and ends as -1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    failNext(kPrice, c.rule);
    auto parser = std::make_shared<ListParser>();
    const auto result = start(price(), parser);
    ASSERT_TRUE(finished(result));
    EXPECT_FALSE(result->succeeded);
    ASSERT_TRUE(result->error.has_value());
    EXPECT_EQ(result->error->domain, "com.zzharu.read.request.error");
    // The failure may start in the parser or in the request, yet both must end up holding the same
    // error.
    EXPECT_EQ(parser->error(), result->error);  // merged requests copy the parser's
    if (c.description.isNull()) continue;       // the agent's own classification
    EXPECT_EQ(result->error->code, c.code);
    EXPECT_EQ(result->error->description, c.description);
    EXPECT_EQ(result->error->failureReason, c.reason);
  }
}

TEST_F(ReaderRequestTest, ASessionEndedElsewherePostsTheNoticesAndOneTip) {
  QStringList tips;
  ZQRRequest::setSessionEndTipPresenter([&](const QString& text) { tips << text; });
  QStringList notices;
  auto& center = NotificationCenter::defaultCenter();
  const auto will = center.addObserver(kLoginUserWillChangeNotice, nullptr, [&](const Notification& n) { notices << n.name; });
  const auto autoLogin = center.addObserver(kAutoLoginNotice, nullptr, [&](const Notification& n) { notices << n.name; });
  failNext(kPrice, "status=481");
  const auto result = start(price(), std::make_shared<ListParser>());
  ASSERT_TRUE(finished(result));
  // The result can be in before work queued for the main thread has run. Draining the queue first
  // means that both notices have arrived when the lists are compared, and that a second tip would
  // show up too.
  drainMainQueue();
  ASSERT_TRUE(result->error.has_value());
  EXPECT_EQ(result->error->code, 481);
  EXPECT_EQ(result->error->description, "您的帐号已在别的移动设备登录，请检查帐号密码是否泄露！");
  // The list comparison also fixes the order: the coming user change is announced before the
  // automatic login.
  EXPECT_EQ(notices, (QStringList{"LoginUserWillChangeNotice", "AutoLoginNotice"}));
  EXPECT_EQ(tips, QStringList{kZQRSessionEndedTip});
  // The observers write to the local notices list, so they have to be gone before it is.
  center.removeObserver(will);
  center.removeObserver(autoLogin);
}

TEST(ReaderParserTest, HostileEnvelopesGiveErrorsNeverCrashes) {
  ZQRBaseParser parser;
  const QString longMessage(5 * 1024 * 1024, QLatin1Char('x'));
  // The message is 5,242,880 characters long and must come through whole, neither cut nor refused.
  EXPECT_FALSE(parser.parseWithJSONObject(QJsonObject{{"status", 3}, {"msg", longMessage}}));
  ASSERT_TRUE(parser.error().has_value());
  EXPECT_EQ(parser.error()->code, 3);
  EXPECT_EQ(parser.error()->description.size(), longMessage.size());

  ZQRBaseParser other;
  // No status can be read from any of these: a null, an array, a plain text, a status that is an
  // object, and 1e300, which lies far outside the range of a 64-bit integer. The parser returns
  // false but sets no error, leaving it to the request to fill one in.
  for (const QJsonValue& reply : {QJsonValue(), QJsonValue(QJsonArray{1}), QJsonValue(QStringLiteral("x")),
                                  QJsonValue(QJsonObject{{"status", QJsonObject()}}),
                                  QJsonValue(QJsonObject{{"status", 1e300}})}) {
    EXPECT_FALSE(other.parseWithJSONObject(reply));
    EXPECT_FALSE(other.error().has_value());  // nothing readable: the request says "unknown"
  }
  EXPECT_TRUE(other.parseWithJSONObject(QJsonObject{{"status", 0}, {"msg", QJsonValue::Null}}));
  // A readable status other than 0 is enough for an error. The null message does not block it and
  // only leaves the description null.
  EXPECT_FALSE(other.parseWithJSONObject(QJsonObject{{"status", 9}, {"msg", QJsonValue::Null}}));
  EXPECT_TRUE(other.error()->description.isNull());
}

TEST(ReaderApiErrorTest, FixedErrorsAndBuiltOnes) {
  struct Case {
    ZQRError error;
    qint64 code;
    const char* description;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {ZQRApiError::errorUnknown(), -1, "获取数据失败", "未知错误"},
      {ZQRApiError::errorSystemException(), -2, "获取数据失败", "系统异常"},
      {ZQRApiError::errorArgumentWrong(), -3, "获取数据失败", "参数错误"},
      {ZQRApiError::errorBookUnavailable(), -4, "资源不存在或已被删除", "书籍已下线"},
      {ZQRApiError::errorBookNeedPay(), -5, "书籍未购买", "书籍未购买"},
      {ZQRApiError::errorChapterNotExists(), -5, "章节不存在", "章节不存在"},
      {ZQRApiError::errorDataListEmpty(), -7, "没有数据", "response list为空"},
      {ZQRApiError::errorNetworkNotReachable(), -8, "网络不可用", "response list为空"},
  };
  // These codes and texts are fixed values, so changing one in the factory means changing its row
  // here.
  for (const Case& c : cases) {
    EXPECT_EQ(c.error.domain, "com.zzharu.read.request.error");
    EXPECT_EQ(c.error.code, c.code);
    EXPECT_EQ(c.error.description, QString::fromUtf8(c.description));
    EXPECT_EQ(c.error.failureReason, QString::fromUtf8(c.reason));
  }
  // An error built from a code and a message has no failure reason, unlike the fixed ones above,
  // so callers have to expect a null there.
  const ZQRError built = ZQRApiError::errorWithCode(7, QStringLiteral("稍后再试"));
  EXPECT_EQ(built.code, 7);
  EXPECT_EQ(built.description, "稍后再试");
  EXPECT_TRUE(built.failureReason.isNull());
  const ZQRError wrapped = ZQRApiError::errorWithZQError(ZQError(QStringLiteral("已在别处登录"), 481));
  EXPECT_EQ(wrapped.code, 481);
  EXPECT_EQ(wrapped.description, "已在别处登录");
}

TEST(ReaderRequestNamesTest, ActionNamesAndSameness) {
  // The name is the piece between the last slash and the "?", so
  // "/zzharu/read/bookPrice.action?bookIds=12&type=1" gives "bookPrice.action". An empty query
  // still counts, as the next line shows.
  EXPECT_EQ(ZQRRequest::actionName(kPrice + "?bookIds=12&type=1"), "bookPrice.action");
  EXPECT_EQ(ZQRRequest::actionName("/zzharu/read/bookResources.action?"), "bookResources.action");
  EXPECT_EQ(ZQRRequest::actionName(kPrice), QString());  // no "?": none, even for a path
  EXPECT_EQ(ZQRRequest::actionName(QString()), QString());

  // Sameness needs the same class as well as the same arguments: OtherPriceApi has an equal path
  // and equal arguments and still differs.
  const PriceApi a(ZQRequestMethodGet, {{"bookIds", "12"}});
  EXPECT_TRUE(a.isEqual(PriceApi(ZQRequestMethodGet, {{"bookIds", "12"}})));
  EXPECT_FALSE(a.isEqual(PriceApi(ZQRequestMethodGet, {{"bookIds", "13"}})));
  EXPECT_FALSE(a.isEqual(OtherPriceApi(ZQRequestMethodGet, {{"bookIds", "12"}})));
  class NoArguments : public ZQRRequest {
    QString roughUrl() const override { return kPrice; }
  };
  // A request that supplies no arguments equals nothing, not even another of its own class with
  // the same URL.
  EXPECT_FALSE(NoArguments().isEqual(NoArguments()));
}

TEST(ReaderUrlFilterTest, ArgumentsJoinTheQueryEscaped) {
  const auto filter = ZQRUrlArgumentsFilter::filterWithArguments({{"w", "鲸 &"}, {"a", 1}});
  const PriceApi api(ZQRequestMethodGet, {});
  // The pairs come in key order, "a" before "w", as QVariantMap sorts them. In the value the
  // character becomes its three UTF-8 bytes, the space %20 and the ampersand %26, which would
  // otherwise start a new pair.
  EXPECT_EQ(filter->filterUrl("http://h/p", api), "http://h/p?a=1&w=%E9%B2%B8%20%26");
  EXPECT_EQ(filter->filterUrl("http://h/p?x=2", api), "http://h/p?x=2&a=1&w=%E9%B2%B8%20%26");
  // The separator depends on how the URL ends: "?" when there is no query, "&" after an existing
  // one, and none after a bare "?".
  EXPECT_EQ(filter->filterUrl("http://h/p?", api), "http://h/p?a=1&w=%E9%B2%B8%20%26");
  EXPECT_EQ(ZQRUrlArgumentsFilter({}).filterUrl("http://h/p", api), "http://h/p");
}

TEST_F(ReaderRequestTest, EqualUniqueRequestsShareOneRoundTrip) {
  auto& manager = ZQRUniqueRequestManager::shareManager();
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "failing" : "succeeding");
    // Clears what the service has recorded, so the count of one request below belongs to this pass
    // alone.
    control(*service, "/_test/reset");
    if (fails) failNext(kPrice, "code=7");
    QObject firstOwner, secondOwner;
    auto firstParser = std::make_shared<ListParser>(), secondParser = std::make_shared<ListParser>();
    auto first = price(), second = price();
    const auto a = startUnique(first, firstParser, &firstOwner);
    const auto b = startUnique(second, secondParser, &secondOwner);
    // Both were started without running the event loop in between, so the first is still under way
    // when the second joins it. The count includes the running request as well as the waiting one.
    EXPECT_EQ(manager.membersOfGroup(*first), 2);
    ASSERT_TRUE(spinUntil([&] { return a->done && b->done; }));
    EXPECT_EQ(received(kPrice).size(), 1);
    EXPECT_EQ(a->succeeded, !fails);
    EXPECT_EQ(b->succeeded, !fails);
    // Only one reply came in, so the second parser's data and error can only have been handed on
    // from the first.
    EXPECT_EQ(secondParser->datas(), firstParser->datas());
    EXPECT_EQ(secondParser->error(), firstParser->error());
    EXPECT_EQ(b->error, a->error);
    if (fails) {
      EXPECT_EQ(b->error->code, 7);
    }
    EXPECT_EQ(manager.groupCount(), 0);
  }

  // Different arguments are different requests.
  control(*service, "/_test/reset");
  const auto c = startUnique(price(), std::make_shared<ListParser>(), nullptr);
  // Only "type" differs, 2 against 1, and that is enough for a second round trip.
  const auto d = startUnique(std::make_shared<PriceApi>(ZQRequestMethodGet, QVariantMap{{"type", 2}, {"bookIds", "12"}}),
                             std::make_shared<ListParser>(), nullptr);
  ASSERT_TRUE(spinUntil([&] { return c->done && d->done; }));
  EXPECT_EQ(received(kPrice).size(), 2);
}

TEST_F(ReaderRequestTest, OwnersThatGoAwayLeaveTheirGroupUnreported) {
  auto& manager = ZQRUniqueRequestManager::shareManager();

  // A waiting request's owner goes: the first one completes alone.
  auto waitingOwner = std::make_unique<QObject>();
  const auto a = startUnique(price(), std::make_shared<ListParser>(), nullptr);
  const auto b = startUnique(price(), std::make_shared<ListParser>(), waitingOwner.get());
  // Destroyed before the event loop gets to deliver a reply, so the waiting request has left the
  // group by the time the first one completes.
  waitingOwner.reset();
  ASSERT_TRUE(finished(a));
  EXPECT_TRUE(a->succeeded);
  EXPECT_FALSE(b->done);

  // The running request's owner goes while another waits: the transfer runs on for it.
  control(*service, "/_test/reset");
  auto runningOwner = std::make_unique<QObject>();
  auto waiterParser = std::make_shared<ListParser>();
  const auto c = startUnique(price(), std::make_shared<ListParser>(), runningOwner.get());
  const auto d = startUnique(price(), waiterParser, nullptr);
  // The group outlives the request that started it. The waiter gets its parsed data from the
  // transfer already running, which is why the service sees one request and not two, while the
  // owner's callbacks stay silent.
  runningOwner.reset();
  ASSERT_TRUE(finished(d));
  EXPECT_TRUE(d->succeeded);
  EXPECT_EQ(waiterParser->datas().size(), 1);
  EXPECT_FALSE(c->done);
  EXPECT_EQ(received(kPrice).size(), 1);

  // Every owner goes: the transfer stops and nothing is reported.
  auto one = std::make_unique<QObject>(), two = std::make_unique<QObject>();
  const auto e = startUnique(price(), std::make_shared<ListParser>(), one.get());
  const auto f = startUnique(price(), std::make_shared<ListParser>(), two.get());
  EXPECT_EQ(manager.groupCount(), 1);
  one.reset();
  two.reset();
  // Checked without spinning: the group is gone as soon as its last owner is destroyed, not at
  // some later turn of the loop.
  EXPECT_EQ(manager.groupCount(), 0);
  // Gives a stray callback time to arrive before the two checks that none did; without the wait
  // they would pass even if one were still to come.
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  drainMainQueue();
  EXPECT_FALSE(e->done);
  EXPECT_FALSE(f->done);
}

TEST_F(ReaderRequestTest, TheSameRequestSentSynchronouslyFromASerialQueue) {
  SerialQueue queue(QStringLiteral("zq.test.reader.sync"));
  auto parser = std::make_shared<ListParser>();
  auto api = price();
  // Written on the queue's thread and read on the main one, hence atomic. Zero means that no
  // answer is in yet.
  std::atomic<int> state{0};  // 1 accepted, 2 refused
  // The synchronous send holds up the thread it is called on, so it runs on the queue while the
  // main thread keeps spinning.
  queue.async([&] { state = api->sendSynchronouslyWithParse(parser) ? 1 : 2; });
  ASSERT_TRUE(spinUntil([&] { return state.load() != 0; }));
  EXPECT_EQ(state.load(), 1);
  EXPECT_EQ(parser->datas().size(), 1);
  EXPECT_EQ(received(kPrice).last().toObject()["query"].toObject()["q"].toString(), "100");

  failNext(kPrice, "code=7");
  // Must be cleared before the second job is queued, or the wait below would end at once on the 1
  // left by the first.
  state = 0;
  queue.async([&] { state = api->sendSynchronouslyWithParse(parser) ? 1 : 2; });
  ASSERT_TRUE(spinUntil([&] { return state.load() != 0; }));
  EXPECT_EQ(state.load(), 2);
  ASSERT_TRUE(api->error().has_value());
  EXPECT_EQ(api->error()->code, 7);
  // The jobs use api, parser and state by reference, so the queue has to be idle before these
  // locals are destroyed.
  queue.waitIdle();
}

}  // namespace
}  // namespace zq::test::reader_request_test
