// Reader gateway requests: the operations text, a value that would add parameters of its
// own, the parallel gateway by GET with each carried parser reading its own entry (the
// local service echoes each operation as its "name"), failing and unknown entries, an
// empty list, and the serial gateway by POST with its run types.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "reader/framework/network/ZQRApiError.h"
#include "reader/framework/network/ZQRBatchOperationParser.h"
#include "reader/framework/network/ZQRGatewayParallelApi.h"
#include "reader/framework/network/ZQRGatewaySerialApi.h"

namespace zq::test::reader_gateway_test {
namespace {

// The first two paths are the gateways, the rest are calls carried inside them. The local service
// records a carried line under its own path as well, so the tests can ask received() about either.
const QString kBatch = QStringLiteral("/zzharu/gateway/batchOperation.action");
const QString kSerial = QStringLiteral("/zzharu/gateway/serialOperation.action");
const QString kInfo = QStringLiteral("/zzharu/read/bookInfo.action");
const QString kResources = QStringLiteral("/zzharu/read/bookResources.action");
const QString kPrice = QStringLiteral("/zzharu/read/bookPrice.action");

// Leaving the arguments empty (nullopt) differs from giving a map: the operation line then ends in
// a bare question mark.
class ReadApi : public ZQRRequest {
 public:
  ReadApi(QString path, std::optional<QVariantMap> arguments) : m_path(std::move(path)), m_arguments(std::move(arguments)) {}
  QString roughUrl() const override { return m_path; }
  std::optional<QVariantMap> roughArgument() const override { return m_arguments; }

 private:
  QString m_path;
  std::optional<QVariantMap> m_arguments;
};

// The base parser goes first, and a reply it refuses leaves the datas untouched. A reply it
// accepts without a "list" array still succeeds, with empty datas.
class ListParser : public ZQRBaseParser {
 public:
  bool parseWithJSONObject(const QJsonValue& reply) override {
    if (!ZQRBaseParser::parseWithJSONObject(reply)) return false;
    setDatas(reply.toObject().value(QLatin1String("list")).toArray().toVariantList());
    return true;
  }
};

// Each request gets a parser of its own, because the outcome of a carried call, its datas or its
// error, is read back from that parser. Sharing one between requests would mix their results.
std::shared_ptr<ReadApi> carried(const QString& path, std::optional<QVariantMap> arguments) {
  auto api = std::make_shared<ReadApi>(path, std::move(arguments));
  api->setParser(std::make_shared<ListParser>());
  return api;
}

// Both callbacks set done, but only success sets succeeded, so a timeout (neither set) can be told
// from a failure (done with an error).
struct Result {
  bool done = false;
  bool succeeded = false;
  std::optional<ZQRError> error;
};

class ReaderGatewayTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    // This is the token the gateway requests are later expected to carry in their query.
    ZQUserManager::shareUserManager().setToken(QStringLiteral("t1"));
  }
  Result run(const std::shared_ptr<ZQRRequest>& gateway, const std::shared_ptr<ZQRParseProtocol>& parser) {
    // The callbacks hold the result by shared pointer, so one that arrives after the wait has
    // given up still writes to live memory and not to a finished stack frame.
    auto result = std::make_shared<Result>();
    gateway->startWithParse(
        parser, [result](ZQRRequest&) { result->done = result->succeeded = true; },
        [result](ZQRRequest& r) {
          result->done = true;
          result->error = r.error();
        });
    // A timeout after ten seconds is recorded but does not stop the test; the caller then gets a
    // Result with succeeded false.
    EXPECT_TRUE(spinUntil([&] { return result->done; }, 10000));
    return *result;
  }
  // The reply travels as the value of a "content=" parameter, so its JSON is percent-encoded; a
  // raw & or % inside it would otherwise be taken as part of the parameter text.
  void answerNext(const QString& path, const QJsonObject& reply) {
    failNext(path, "content=" + QString::fromLatin1(QUrl::toPercentEncoding(
                                    QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)))));
  }
};

// The result is JSON written as text inside a string, not a nested object, so a status of 0
// arrives as "{\"status\":0}" and has to be parsed a second time.
QJsonObject entry(const QString& name, const QJsonObject& result) {
  return {{"name", name}, {"result", QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Compact))}};
}

TEST(ReaderGatewayTextTest, OperationsTextIsAJsonArrayOfTheCarriedCalls) {
  const auto info = carried(kInfo, QVariantMap{{"bookId", 7001}});
  const auto resources = carried(kResources, QVariantMap{{"bookId", 7001}});
  // Ordinary values: exactly the text written by hand, in the order of the requests, with
  // no common parameter or signature inside.
  EXPECT_EQ(ZQRRequest::createArgumentWithRequests({info, resources}),
            R"(["/zzharu/read/bookInfo.action?bookId=7001","/zzharu/read/bookResources.action?bookId=7001"])");
  // This line doubles as the key of a reply entry: the batch parser finds the carried request by
  // it, so the text sent and the name compared must be built alike.
  EXPECT_EQ(ZQRBatchOperationParser::operationName(*info), "/zzharu/read/bookInfo.action?bookId=7001");

  struct Case {
    const char* name;
    std::optional<QVariantMap> arguments;
    std::optional<QString> text;
  };
  // Two kinds of special character are treated differently. Quotes, backslashes and control
  // characters only need JSON escaping and come back unchanged. The separators & = ? # would alter
  // the query itself: "a&q=1" would be read as name=a plus a second parameter q=1, so no text is
  // built at all.
  const std::vector<Case> cases = {
      {"no arguments: the path and a bare ?", std::nullopt, R"(["/zzharu/read/bookInfo.action?"])"},
      {"a double quote gets a backslash", QVariantMap{{"name", "夜\"航"}}, R"(["/zzharu/read/bookInfo.action?name=夜\"航"])"},
      {"a backslash is doubled, so the text reads back", QVariantMap{{"name", "a\\b"}},
       R"(["/zzharu/read/bookInfo.action?name=a\\b"])"},
      {"a control character is written escaped", QVariantMap{{"name", "a\nb"}}, R"(["/zzharu/read/bookInfo.action?name=a\nb"])"},
      {"& would add a parameter: refused", QVariantMap{{"name", "a&q=1"}}, std::nullopt},
      {"= refused", QVariantMap{{"name", "a=b"}}, std::nullopt},
      {"? refused", QVariantMap{{"name", "a?b"}}, std::nullopt},
      {"# refused", QVariantMap{{"name", "a#b"}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto text = ZQRRequest::createArgumentWithRequests({carried(kInfo, c.arguments)});
    EXPECT_EQ(text, c.text);
    // A refused value has no text to read back.
    if (!text) continue;
    // The gateway reads the text as JSON: each line comes back exactly as built.
    const QJsonArray lines = QJsonDocument::fromJson(text->toUtf8()).array();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].toString(), ZQRBatchOperationParser::operationName(*carried(kInfo, c.arguments)));
  }
}

TEST_F(ReaderGatewayTest, ParallelGatewayHandsEachCarriedParserItsOwnEntry) {
  const auto info = carried(kInfo, QVariantMap{{"bookId", 7001}});
  const auto resources = carried(kResources, QVariantMap{{"bookId", 7001}});
  const auto gateway = ZQRGatewayParallelApi::initWithRequests({info, resources});
  // The parser takes the same requests as the gateway: one side writes the operation lines, the
  // other matches the reply's entries to them.
  const auto parser = ZQRBatchOperationParser::initWithRequests({info, resources});
  const Result result = run(gateway, parser);
  ASSERT_TRUE(result.succeeded) << (result.error ? result.error->description.toStdString() : "");

  // One signed GET; the lines recorded as requests of their own paths, unsigned.
  const QJsonArray sent = received(kBatch);
  // Two carried calls still make a single request to the gateway.
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].toObject()["method"].toString(), "GET");
  const QVariantMap query = sent[0].toObject()["query"].toObject().toVariantMap();
  EXPECT_TRUE(hasParams(query, {{"pfunction", "1"}, {"token", "t1"}}));
  EXPECT_TRUE(query.contains("sc"));
  EXPECT_TRUE(query.contains("q"));
  const QJsonObject line = received(kInfo).last().toObject();
  EXPECT_EQ(line["gateway"].toString(), kBatch);
  EXPECT_FALSE(line["query"].toObject().contains("sc"));

  // The datas are nested: one element for each carried call that succeeded, and inside it the list
  // that call's own parser produced. The first element therefore holds the book's map, the second
  // the two resources.
  ASSERT_EQ(parser->datas().size(), 2);
  EXPECT_EQ(parser->datas()[0].toList().first().toMap().value("name").toString(), "雾港夜航");
  EXPECT_EQ(parser->datas()[1].toList().size(), 2);
  EXPECT_EQ(resources->parser()->datas().size(), 2);
}

TEST_F(ReaderGatewayTest, FailingAndUnknownEntriesLeaveNoElement) {
  // The three requests share a path and differ only in bookId, so an entry has to be matched by
  // its whole name, arguments included.
  const auto first = carried(kInfo, QVariantMap{{"bookId", 1}});
  const auto second = carried(kInfo, QVariantMap{{"bookId", 2}});
  const auto third = carried(kInfo, QVariantMap{{"bookId", 3}});
  const auto parser = ZQRBatchOperationParser::initWithRequests({first, second, third});
  const QJsonObject ok{{"status", 0}, {"list", QJsonArray{QJsonObject{{"id", 1}}}}};
  // Of the five entries, the second is refused, the next has a name nobody asked for, and the
  // fourth names the third request but has no result. That entry does not use up the request: the
  // last one, with the same name, still fills it.
  answerNext(kBatch, {{"status", 0},
                      {"list", QJsonArray{entry(ZQRBatchOperationParser::operationName(*first), ok),
                                          entry(ZQRBatchOperationParser::operationName(*second),
                                                {{"status", 4}, {"msg", "书籍已下线"}}),
                                          entry("/zzharu/read/unknown.action?bookId=9", ok),
                                          QJsonObject{{"name", ZQRBatchOperationParser::operationName(*third)}},
                                          entry(ZQRBatchOperationParser::operationName(*third), ok)}}});
  const Result result = run(ZQRGatewayParallelApi::initWithRequests({first, second, third}), parser);
  // One refused line does not fail the gateway; its error stays with the carried parser.
  ASSERT_TRUE(result.succeeded);
  // Refused calls leave no gap, so an index into datas is not an index into the requests: the
  // third request's list is at position 1.
  ASSERT_EQ(parser->datas().size(), 2);  // the first and the third
  ASSERT_TRUE(second->parser()->error().has_value());
  EXPECT_EQ(second->parser()->error()->code, 4);
  EXPECT_EQ(second->parser()->error()->description, "书籍已下线");
  EXPECT_FALSE(first->parser()->error().has_value());
  EXPECT_EQ(third->parser()->datas().size(), 1);
}

TEST_F(ReaderGatewayTest, WholeGatewayFailures) {
  const auto info = carried(kInfo, QVariantMap{{"bookId", 7001}});
  struct Case {
    const char* name;
    QJsonObject reply;
    qint64 code;
  };
  // A missing, empty or mistyped list all end in the same code, -7, while a refusal of the whole
  // gateway passes on its own status, 5.
  const std::vector<Case> cases = {
      {"empty list", {{"status", 0}, {"list", QJsonArray()}}, -7},
      {"no list", {{"status", 0}}, -7},
      {"a list that is no array", {{"status", 0}, {"list", "x"}}, -7},
      {"refused as a whole", {{"status", 5}, {"msg", "网关忙"}}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answerNext(kBatch, c.reply);
    // The same request serves every case, so its error is cleared first; the check at the end then
    // speaks for this run alone.
    info->parser()->setError(std::nullopt);
    const Result result = run(ZQRGatewayParallelApi::initWithRequests({info}), ZQRBatchOperationParser::initWithRequests({info}));
    EXPECT_FALSE(result.succeeded);
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(result.error->code, c.code);
    EXPECT_FALSE(info->parser()->error().has_value());  // no carried parser ran
  }
}

TEST_F(ReaderGatewayTest, AValueThatWouldAddParametersFailsTheGatewayUnsent) {
  // Placed in the line unescaped, this value would give bookId=1&bookId=2, two parameters where
  // one was meant.
  const auto bad = carried(kInfo, QVariantMap{{"bookId", "1&bookId=2"}});
  // The casts give both gateways the common base type, which the list needs to hold them side by
  // side.
  for (const std::shared_ptr<ZQRRequest>& gateway :
       {std::static_pointer_cast<ZQRRequest>(ZQRGatewayParallelApi::initWithRequests({bad})),
        std::static_pointer_cast<ZQRRequest>(ZQRGatewaySerialApi::initWithRequests({bad}, 1))}) {
    const Result result = run(gateway, ZQRBatchOperationParser::initWithRequests({bad}));
    EXPECT_FALSE(result.succeeded);
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(result.error->code, ZQRApiError::errorArgumentWrong().code);
  }
  // Together with the argument error, the empty records show that the request failed before
  // anything was sent.
  EXPECT_TRUE(received(kBatch).isEmpty());
  EXPECT_TRUE(received(kSerial).isEmpty());
}

TEST_F(ReaderGatewayTest, SerialGatewayPostsItsTypeAndFailFastStopsAtTheFirstRefusal) {
  // The type texts are compared letter for letter, here and in the posted form below, so the
  // spelling is part of what the gateway sends. A type other than 0 and 1 gives a null text, which
  // is stricter than an empty one.
  EXPECT_EQ(ZQRGatewaySerialApi({}, 0).opTypeStr(), "serial");
  EXPECT_EQ(ZQRGatewaySerialApi({}, 1).opTypeStr(), "serail_fail_fast");
  EXPECT_TRUE(ZQRGatewaySerialApi({}, 2).opTypeStr().isNull());

  for (const qint64 type : {0, 1}) {
    SCOPED_TRACE(type);
    // Without the reset, the resources line recorded in the first pass would still be counted in
    // the second, where none is expected.
    control(*service, "/_test/reset");
    const auto info = carried(kInfo, QVariantMap{{"bookId", 7001}});
    const auto price = carried(kPrice, QVariantMap{{"bookIds", "12"}});
    const auto resources = carried(kResources, QVariantMap{{"bookId", 7001}});
    // This comes after the reset and makes the middle line of the three answer with status 3.
    failNext(kPrice, "code=3");
    const auto parser = ZQRBatchOperationParser::initWithRequests({info, price, resources});
    const Result result = run(ZQRGatewaySerialApi::initWithRequests({info, price, resources}, type), parser);
    ASSERT_TRUE(result.succeeded);
    const QJsonObject sent = received(kSerial).last().toObject();
    EXPECT_EQ(sent["method"].toString(), "POST");
    // The run type goes in the form body, while the token stays in the query and must not be
    // repeated in the form.
    EXPECT_EQ(sent["form"].toObject()["type"].toString(), type == 0 ? "serial" : "serail_fail_fast");
    EXPECT_TRUE(hasParams(sent["query"].toObject().toVariantMap(), {{"token", "t1"}}));
    EXPECT_FALSE(sent["form"].toObject().contains("token"));
    // The refused price line stops a fail-fast run before the chapter line.
    EXPECT_EQ(received(kResources).size(), type == 0 ? 1 : 0);
    // Type 0 carries on past the refusal, so info and resources give 2 elements. Type 1 stops at
    // the price line, so only info is left. The refused price adds no element either way, but its
    // parser keeps the error.
    EXPECT_EQ(parser->datas().size(), type == 0 ? 2 : 1);
    ASSERT_TRUE(price->parser()->error().has_value());
    EXPECT_EQ(price->parser()->error()->code, 3);
  }
}

}  // namespace
}  // namespace zq::test::reader_gateway_test
