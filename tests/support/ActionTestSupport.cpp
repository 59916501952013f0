/*
 * Drives the local test service through its /_test routes and reads back what it recorded. Each
 * call sends a request through the shared HTTP client and spins until the reply comes, so tests
 * can use it as a plain synchronous function. The readers turn the service's JSON lists into
 * counts and parameter maps; failures and holds are scripted before the request they are meant
 * for. Members that reach the service dereference `service`, so a fixture sets it first.
 */
#include "support/ActionTestSupport.h"

#include <QUrlQuery>

#include "platform/foundation/ValueText.h"
#include "platform/net/HttpClient.h"
#include "support/TestSupport.h"

namespace zq::test {

namespace {

// Sends `request` to a control route and waits for its reply's JSON body.
QJsonObject sendControl(HttpRequest request) {
  request.useCookies = false;
  const QString what = request.path;
  // The reply lands in state shared with the callbacks, and a call that is not answered in
  // time is cancelled: nothing arrives later into a frame that has returned.
  struct Reply {
    bool done = false;
    QJsonObject body;
  };
  const auto reply = std::make_shared<Reply>();
  const auto operation = HttpClient::shared().start(
      request,
      [reply](const HttpOperation&, const HttpResponse& response) {
        // A reply without JSON leaves the body empty, and so does a network error; both end the
        // wait without adding a test failure.
        if (response.json) reply->body = response.json->toObject();
        reply->done = true;
      },
      [reply](const HttpOperation&, const NetError&) { reply->done = true; });
  if (!spinUntil([&] { return reply->done; })) {
    // The callbacks are dropped before the cancel, so that cancelling cannot run them; the caller
    // then gets an empty object along with the failure.
    operation->clearCompletionBlock();
    operation->cancel();
    ADD_FAILURE() << "the local service did not answer " << what.toStdString();
  }
  return reply->body;
}

}  // namespace

QJsonObject control(const LocalService& service, const QString& pathAndQuery) {
  HttpRequest request;
  request.baseUrl = service.baseUrl();
  request.path = pathAndQuery;
  return sendControl(std::move(request));
}

void replaceNextBody(const LocalService& service, const QString& path, const QString& body, int times) {
  HttpRequest request;
  request.baseUrl = service.baseUrl();
  request.method = HttpMethod::Post;
  // An empty body travels as an explicit empty `content` argument; any other goes raw, in UTF-8.
  if (body.isEmpty()) {
    request.path = QStringLiteral("/_test/fail");
    request.arguments = {{QStringLiteral("path"), path}, {QStringLiteral("times"), times}, {QStringLiteral("status"), 200},
                         {QStringLiteral("content"), body}};
  } else {
    // The parameters in the query, the content as the raw body: the service's HTTP library
    // refuses a form body past 8 KB.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("path"), path);
    query.addQueryItem(QStringLiteral("times"), QString::number(times));
    query.addQueryItem(QStringLiteral("status"), QStringLiteral("200"));
    request.path = QStringLiteral("/_test/fail?") + query.toString(QUrl::FullyEncoded);
    request.body = body.toUtf8();
    request.contentType = "application/json";
  }
  sendControl(std::move(request));
}

QJsonArray ActionTestSupport::received(const QString& path) const {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("path"), path);
  return control(*service, QStringLiteral("/_test/received?") + query.toString(QUrl::FullyEncoded))
      .value(QLatin1String("list"))
      .toArray();
}

// Counts exact matches of `path` in the service's list for all paths, fetched anew on each call.
int ActionTestSupport::arrived(const QString& path) const {
  int count = 0;
  for (const auto& entry : control(*service, QStringLiteral("/_test/requests")).value(QLatin1String("list")).toArray())
    if (entry.toObject().value(QLatin1String("path")).toString() == path) ++count;
  return count;
}

QVariantMap ActionTestSupport::lastParams(const QString& path) const {
  const QJsonArray list = received(path);
  if (list.isEmpty()) return {};
  const QJsonObject last = list.last().toObject();
  QVariantMap params = last.value(QLatin1String("query")).toObject().toVariantMap();
  // The form goes in second, so its value replaces a query value of the same key.
  params.insert(last.value(QLatin1String("form")).toObject().toVariantMap());
  return params;
}

QVariantMap ActionTestSupport::lastParamsWith(const QString& path, const QString& key, const QString& value) const {
  const QJsonArray list = received(path);
  // Walks from the newest request back, so the first match is the latest. A missing key reads as
  // empty text, so an empty `value` also matches a request that never sent `key`.
  for (auto it = list.end(); it != list.begin();) {
    const QJsonObject one = (--it)->toObject();
    QVariantMap params = one.value(QLatin1String("query")).toObject().toVariantMap();
    params.insert(one.value(QLatin1String("form")).toObject().toVariantMap());
    if (params.value(key).toString() == value) return params;
  }
  return {};
}

void ActionTestSupport::failNext(const QString& path, const QString& query) const {
  // `path` and `query` go into the URL as they stand, so the caller passes them already encoded.
  // The default query gives "path=…&times=1&status=500".
  control(*service, QStringLiteral("/_test/fail?path=") + path + QStringLiteral("&times=1&") + query);
}

void ActionTestSupport::holdNext(const QString& path, const QString& query) const {
  // The query passed here replaces failNext's default, so a plain hold carries no status=500; with
  // "status=404" the rule reads "hold=1&status=404".
  failNext(path, query.isEmpty() ? QStringLiteral("hold=1") : QStringLiteral("hold=1&") + query);
}

void ActionTestSupport::release(const QString& path) const {
  control(*service, path.isEmpty() ? QStringLiteral("/_test/release") : QStringLiteral("/_test/release?path=") + path);
}

::testing::AssertionResult ActionTestSupport::hasParams(const QVariantMap& actual, const QVariantMap& expected) {
  QStringList problems;
  for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
    // Keys found only in `actual` are ignored. A missing key is reported as such, apart from one
    // sent with a different value.
    if (!actual.contains(it.key())) {
      problems << it.key() + QStringLiteral(" missing");
      continue;
    }
    const QString want = canonicalValueText(it.value());
    const QString got = canonicalValueText(actual.value(it.key()));
    if (want != got) problems << it.key() + QStringLiteral(": sent ") + got + QStringLiteral(", expected ") + want;
  }
  if (problems.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << problems.join(QStringLiteral("; ")).toStdString();
}

}  // namespace zq::test
