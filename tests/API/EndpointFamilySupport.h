#pragma once
// Shared set-up of the endpoint-family tests: the read role on the shared local service,
// the default role on a second one (so each request shows which host role its path has),
// and a table runner that checks the path, method and exact parameters each endpoint sends
// and that the local service answers it.
#include <QMap>
#include <functional>
#include <vector>

#include "ApiTestSupport.h"
#include "support/TestSupport.h"

namespace zq::test {

enum class Role { Read, Default };

struct EndpointCase {
  std::function<std::shared_ptr<ZQRequest>()> make;
  QString path;
  // The endpoint's own parameters (the common ones and the signature are left out).
  QVariantMap params;
  Role role = Role::Default;
  int method = ZQRequestMethodGet;
};

using P = QVariantMap;

// A maker of endpoint `T` built with `params`, for a case table.
template <class T>
std::function<std::shared_ptr<ZQRequest>()> with(P params) {
  return [params] { return std::make_shared<T>(params); };
}

// Values as the query text carries them.
QMap<QString, QString> texts(const QVariantMap& params);
// The endpoint's own parameters of the request `api` would send now.
QMap<QString, QString> sentParams(ZQRequest& api);

class EndpointFamilyTest : public ApiTest {
 protected:
  void SetUp() override;
  // Every case: path, method, exact parameters, then a run against the service that
  // succeeds on the host of the case's role.
  void checkCases(const std::vector<EndpointCase>& cases);
  // From now on `path` is answered with `body` (HTTP 200).
  void answer(const QString& path, const QString& body);
  // Runs `api` and expects it to end in the failure callback with `message`.
  void expectFailure(const std::shared_ptr<ZQRequest>& api, const QString& message);

  LocalService* readService = nullptr;
  LocalService* defaultService = nullptr;
};

}  // namespace zq::test
