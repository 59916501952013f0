/*
 * Runs endpoint requests against two local services, one for the read role and one for the others,
 * and compares what each request builds with what the service reports it received. SetUp must run
 * first, since it assigns the addresses and the token. Parameters are compared as texts after the
 * keys common to all requests are removed. Canned replies set through answer() serve the failure
 * tests.
 */
#include "EndpointFamilySupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

#include "API/ZQBaseUrlManager.h"
#include "account/ZQUserManager.h"
#include "platform/net/HttpRequest.h"

namespace zq::test {

namespace {

QString host(const LocalService& s) { return QStringLiteral("127.0.0.1:%1").arg(s.port()); }

// Started on first use and then shared by all tests. A service that is not running gives null,
// which stops SetUp.
LocalService* secondService() {
  static std::unique_ptr<LocalService> service;
  if (!service) service = std::make_unique<LocalService>();
  return service->isRunning() ? service.get() : nullptr;
}

}  // namespace

// Makes 101 and "101" equal, so tests can write numbers while the service reports texts.
QMap<QString, QString> texts(const QVariantMap& params) {
  QMap<QString, QString> out;
  for (auto it = params.begin(); it != params.end(); ++it) out.insert(it.key(), it.value().toString());
  return out;
}

// Builds the request without sending it.
QMap<QString, QString> sentParams(ZQRequest& api) {
  QVariantMap arguments = api.buildRequest().arguments;
  for (const char* common : {"q", "token", "imei", "pfunction", "nwt", "sc"}) arguments.remove(QLatin1String(common));
  return texts(arguments);
}

void EndpointFamilyTest::SetUp() {
  ApiTest::SetUp();
  readService = sharedService();
  defaultService = secondService();
  ASSERT_NE(readService, nullptr);
  ASSERT_NE(defaultService, nullptr);
  // The service outlives a test, so canned replies from an earlier one must be cleared.
  control(*defaultService, QStringLiteral("/_test/reset"));
  startRoles(host(*readService), host(*defaultService), host(*defaultService));
  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-1"));
}

void EndpointFamilyTest::checkCases(const std::vector<EndpointCase>& cases) {
  for (const EndpointCase& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    auto api = c.make();
    EXPECT_EQ(api->pathUrl(), c.path);
    EXPECT_EQ(api->requestMethod(), c.method);
    if (c.method == ZQRequestMethodPost) {
      // The device id and token travel in the address of a POST.
      const QString query = QUrl(api->requestUrl()).query();
      EXPECT_TRUE(query.contains(QLatin1String("imei=")) && query.contains(QLatin1String("token=tok-1")))
          << query.toStdString();
    }
    EXPECT_EQ(sentParams(*api), texts(c.params));

    // A new request, so that building the first one cannot affect the run. An ASSERT below leaves
    // the whole function and skips the remaining rows.
    auto fresh = c.make();
    const Outcome outcome = run(fresh);
    ASSERT_TRUE(outcome.done);
    EXPECT_TRUE(outcome.succeeded) << (outcome.error ? outcome.error->errorMessage().toStdString() : "");
    const LocalService& expected = c.role == Role::Read ? *readService : *defaultService;
    EXPECT_EQ(fresh->originalBaseUrl(), expected.baseUrl());

    // What the service received: the same parameters, decoded, with the method asked.
    const QJsonArray received = control(expected, QStringLiteral("/_test/received?path=") +
                                                      QString::fromLatin1(QUrl::toPercentEncoding(c.path)))
                                    .value(QLatin1String("list"))
                                    .toArray();
    ASSERT_FALSE(received.isEmpty());
    // Earlier rows may have used the same path; the last entry is the request just sent.
    const QJsonObject last = received.last().toObject();
    EXPECT_EQ(last.value(QLatin1String("method")).toString(),
              c.method == ZQRequestMethodPost ? QStringLiteral("POST") : QStringLiteral("GET"));
    QVariantMap got = last.value(QLatin1String("form")).toObject().toVariantMap();
    const QVariantMap query = last.value(QLatin1String("query")).toObject().toVariantMap();
    // Merges the address and the form, as a POST uses both. On a shared key the address wins.
    for (auto it = query.begin(); it != query.end(); ++it) got.insert(it.key(), it.value());
    for (const char* common : {"q", "token", "imei", "pfunction", "nwt", "sc"}) got.remove(QLatin1String(common));
    EXPECT_EQ(texts(got), texts(c.params));
  }
}

// Replaces the reply on both services, whichever role the request has.
void EndpointFamilyTest::answer(const QString& path, const QString& body) {
  const QString query = QStringLiteral("/_test/fail?path=") + QString::fromLatin1(QUrl::toPercentEncoding(path)) +
                        QStringLiteral("&status=200&content=") + QString::fromLatin1(QUrl::toPercentEncoding(body));
  control(*readService, query);
  control(*defaultService, query);
}

void EndpointFamilyTest::expectFailure(const std::shared_ptr<ZQRequest>& api, const QString& message) {
  const Outcome outcome = run(api);
  ASSERT_TRUE(outcome.done);
  EXPECT_FALSE(outcome.succeeded);
  // Checked before the message is read through the pointer.
  ASSERT_NE(outcome.error, nullptr);
  EXPECT_EQ(outcome.error->errorMessage(), message);
}

}  // namespace zq::test
