/*
 * Puts the process-wide parts of the request layer under a test's control and hands them back
 * afterwards. Set-up installs the fakes, resets the managers and then points the host roles at
 * chosen addresses, waiting until the resulting lookups have been asked and their main-queue work
 * is done. Tear-down works the other way round: managers first, then the queue, then the fakes.
 * Requests run asynchronously, so helpers spin until a callback or a lookup is seen.
 */
#include "ApiTestSupport.h"

#include <httplib.h>

#include "API/ZQBaseUrlManager.h"
#include "API/ZQProxyManager.h"
#include "account/ZQUserManager.h"
#include "base/DES.h"
#include "platform/device/DeviceIdentifiers.h"
#include "platform/foundation/Config.h"
#include "platform/net/HostLookup.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkInfo.h"
#include "support/TestSupport.h"

namespace zq::test {

LocalService* sharedService() {
  // The object is created once and lives until the program ends. If the service did not start,
  // later calls return nullptr too and do not try a second launch.
  static std::unique_ptr<LocalService> service;
  if (!service) service = std::make_unique<LocalService>();
  return service->isRunning() ? service.get() : nullptr;
}

Outcome run(const std::shared_ptr<ZQRequest>& api, int timeoutMs) {
  // Shared with both callbacks, so a reply that comes after the timeout still writes to live
  // memory and not to a dead stack frame.
  auto outcome = std::make_shared<Outcome>();
  api->startWithParsedCompletionBlockWithSuccess(
      [outcome](ZQRequest&) {
        outcome->done = true;
        outcome->succeeded = true;
      },
      [outcome](ZQRequest& r) {
        outcome->done = true;
        outcome->error = r.error();
      });
  // A timeout is recorded as a test failure but does not stop the caller, which then gets an
  // outcome with done == false and no error.
  EXPECT_TRUE(spinUntil([&] { return outcome->done; }, timeoutMs));
  return *outcome;
}

FakeHttpDns::FakeHttpDns() : m_server(std::make_unique<httplib::Server>()) {
  // One request per connection, so an idle keep-alive connection does not occupy a server thread.
  m_server->set_keep_alive_max_count(1);
  m_server->Get("/d", [this](const httplib::Request& req, httplib::Response& res) {
    const QString key = Config::value(QStringLiteral("httpdns.key"));
    const QString host = decryptWithTextKey(QString::fromStdString(req.get_param_value("dn")), key).value_or(QString());
    std::unique_lock lock(m_mutex);
    // The question is noted before the wait below, so a test can see that a held lookup has
    // arrived.
    m_asked << host;
    m_queries << QString::fromStdString(req.target.substr(req.target.find('?') + 1));
    // Waiting releases the mutex, so setAnswer, hold and askedHosts can be called meanwhile. The
    // answer is looked up after the wait, so one set during a hold is the one sent.
    m_cv.wait(lock, [this] { return !m_held; });
    const auto it = m_answers.find(host);
    if (it == m_answers.end()) {
      res.status = 404;
      return;
    }
    // The "!garbage" marker set by setGarbage is replaced by text that is not hexadecimal; other
    // answers are encrypted with the key read at the start of this request.
    const QString body = it->second.startsWith(QLatin1String("!garbage"))
                             ? QStringLiteral("zz-not-hex")
                             : encryptWithTextKey(it->second, key).value_or(QString());
    res.set_content(body.toStdString(), "text/plain");
  });
  m_port = m_server->bind_to_any_port("127.0.0.1");
  // The port is bound before the thread starts, so m_port is known at once. The constructor then
  // waits until the server runs, so the destructor's stop() meets a listening server.
  m_thread = std::thread([this] { m_server->listen_after_bind(); });
  while (!m_server->is_running()) std::this_thread::yield();
}

FakeHttpDns::~FakeHttpDns() {
  // Handlers still waiting on a hold must be let go first, or the server could not finish them and
  // the join would hang.
  hold(false);
  m_server->stop();
  m_thread.join();
}

void FakeHttpDns::setAnswer(const QString& host, const QString& plain) {
  std::lock_guard lock(m_mutex);
  m_answers[host] = plain;
}

void FakeHttpDns::setGarbage(const QString& host) { setAnswer(host, QStringLiteral("!garbage")); }

void FakeHttpDns::hold(bool held) {
  std::lock_guard lock(m_mutex);
  m_held = held;
  m_cv.notify_all();
}

QStringList FakeHttpDns::askedHosts() const {
  std::lock_guard lock(m_mutex);
  return m_asked;
}

QStringList FakeHttpDns::queries() const {
  std::lock_guard lock(m_mutex);
  return m_queries;
}

void ApiTest::SetUp() {
  network = std::make_shared<FakeNetworkInfo>();
  NetworkInfo::install(network);
  lookup = std::make_shared<FakeHostLookup>();
  HostLookup::install(lookup);
  ids = std::make_shared<FakeDeviceIdentifiers>();
  DeviceIdentifiers::install(ids);
  // No HTTP DNS service unless a test starts one: lookups fail at once.
  Config::set(QStringLiteral("httpdns.address"), QString());
  ZQBaseUrlManager::shareBaseUrlManager().reset();
  ZQBaseUrlManager::setOnlineParameterSource(nullptr);
  ZQProxyManager::shareManager().reset();
  // The sink captures this fixture, so TearDown has to remove it before the fixture is destroyed.
  ZQRequestAgent::setEventSink([this](const QString& name, const QVariantMap& attributes) {
    events.emplace_back(name, attributes);
  });
  if (auto* service = sharedService()) control(*service, QStringLiteral("/_test/reset"));
}

void ApiTest::TearDown() {
  ZQRequestAgent::setEventSink(nullptr);
  ZQBaseUrlManager::setOnlineParameterSource(nullptr);
  ZQBaseUrlManager::shareBaseUrlManager().reset();
  // Let late lookups and replies land while the fakes are still installed.
  drainMainQueue();
  NetworkInfo::install(nullptr);
  HostLookup::install(nullptr);
  DeviceIdentifiers::install(nullptr);
}

void ApiTest::startRoles(const QString& readHost, const QString& defaultHost, const QString& logHost) {
  Config::set(QStringLiteral("host.read"), readHost);
  Config::set(QStringLiteral("host.default"), defaultHost);
  Config::set(QStringLiteral("host.log"), logHost);
  // Without an HTTP DNS service each role turns to the local lookup, which finds the
  // role's own address again and so adds nothing.
  QSet<QString> hosts;
  for (const QString& host : {readHost, defaultHost, logHost}) {
    const QString name = host.section(QLatin1Char(':'), 0, 0);
    lookup->setAddresses(name, {name});
    hosts.insert(host);
  }
  ZQBaseUrlManager::shareBaseUrlManager().startBaseUrlManager();
  // Equal hosts count once in the set, so three roles on one address wait for one question, and
  // three different hosts wait for three.
  ASSERT_TRUE(spinUntil([&] { return lookup->askedHosts().size() >= hosts.size(); }));
  drainMainQueue();
}

void servePagesFrom(const LocalService& service) {
  Config::set(QStringLiteral("host.mobileWeb"), service.baseUrl());
  for (const char* key : {"discovery.imageHost", "discovery.pictureHost"})
    Config::set(QString::fromLatin1(key), service.baseUrl() + QStringLiteral("/files/images"));
}

ServiceRoles::ServiceRoles(const LocalService& service) : m_lookup(std::make_shared<FakeHostLookup>()) {
  servePagesFrom(service);
  HostLookup::install(m_lookup);
  Config::set(QStringLiteral("httpdns.address"), QString());
  ZQBaseUrlManager::shareBaseUrlManager().reset();
  ZQBaseUrlManager::setOnlineParameterSource(nullptr);
  const QString host = QStringLiteral("127.0.0.1:%1").arg(service.port());
  for (const char* role : {"host.read", "host.default", "host.log"}) Config::set(QString::fromLatin1(role), host);
  // Must be in place before the manager starts, since starting it sets off the lookup awaited
  // below.
  m_lookup->setAddresses(QStringLiteral("127.0.0.1"), {QStringLiteral("127.0.0.1")});
  ZQBaseUrlManager::shareBaseUrlManager().startBaseUrlManager();
  EXPECT_TRUE(spinUntil([&] { return !m_lookup->askedHosts().isEmpty(); }));
  drainMainQueue();
}

ServiceRoles::~ServiceRoles() {
  // The manager is reset and the queue drained while the fake lookup is still installed, so late
  // answers do not reach whatever replaces it.
  ZQBaseUrlManager::shareBaseUrlManager().reset();
  drainMainQueue();
  HostLookup::install(nullptr);
}

void ActionTest::SetUp() {
  // Has to come first: it creates the lookup that startRoles fills, and it resets the manager that
  // startRoles starts.
  ApiTest::SetUp();
  service = sharedService();
  ASSERT_NE(service, nullptr);
  const QString host = QStringLiteral("127.0.0.1:%1").arg(service->port());
  startRoles(host, host, host);
  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-1"));
}

}  // namespace zq::test
