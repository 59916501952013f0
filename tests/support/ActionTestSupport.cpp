#include "support/ActionTestSupport.h"

#include <QUrlQuery>

#include "platform/foundation/ValueText.h"
#include "platform/net/HttpClient.h"
#include "support/TestSupport.h"

namespace zq::test {

QJsonObject control(const LocalService& service, const QString& pathAndQuery) {
  HttpRequest request;
  request.baseUrl = service.baseUrl();
  request.path = pathAndQuery;
  request.useCookies = false;
  bool done = false;
  QJsonObject out;
  HttpClient::shared().start(
      request,
      [&](const HttpOperation&, const HttpResponse& response) {
        if (response.json) out = response.json->toObject();
        done = true;
      },
      [&](const HttpOperation&, const NetError&) { done = true; });
  spinUntil([&] { return done; }, 10000);
  return out;
}

QJsonArray ActionTestSupport::received(const QString& path) const {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("path"), path);
  return control(*service, QStringLiteral("/_test/received?") + query.toString(QUrl::FullyEncoded))
      .value(QLatin1String("list"))
      .toArray();
}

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
  params.insert(last.value(QLatin1String("form")).toObject().toVariantMap());
  return params;
}

void ActionTestSupport::failNext(const QString& path, const QString& query) const {
  control(*service, QStringLiteral("/_test/fail?path=") + path + QStringLiteral("&times=1&") + query);
}

::testing::AssertionResult ActionTestSupport::hasParams(const QVariantMap& actual, const QVariantMap& expected) {
  QStringList problems;
  for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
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
