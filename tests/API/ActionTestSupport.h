#pragma once
// Endpoint tests against the local service: every host role on the shared service, a
// session token, and the parameters of the requests the service received.
#include <QJsonArray>
#include <QJsonObject>

#include "ApiTestSupport.h"
#include "support/TestSupport.h"

namespace zq::test {

class ActionTest : public ApiTest {
 protected:
  void SetUp() override;
  // The requests of `path` the service received, oldest first.
  QJsonArray received(const QString& path) const;
  // The query and form parameters of the last request of `path` (empty when none came).
  QVariantMap lastParams(const QString& path) const;
  // Makes the next request to `path` end as `query` says (a /_test/fail rule, once).
  void failNext(const QString& path, const QString& query = QStringLiteral("status=500")) const;
  // `expected` ⊆ `actual`, compared as texts; reports every difference.
  static ::testing::AssertionResult hasParams(const QVariantMap& actual, const QVariantMap& expected);

  LocalService* service = nullptr;
};

}  // namespace zq::test
