#pragma once
// Shared set-up of the request-layer tests: fakes for the network state, the device ids
// and the host lookup; the local service (one process for the whole program, reset before
// every test); an in-process HTTP DNS service; and a plain endpoint class.
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>
#include <condition_variable>
#include <map>
#include <ostream>
#include <mutex>
#include <thread>
#include <vector>

#include "API/ZQRequest.h"
#include "API/ZQRequestAgent.h"
#include "support/ActionTestSupport.h"
#include "support/TestSupport.h"

namespace httplib {
class Server;
}

namespace zq {
class FakeNetworkInfo;
class FakeHostLookup;
class FakeDeviceIdentifiers;
}  // namespace zq

namespace zq::test {

class LocalService;

// The local service shared by the program's tests (started on first use); nullptr when
// it could not start.
LocalService* sharedService();

// An endpoint of any path and method that signs like every endpoint class.
class TestApi : public ZQRequest {
 public:
  TestApi(QString path, int method, QVariantMap params, int timeoutSeconds = 60)
      : ZQRequest(std::move(params)), m_path(std::move(path)), m_method(method), m_timeout(timeoutSeconds) {}
  QString requestUrl() const override {
    return m_method == ZQRequestMethodPost ? ZQRequestAgent::addParamForPostRequestUrl(m_path) : m_path;
  }
  int requestMethod() const override { return m_method; }
  std::optional<QVariantMap> requestArgument() override {
    return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
  }
  int requestTimeoutInterval() const override { return m_timeout; }
  bool parseResponseWithJSONObject(const QJsonValue& json) override {
    parsed = json;
    return true;
  }
  QJsonValue parsed;

 private:
  QString m_path;
  int m_method;
  int m_timeout;
};

struct Outcome {
  bool done = false;
  bool succeeded = false;
  ZQErrorPtr error;
};

// Starts `api` and waits for its callback (up to `timeoutMs`).
Outcome run(const std::shared_ptr<ZQRequest>& api, int timeoutMs = 10000);

// HTTP DNS service on 127.0.0.1: answers /d from a table of host name → plain answer
// ("ip;ip,ttl"), encrypted under the configured key. A host can be held until released.
class FakeHttpDns {
 public:
  FakeHttpDns();
  ~FakeHttpDns();
  int port() const { return m_port; }
  void setAnswer(const QString& host, const QString& plain);
  // Answers `host` with a body that is not a valid cipher text.
  void setGarbage(const QString& host);
  void hold(bool held);
  QStringList askedHosts() const;
  QStringList queries() const;

 private:
  std::unique_ptr<httplib::Server> m_server;  // held by pointer: httplib.h is heavy to parse
  std::thread m_thread;
  int m_port = 0;
  mutable std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_held = false;
  std::map<QString, QString> m_answers;
  QStringList m_asked;
  QStringList m_queries;
};

// Per test: fakes installed, the roles pointed at `hostFor(role)`, a clean manager state.
class ApiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Points the three roles at hosts and starts the base-URL manager.
  void startRoles(const QString& readHost, const QString& defaultHost, const QString& logHost);

  std::shared_ptr<FakeNetworkInfo> network;
  std::shared_ptr<FakeHostLookup> lookup;
  std::shared_ptr<FakeDeviceIdentifiers> ids;
  std::vector<std::pair<QString, QVariantMap>> events;
};

// The built-in addresses of the mobile site's pages and of the pictures the 发现 tab's
// tiles show, on `service` instead of the port ./run uses (ServiceRoles does this too).
void servePagesFrom(const LocalService& service);

// Every host role on `service` for a test that is no ApiTest (a screen test with its own
// window and clock): no HTTP DNS, a host lookup that finds the service's address again, and
// the base address manager started on the roles (undone when it goes); and the pages on it
// (servePagesFrom).
class ServiceRoles {
 public:
  explicit ServiceRoles(const LocalService& service);
  ~ServiceRoles();
  ServiceRoles(const ServiceRoles&) = delete;
  ServiceRoles& operator=(const ServiceRoles&) = delete;

 private:
  std::shared_ptr<FakeHostLookup> m_lookup;
};

// Endpoint tests against the local service: every host role on the shared service, a
// session token, and the parameters of the requests the service received.
class ActionTest : public ApiTest, protected ActionTestSupport {
 protected:
  void SetUp() override;
};

}  // namespace zq::test
