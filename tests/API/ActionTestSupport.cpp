/*
 * Runs endpoint tests against the shared local service and reads back what that service recorded.
 * Set-up points the host roles at the service and sets a session token. After a request has run, a
 * test fetches the recorded list through the control endpoint, merges the last entry into one map
 * and checks it against the parameters it expects.
 */
#include "ActionTestSupport.h"

#include <QUrlQuery>

#include "account/ZQUserManager.h"
#include "platform/foundation/ValueText.h"

namespace zq::test {

void ActionTest::SetUp() {
  ApiTest::SetUp();
  service = sharedService();
  // A fatal assertion returns from this function, so the port below is not read through a null
  // pointer.
  ASSERT_NE(service, nullptr);
  const QString host = QStringLiteral("127.0.0.1:%1").arg(service->port());
  startRoles(host, host, host);
  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-1"));
}

QJsonArray ActionTest::received(const QString& path) const {
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("path"), path);
  return control(*service, QStringLiteral("/_test/received?") + query.toString(QUrl::FullyEncoded))
      .value(QLatin1String("list"))
      .toArray();
}

QVariantMap ActionTest::lastParams(const QString& path) const {
  const QJsonArray list = received(path);
  if (list.isEmpty()) return {};
  const QJsonObject last = list.last().toObject();
  QVariantMap params = last.value(QLatin1String("query")).toObject().toVariantMap();
  // Form values go in second, so a key present in both places ends up with the form's value.
  params.insert(last.value(QLatin1String("form")).toObject().toVariantMap());
  return params;
}

void ActionTest::failNext(const QString& path, const QString& query) const {
  control(*service, QStringLiteral("/_test/fail?path=") + path + QStringLiteral("&times=1&") + query);
}

::testing::AssertionResult ActionTest::hasParams(const QVariantMap& actual, const QVariantMap& expected) {
  QStringList problems;
  for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
    if (!actual.contains(it.key())) {
      problems << it.key() + QStringLiteral(" missing");
      continue;
    }
    const QString want = canonicalValueText(it.value());
    const QString got = canonicalValueText(actual.value(it.key()));
    // Two strings are compared here, not two QVariants. Expecting "serial" where
    // "serial_fail_fast" was sent reports "type: sent serial_fail_fast, expected serial".
    if (want != got) problems << it.key() + QStringLiteral(": sent ") + got + QStringLiteral(", expected ") + want;
  }
  if (problems.isEmpty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << problems.join(QStringLiteral("; ")).toStdString();
}

}  // namespace zq::test
