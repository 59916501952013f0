#pragma once
// What the local service received, and failures scripted on it, for tests of any program
// that talks to the service: a fixture mixes ActionTestSupport in and points `service` at
// its LocalService.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace zq::test {

// A GET of a control route of `service` ("/_test/fail?…"), waited for; the reply's body.
QJsonObject control(const LocalService& service, const QString& pathAndQuery);
// Makes the next reply to `path` (the next `times` replies) carry `body` (status 200), for
// bodies too long or too odd for a query.
void replaceNextBody(const LocalService& service, const QString& path, const QString& body, int times = 1);

class ActionTestSupport {
 protected:
  // The requests of `path` the service received, oldest first (a line carried in a
  // gateway request counts as a request of its own path).
  QJsonArray received(const QString& path) const;
  // How many requests of `path` reached the service, held ones included: received() lists a
  // request only once it has been answered.
  int arrived(const QString& path) const;
  // The query and form parameters of the last request of `path` (empty when none came).
  QVariantMap lastParams(const QString& path) const;
  // The same of the last request of `path` whose `key` was `value` (compared as text).
  QVariantMap lastParamsWith(const QString& path, const QString& key, const QString& value) const;
  // Makes the next request to `path` end as `query` says (a /_test/fail rule, once).
  void failNext(const QString& path, const QString& query = QStringLiteral("status=500")) const;
  // Holds the next reply to `path` at the service (ended as `query` says, when given) until
  // release(path) or the end of the test, so that the test sees the screen before it.
  void holdNext(const QString& path, const QString& query = QString()) const;
  // Lets go what the rule on `path` holds (every hold when empty); a release that comes
  // before the request is kept.
  void release(const QString& path = QString()) const;
  // `expected` ⊆ `actual`, compared as texts; reports every difference.
  static ::testing::AssertionResult hasParams(const QVariantMap& actual, const QVariantMap& expected);

  LocalService* service = nullptr;
};

}  // namespace zq::test
