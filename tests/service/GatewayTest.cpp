// The gateway answers each carried operation line from that action's own fixture.
#include "ServiceClient.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <map>

using namespace zq::test;

namespace {

// Sends lists of operation lines to the two gateway actions and checks that each line is answered
// as if it had been sent alone. SetUp writes the fixtures, then starts the service on them; call
// signs and sends a list, items unpacks the reply into names and results, and received asks the
// service which requests it saw. With these the tests follow a line from its text to its fixture
// and back. They also cover where a serial call stops, failure rules and holds set on one line's
// path, and lists that are refused as a whole.
const QByteArray kParallel = "/zzharu/gateway/batchOperation.action";
const QByteArray kSerial = "/zzharu/gateway/serialOperation.action";

// The folders are made first, because opening a QFile for writing does not create them.
void writeFixture(const QString& root, const QString& name, const QByteArray& body) {
  const QString path = root + QLatin1Char('/') + name;
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(body);
}

// The service and client are pointers because they can only be built once SetUp has written the
// fixture files.
class GatewayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString root = testRoot() + QStringLiteral("/fixtures");
    writeFixture(root, "shop/Item.json", R"({"status":0,"which":"any item"})");
    // The service fills in ${BASE_URL} when it answers; the first test compares the "cover" with
    // the running service's address.
    writeFixture(root, "shop/Item.id-7.json", R"({"status":0,"which":"item 7","cover":"${BASE_URL}/files/c.bmp"})");
    writeFixture(root, "shop/Order.json", R"({"status":0,"which":"order"})");
    writeFixture(root, "user/Info.json", R"({"status":0,"which":"someone"})");
    // Key "token", value "tk-9": only the first hyphen separates them. This is the default token
    // of the helpers below.
    writeFixture(root, "user/Info.token-tk-9.json", R"({"status":0,"which":"the user of tk-9"})");
    writeFixture(root, "pay/Pay.json", R"({"status":0,"which":"paid"})");
    // A status other than 0 is a refusal, and this is the line that stops a fail-fast call.
    writeFixture(root, "pay/Refuse.json", R"({"status":3,"msg":"余额不足"})");
    service = std::make_unique<LocalService>(QStringList{QStringLiteral("--fixtures"), root});
    ASSERT_TRUE(service->isRunning());
    client = std::make_unique<ServiceClient>(*service);
  }

  // A signed gateway call as the app sends it: the session's token in the URL; the lines
  // (and type) in the form of a POST, or in the query of a GET.
  static QByteArray signedPairs(const QByteArray& path, std::map<QString, QString> all) {
    // The map runs in key order, which gives the signed text its order, for example operations,
    // token, type. Values go in unescaped; the escaping happens only in formEncode at the end.
    QString canonical = QString::fromLatin1(path) + QLatin1Char('?');
    Pairs pairs;
    for (const auto& [key, value] : all) {
      canonical += (canonical.endsWith(QLatin1Char('?')) ? QString() : QStringLiteral("&")) + key + '=' + value;
      // The token is signed but not returned, since the callers put it in the URL themselves.
      // Adding it here would send it twice.
      if (key != QLatin1String("token")) pairs.append({key, value});
    }
    pairs.append({QStringLiteral("sc"), signatureOf(canonical, signKey())});
    return formEncode(pairs);
  }
  // The lines travel as the text of one JSON array in a single parameter.
  static std::map<QString, QString> gatewayParams(const QStringList& lines, const QString& type, const QString& token) {
    QJsonArray operations;
    for (const QString& line : lines) operations.append(line);
    std::map<QString, QString> all{{"token", token},
                                   {"operations", QString::fromUtf8(QJsonDocument(operations).toJson(QJsonDocument::Compact))}};
    // An empty type is left out altogether, so the service's own default applies.
    if (!type.isEmpty()) all["type"] = type;
    return all;
  }
  QByteArray getTarget(const QByteArray& path, const QStringList& lines, const QString& token = QStringLiteral("tk-9")) {
    return path + "?token=" + QUrl::toPercentEncoding(token) + "&" + signedPairs(path, gatewayParams(lines, {}, token));
  }
  HttpReply call(const QByteArray& path, const QStringList& lines, const QString& type = {},
                 const QString& token = QStringLiteral("tk-9")) {
    // A parallel call without a type goes as a GET and all others as a POST, so the tests use both
    // ways of sending.
    if (path == kParallel && type.isEmpty()) return client->get(getTarget(path, lines, token));
    return client->post(path + "?token=" + QUrl::toPercentEncoding(token),
                        signedPairs(path, gatewayParams(lines, type, token)));
  }

  // Carried lines are listed under their own paths, not only under the gateway's. A reset empties
  // the record.
  QJsonArray received(const QString& path) {
    return client->get("/_test/received?path=" + QUrl::toPercentEncoding(path)).json().value("list").toArray();
  }

  // The item list of a gateway reply, with each "result" decoded (null when there is none).
  static QList<std::pair<QString, QJsonValue>> items(const HttpReply& reply) {
    // A "result" is JSON text inside JSON and is parsed a second time. Text that is not a JSON
    // object becomes an empty object, which is not the same as the null of a line that has no
    // result.
    QList<std::pair<QString, QJsonValue>> out;
    for (const QJsonValue& item : reply.json().value("list").toArray()) {
      const QJsonObject object = item.toObject();
      const QJsonValue result = object.contains("result")
                                    ? QJsonValue(QJsonDocument::fromJson(object.value("result").toString().toUtf8()).object())
                                    : QJsonValue();
      out.append({object.value("name").toString(), result});
    }
    return out;
  }

  // Declared before the client so that it is destroyed after it.
  std::unique_ptr<LocalService> service;
  std::unique_ptr<ServiceClient> client;
};

TEST_F(GatewayTest, ParallelLinesAreAnsweredFromTheirOwnFixturesWithTheirNamesAsSent) {
  // Escaped text and a "+" stay exactly as sent; the session's token picks a keyed fixture.
  const QStringList lines{
      "/zzharu/shop/Item.action?id=7&word=%E6%98%9F%20a+b",
      "/zzharu/user/Info.action?userId=2001",
      "/zzharu/pay/Pay.action?amount=100",
  };
  const HttpReply reply = call(kParallel, lines);
  ASSERT_EQ(reply.status, 200);
  EXPECT_EQ(reply.json().value("status").toInt(-1), 0);
  const auto list = items(reply);
  // Must hold before the loop indexes the list.
  ASSERT_EQ(list.size(), 3);
  const QStringList which{"item 7", "the user of tk-9", "paid"};
  for (int i = 0; i < 3; ++i) {
    // The name is the line as it was sent, with %E6%98%9F still escaped, so a caller can match
    // replies to its lines by text.
    EXPECT_EQ(list[i].first, lines[i]);
    EXPECT_EQ(list[i].second.toObject().value("which").toString(), which[i]) << i;
  }
  EXPECT_EQ(list[0].second.toObject().value("cover").toString(), service->baseUrl() + "/files/c.bmp");
  // The line's own parameter wins over the gateway's: another token reads the plain fixture.
  EXPECT_EQ(items(call(kParallel, {"/zzharu/user/Info.action?token=tk-1"}))[0].second.toObject().value("which"),
            "someone");

  // Received: the gateway request and each line with its own decoded parameters.
  EXPECT_EQ(received(QString::fromLatin1(kParallel)).size(), 2);
  // From here on this array hides the helper of the same name.
  const QJsonArray items = received("/zzharu/shop/Item.action");
  ASSERT_EQ(items.size(), 1);
  const QJsonObject line = items[0].toObject();
  EXPECT_EQ(line.value("name").toString(), lines[0]);
  EXPECT_EQ(line.value("gateway").toString(), QString::fromLatin1(kParallel));
  // Escapes are decoded but a "+" is kept: "%E6%98%9F%20a+b" becomes "星 a+b", with its space from
  // %20.
  EXPECT_EQ(line.value("query").toObject(), (QJsonObject{{"id", "7"}, {"word", "星 a+b"}}));
  EXPECT_EQ(received("/zzharu/pay/Pay.action")[0].toObject().value("query").toObject().value("amount"), "100");
}

TEST_F(GatewayTest, SerialFailFastStopsAfterTheFirstRefusedLine) {
  // In order: a success, a refusal with status 3, another success, and an action that has no
  // fixture and yields 404.
  const QStringList lines{"/zzharu/shop/Order.action?n=1", "/zzharu/pay/Refuse.action?n=2",
                          "/zzharu/pay/Pay.action?n=3", "/zzharu/no/Such.action?n=4"};
  const struct {
    QString type;
    // With no type the serial action behaves like "serial_fail_fast". Plain "serial" runs on past
    // the refusal, so its third and fourth lines have results too.
    QList<int> statuses;  // -1: no result
  } cases[] = {
      {"serial_fail_fast", {0, 3, -1, -1}},
      {"", {0, 3, -1, -1}},
      {"serial", {0, 3, 0, 404}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type.toStdString());
    // Clears the record of received requests, which the counts at the end of the loop rely on.
    client->get("/_test/reset");
    const auto list = items(call(kSerial, lines, c.type));
    // Lines that did not run are still listed by name, without a result, so the list is as long as
    // the one sent.
    ASSERT_EQ(list.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(list[i].first, lines[i]);
      EXPECT_EQ(list[i].second.isNull() ? -1 : list[i].second.toObject().value("status").toInt(), c.statuses[i]) << i;
    }
    // A line that did not run was not received.
    EXPECT_EQ(received("/zzharu/pay/Pay.action").size(), c.statuses[2] == -1 ? 0 : 1);
    // The refused line itself did run, under each type.
    EXPECT_EQ(received("/zzharu/pay/Refuse.action").size(), 1);
  }
}

TEST_F(GatewayTest, AFailureRuleOnACarriedPathHitsThatLineOnly) {
  const QStringList lines{"/zzharu/shop/Order.action?n=1", "/zzharu/pay/Pay.action?n=2"};
  // A fault reaches the caller inside the line's result, while the gateway's list keeps both
  // lines. An HTTP status such as 503 turns into an envelope with that status, and a dropped
  // connection leaves no result at all.
  const struct {
    Pairs rule;
    QString result;  // the Order line's result text; empty: none
  } cases[] = {
      {{{"code", "7"}}, R"({"msg":"操作失败","status":7})"},
      {{{"status", "503"}}, R"({"msg":"操作失败","status":503})"},
      {{{"content", R"({"status":0,"which":"scripted"})"}}, R"({"status":0,"which":"scripted"})"},
      {{{"body", "malformed"}}, "<html><body>服务暂不可用</body></html>"},
      {{{"drop", "1"}}, ""},
  };
  for (const auto& c : cases) {
    client->get("/_test/reset");
    // One use only, so that the second gateway call below can show the rule is spent.
    Pairs rule{{"path", "/zzharu/shop/Order.action"}, {"times", "1"}};
    ASSERT_EQ(client->fail(rule + c.rule).status, 200);
    const HttpReply hit = call(kParallel, lines);
    const QJsonArray list = hit.json().value("list").toArray();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].toObject().value("result").toString(), c.result) << c.result.toStdString();
    // A missing result and an empty one both read as "", so the key's presence is checked
    // separately.
    EXPECT_EQ(list[0].toObject().contains("result"), !c.result.isEmpty());
    EXPECT_EQ(items(hit)[1].second.toObject().value("which").toString(), "paid");
    // Used up by that one line: the next gateway call is answered from the fixture.
    EXPECT_EQ(items(call(kParallel, lines))[0].second.toObject().value("which").toString(), "order");
  }
  // A refusal by code stops a fail-fast serial call there.
  client->fail({{"path", "/zzharu/shop/Order.action"}, {"code", "9"}, {"times", "1"}});
  // The first line meets the rule and is refused with 9, so the second is listed but not run.
  const auto serial = items(call(kSerial, lines, "serial_fail_fast"));
  ASSERT_EQ(serial.size(), 2);
  EXPECT_EQ(serial[0].second.toObject().value("status").toInt(), 9);
  EXPECT_TRUE(serial[1].second.isNull());
}

TEST_F(GatewayTest, AHeldLineHoldsTheCallUntilReleased) {
  // The rule holds the line until its release, and the call is answered in full.
  ASSERT_EQ(client->fail({{"path", "/zzharu/shop/Order.action"}, {"hold", "1"}}).status, 200);
  QNetworkReply* pending = client->startGet(getTarget(kParallel, {"/zzharu/shop/Order.action", "/zzharu/pay/Pay.action"}));
  // Waits until the service has the held line. Without this, the next check could pass merely
  // because the request had not arrived yet.
  ASSERT_TRUE(spinUntil([&] { return received("/zzharu/shop/Order.action").size() == 1; }));
  EXPECT_FALSE(pending->isFinished());
  EXPECT_EQ(client->get("/_test/release?path=/zzharu/shop/Order.action").status, 200);
  // One release answers both lines: the held one comes from its usual fixture, as the rule had no
  // other fault.
  const auto list = items(client->wait(pending));
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[0].second.toObject().value("which").toString(), "order");
  EXPECT_EQ(list[1].second.toObject().value("which").toString(), "paid");
}

TEST_F(GatewayTest, AMalformedOperationListIsRefused) {
  // Not JSON, an empty list, an object in place of a list, a list with a number in it, and a good
  // list with an unknown type.
  const struct {
    QString operations;
    QString type;
  } cases[] = {
      {"not json", ""}, {"[]", ""}, {R"({"a":1})", ""}, {R"(["/zzharu/shop/Order.action",3])", ""},
      {R"(["/zzharu/shop/Order.action"])", "sideways"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operations.toStdString());
    // No token is sent here, so it is missing from both the URL and the signed text.
    std::map<QString, QString> all{{"operations", c.operations}};
    if (!c.type.isEmpty()) all["type"] = c.type;
    const HttpReply reply = client->post(kSerial, signedPairs(kSerial, all));
    // The whole call is refused: one bad entry is enough, even after a good line.
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(reply.json().value("status").toInt(), 400);
  }
}

}  // namespace
