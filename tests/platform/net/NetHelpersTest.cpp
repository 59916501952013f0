// Interception, batches and chains on the fake transport; multipart uploads on a real
// server; reachability and host lookup.
#include <gtest/gtest.h>

#include <QFile>
#include <QNetworkInformation>
#include <QThread>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "TestServer.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/net/FakeTransport.h"
#include "platform/net/HostLookup.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Multipart.h"
#include "platform/net/NetworkInfo.h"
#include "platform/net/RequestBatch.h"
#include "platform/net/UrlInterceptor.h"
#include "support/TestSupport.h"

using namespace zq;
using zq::test::spinUntil;

namespace {

class ProxyInterceptor final : public UrlInterceptor {
 public:
  bool canHandle(const QUrl& url) const override { return url.host() == "api.test"; }
  QUrl proxyUrl(const QUrl& url) const override {
    return QUrl("http://proxy.test/p?url=" + url.toString(QUrl::FullyEncoded));
  }
};

// Puts a FakeTransport in place of the real one for each test. The client member is built before
// SetUp runs, so it has to look the transport up when it sends and not when it is constructed.
class FakeNet : public testing::Test {
 protected:
  void SetUp() override { HttpTransport::install(fake); }
  // The transport and the interceptors are process-wide, so both are reset here; otherwise the
  // next test would run against this one's fake or proxy.
  void TearDown() override {
    HttpTransport::install(nullptr);
    UrlInterceptors::unregisterAll();
  }
  static HttpRequest request(const QString& path, HttpMethod method = HttpMethod::Get) {
    HttpRequest r;
    r.baseUrl = "http://api.test";
    r.path = path;
    r.method = method;
    return r;
  }
  // Held by the fixture as well as by the installed transport, so a test can add replies and read
  // the recorded requests at any time.
  std::shared_ptr<FakeTransport> fake = std::make_shared<FakeTransport>();
  HttpClient client{10};
};

TEST_F(FakeNet, InterceptorRewritesOnceKeepingMethodHeadersAndBody) {
  UrlInterceptors::registerInterceptor(std::make_shared<ProxyInterceptor>());
  WireRequest post;
  post.method = "POST";
  post.url = QUrl("http://api.test/a?b=1");
  post.body = "x=1";
  post.headers = {qMakePair(QByteArray("Host"), QByteArray("api.test")), qMakePair(QByteArray("sign"), QByteArray("s"))};
  const WireRequest once = UrlInterceptors::rewrite(post);
  EXPECT_EQ(once.url.host(), "proxy.test");
  EXPECT_EQ(once.method, "POST");
  EXPECT_EQ(once.body, "x=1");
  EXPECT_EQ(once.headers, post.headers);
  // The rewritten request is marked as handled and told to bypass the cache. The first mark is
  // what stops the second rewrite below.
  EXPECT_TRUE(once.intercepted && once.ignoreCache);
  EXPECT_EQ(UrlInterceptors::rewrite(once).url, once.url);  // marked: not rewritten again

  // Every method keeps its method and body: the clock's HEAD must not turn into a GET.
  for (const QByteArray& method : {QByteArray("HEAD"), QByteArray("PUT"), QByteArray("DELETE"), QByteArray("GET")}) {
    WireRequest other = post;
    other.method = method;
    const WireRequest out = UrlInterceptors::rewrite(other);
    EXPECT_EQ(out.url.host(), "proxy.test") << method.constData();
    EXPECT_EQ(out.method, method);
    EXPECT_EQ(out.body, post.body) << method.constData();
    EXPECT_EQ(out.headers, post.headers) << method.constData();
  }

  WireRequest other = post;
  other.url = QUrl("http://elsewhere.test/a");
  // An address that no interceptor accepts passes through unmarked, so it is still open to a later
  // rewrite.
  EXPECT_FALSE(UrlInterceptors::rewrite(other).intercepted);

  // The client's requests pass through the same place.
  bool done = false;
  // No reply is set for /a, so the fake answers with a failure and the failure callback ends the
  // wait. What counts is the address in the recorded request.
  client.start(request("/a"), nullptr, [&](auto&, auto&) { done = true; });
  ASSERT_TRUE(spinUntil([&] { return done; }));
  EXPECT_EQ(fake->requests().back().url.host(), "proxy.test");
}

TEST(UrlInterceptorThreads, RegisteringWhileWorkersRewriteIsSafe) {
  auto proxy = std::make_shared<ProxyInterceptor>();
  std::atomic<bool> stop{false};
  // Each worker sorts its results by the mark and then checks that the address fits it. A rewrite
  // must see the proxy either registered or not; a mark with the old address, or a new address
  // without a mark, counts as wrong.
  std::atomic<int> rewritten{0}, plain{0}, wrong{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&] {
      WireRequest request;
      request.url = QUrl("http://api.test/a");
      while (!stop) {
        const WireRequest out = UrlInterceptors::rewrite(request);
        if (out.intercepted) {
          ++rewritten;
          if (out.url.host() != "proxy.test") ++wrong;
        } else {
          ++plain;
          if (out.url != request.url) ++wrong;
        }
      }
    });
  }
  // Switch the proxy on and off until the workers have seen both states many times.
  while (rewritten < 1000 || plain < 1000) {
    UrlInterceptors::registerInterceptor(proxy);
    UrlInterceptors::unregisterInterceptor(proxy);
  }
  stop = true;
  // Joined before the counters are read and before the locals that the workers capture by
  // reference go out of scope.
  for (auto& w : workers) w.join();
  EXPECT_EQ(wrong.load(), 0);
  UrlInterceptors::unregisterAll();
}

TEST_F(FakeNet, BatchReportsOnceWithTheFailedOperations) {
  // Two of the four requests can succeed. /down fails in the transport and /missing has no reply
  // set, which the fake answers with 404, so the batch meets both kinds of failure.
  fake->setReply("GET", "/ok", FakeTransport::Reply::with(200, "{}"));
  fake->setReply("GET", "/down", FakeTransport::Reply::failing(kNetErrorTimedOut));
  int completions = 0;
  std::vector<std::shared_ptr<HttpOperation>> failed;
  auto batch = RequestBatch::start(client, {request("/ok"), request("/down"), request("/missing"), request("/ok")},
                                   [&](const auto& f) {
                                     ++completions;
                                     failed = f;
                                   });
  ASSERT_TRUE(spinUntil([&] { return completions > 0; }));
  // Gives a wrongly repeated completion the chance to run; without it the count of 1 might just be
  // read too early.
  test::drainMainQueue();
  EXPECT_EQ(completions, 1);
  ASSERT_EQ(failed.size(), 2u);
  // The failed operations come in the order of the requests, so /down is first and /missing
  // second.
  EXPECT_EQ(failed[0]->error()->code, kNetErrorTimedOut);
  EXPECT_EQ(failed[1]->response().status, 404);
}

TEST_F(FakeNet, ChainRunsInOrderAppendsStepsAndStopsAtAFailureUnlessToldToContinue) {
  fake->setReply("GET", "/1", FakeTransport::Reply::with(200, "{}"));
  fake->setReply("GET", "/2", FakeTransport::Reply::with(200, "{}"));
  fake->setReply("GET", "/3", FakeTransport::Reply::with(200, "{}"));
  auto chain = std::make_shared<RequestChain>(client);
  // At this point the chain has no further step. The request added inside the callback must be
  // picked up before the chain decides that it is finished.
  chain->append(request("/1"), [&](RequestChain& c, const HttpOperation&) {
    c.append(request("/2"));  // a step may append the next request
    return RequestChain::Next::Continue;
  });
  std::optional<bool> result;
  chain->run([&](bool all, const auto&) { result = all; });
  ASSERT_TRUE(spinUntil([&] { return result.has_value(); }));
  EXPECT_TRUE(*result);
  ASSERT_EQ(fake->requestCount(), 2);
  EXPECT_EQ(fake->requests()[1].url.path(), "/2");

  fake->clearRecord();
  auto stopping = std::make_shared<RequestChain>(client);
  // Has no callback, so the default applies: the 404 ends the chain and /3 is not sent, which the
  // request count of 1 confirms.
  stopping->append(request("/missing"));
  stopping->append(request("/3"));
  result.reset();
  stopping->run([&](bool all, const auto&) { result = all; });
  ASSERT_TRUE(spinUntil([&] { return result.has_value(); }));
  EXPECT_FALSE(*result);
  EXPECT_EQ(fake->requestCount(), 1);

  fake->clearRecord();
  auto continuing = std::make_shared<RequestChain>(client);
  // The callback also runs for a failed request, and its return value decides whether the chain
  // goes on.
  continuing->append(request("/missing"), [](RequestChain&, const HttpOperation&) { return RequestChain::Next::Continue; });
  continuing->append(request("/3"));
  result.reset();
  continuing->run([&](bool all, const auto&) { result = all; });
  ASSERT_TRUE(spinUntil([&] { return result.has_value(); }));
  // Still false although /3 succeeded: continuing past a failure does not wipe it from the final
  // result.
  EXPECT_FALSE(*result);
  EXPECT_EQ(fake->requestCount(), 2);
}

TEST_F(FakeNet, DelayedAndSilentRepliesFollowTheClockAndCancel) {
  // Time stands still unless the test advances it, so a delay of 3000 ms costs no real waiting and
  // can be checked to the millisecond.
  test::ScopedVirtualClock clock;
  fake->setReply("GET", "/slow", FakeTransport::Reply::with(200, "{}").after(3000));
  fake->setReply("GET", "/never", FakeTransport::Reply::with(200).silent());
  bool slowDone = false;
  client.start(request("/slow"), [&](auto&, auto&) { slowDone = true; }, nullptr);
  std::optional<NetError> neverError;
  auto never = client.start(request("/never"), nullptr, [&](auto&, const NetError& e) { neverError = e; });
  clock->advance(2999);
  // Runs whatever the clock has already queued, so slowDone being false at 2999 means that the
  // reply is not due and not merely that it was not delivered yet.
  test::drainMainQueue();
  EXPECT_FALSE(slowDone);
  clock->advance(1);
  EXPECT_TRUE(spinUntil([&] { return slowDone; }));
  EXPECT_TRUE(never->isRunning());
  // Ends the silent request, which would otherwise stay open for good. Its failure callback runs
  // inside this call, as the check right after it shows.
  client.cancelCancellable();
  ASSERT_TRUE(neverError.has_value());
  EXPECT_TRUE(neverError->isCancelled());
  EXPECT_EQ(fake->runningCount(), 0);
}

TEST(Multipart, UploadSendsFieldsInOrderThenTheFileAndReportsAnUnreadableFile) {
  test::TestServer server;
  std::string token, fileName, fileType, fileContent;
  server.http().Post("/upload", [&](const httplib::Request& req, httplib::Response& res) {
    token = req.get_file_value("token").content;
    const auto file = req.get_file_value("file");
    fileName = file.filename;
    fileType = file.content_type;
    fileContent = file.content;
    res.set_content(R"({"ok":1})", "application/json");
  });
  server.start();
  const QString path = Paths::documents() + "/cover.JPG";
  // The content is 24 bytes and is not valid UTF-8. It also holds a line break followed by two
  // dashes, as a part separator would begin, so an upload that treats the file as text or splits
  // at the dashes would fail the comparison.
  ASSERT_TRUE(files::atomicWrite(path, QByteArray("\xff\xd8jpeg\r\n--not-a-boundary", 24)));

  HttpClient client;
  HttpRequest r;
  r.baseUrl = server.url();
  r.path = "/upload";
  MultipartForm form;
  // The names are not in alphabetical order, so sorted fields would be noticed below. The quote in
  // the token is there to show that a value is sent as it is.
  form.fields = {{"token", "t\"1"}, {"key", "k"}, {"filePath", "a/b.jpg"}};
  form.filePath = path;
  bool ok = false;
  client.upload(r, form, [&](auto&, auto&) { ok = true; }, nullptr);
  ASSERT_TRUE(spinUntil([&] { return ok; }));
  EXPECT_EQ(token, "t\"1");
  EXPECT_EQ(fileName, "cover.JPG");
  // The file is named in capitals, so the type must be found without regard to case.
  EXPECT_EQ(fileType, "image/jpeg");
  EXPECT_EQ(QByteArray::fromStdString(fileContent), QByteArray("\xff\xd8jpeg\r\n--not-a-boundary", 24));

  // The parts keep the caller's order, the file last.
  const QByteArray body = encodeMultipart(form)->body;
  const auto tokenAt = body.indexOf("name=\"token\""), keyAt = body.indexOf("name=\"key\""),
             pathAt = body.indexOf("name=\"filePath\""), fileAt = body.indexOf("name=\"file\";");
  // indexOf gives -1 for a part that is absent. Checking the first for that is enough, because the
  // others must each be larger than the one before.
  EXPECT_TRUE(tokenAt >= 0 && tokenAt < keyAt && keyAt < pathAt && pathAt < fileAt);

  std::optional<NetError> error;
  form.filePath = Paths::documents() + "/missing.mp3";
  client.upload(r, form, nullptr, [&](auto&, const NetError& e) { error = e; });
  ASSERT_TRUE(spinUntil([&] { return error.has_value(); }));
  // A file that cannot be read fails while the body is being built, so the error has its own kind
  // and does not look like a network failure. It still arrives through the normal failure
  // callback.
  EXPECT_EQ(error->kind, NetError::Kind::RequestBuild);

  for (const auto& [name, type] : std::vector<std::pair<QString, QByteArray>>{
           {"a.png", "image/png"}, {"a.mp3", "audio/mpeg"}, {"a.jpeg", "image/jpeg"}, {"a", "application/octet-stream"}}) {
    EXPECT_EQ(mimeTypeForFileName(name), type) << name.toStdString();
  }
}

TEST(Multipart, UploadProgressFollowsTheBodyUntilTheReply) {
  test::TestServer server;
  std::atomic<size_t> received{0};
  server.http().Post("/upload", [&](const httplib::Request& req, httplib::Response& res) {
    received = req.get_file_value("file").content.size();
    res.set_content(R"({"ok":1})", "application/json");
  });
  server.start();
  const QString path = Paths::documents() + "/take.mp3";
  // 3145735 bytes, large enough to take several writes and with 7 odd bytes at the end, so a count
  // that went by whole blocks would miss the total.
  const QByteArray content(3 * 1024 * 1024 + 7, 'x');
  ASSERT_TRUE(files::atomicWrite(path, content));
  HttpClient client;
  HttpRequest r;
  r.baseUrl = server.url();
  r.path = "/upload";
  MultipartForm form;
  form.fields = {{"token", "t"}};
  form.filePath = path;

  std::vector<std::pair<qint64, qint64>> steps;
  bool ok = false, lateStep = false;
  client.upload(
      r, form, [&](auto&, auto&) { ok = true; }, nullptr,
      [&](qint64 sent, qint64 total) {
        // Remembers whether a step came after the success callback. The order of the two is lost
        // once both have run, so it has to be noted here.
        lateStep = lateStep || ok;
        steps.emplace_back(sent, total);
      });
  ASSERT_TRUE(spinUntil([&] { return ok; }, 10000));
  EXPECT_EQ(received, size_t(content.size()));
  ASSERT_FALSE(steps.empty());
  EXPECT_FALSE(lateStep);
  // The whole body: the file and the text part around it (the boundary varies per body).
  const qint64 bodySize = steps.front().second;
  EXPECT_GT(bodySize, content.size());
  EXPECT_LT(bodySize, content.size() + 1024);
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].second, bodySize);
    if (i > 0) {
      // Steps may repeat a value but not fall back, so a progress bar fed from them does not jump
      // backwards.
      EXPECT_GE(steps[i].first, steps[i - 1].first);
    }
  }
  // The last step reports the full body, so a caller sees 100 percent before the success callback.
  EXPECT_EQ(steps.back().first, bodySize);

  // Cleared callbacks take the progress with them: the upload runs on, unobserved.
  steps.clear();
  auto op = client.upload(r, form, nullptr, nullptr, [&](qint64 sent, qint64 total) { steps.emplace_back(sent, total); });
  // Called right after the start, before the event loop has run again, so no step is expected to
  // slip in between.
  op->clearCompletionBlock();
  ASSERT_TRUE(spinUntil([&] { return op->isFinished(); }, 10000));
  EXPECT_TRUE(steps.empty());
}

TEST(Reachability, DetailStatesAndNoticesArriveOnMain) {
  auto info = std::make_shared<FakeNetworkInfo>();
  NetworkInfo::install(info);
  struct Case {
    int detail;
    NetworkInfo::Status status;
    bool cellular, transient, required;
    const char* radio;
  } cases[] = {{0, NetworkInfo::NotReachable, false, false, false, ""},
               {1, NetworkInfo::ReachableViaWWAN, true, false, false, ""},
               {2, NetworkInfo::ReachableViaWiFi, false, false, false, ""},
               {3, NetworkInfo::ReachableViaWWAN, true, true, true, kRadioAccessTechnologyEdge},
               {4, NetworkInfo::ReachableViaWWAN, true, true, false, kRadioAccessTechnologyWCDMA},
               {5, NetworkInfo::ReachableViaWWAN, true, true, false, kRadioAccessTechnologyLTE}};
  int notices = 0;
  bool allOnMain = true;
  QObject* sender = nullptr;
  // The sender argument is null, so the observer hears the notice from whichever object posts it,
  // and the object is checked afterwards.
  auto token = NotificationCenter::defaultCenter().addObserver(kReachabilityChangedNotification, nullptr,
                                                               [&](const Notification& n) {
                                                                 ++notices;
                                                                 allOnMain = allOnMain && isMainThread();
                                                                 sender = n.object;
                                                               });
  for (const auto& c : cases) {
    info->setDetail(c.detail);
    auto& shared = NetworkInfo::shared();
    EXPECT_EQ(shared.status(), c.status) << c.detail;
    EXPECT_EQ(shared.isCellular(), c.cellular) << c.detail;
    EXPECT_EQ(shared.isTransientConnection(), c.transient) << c.detail;
    EXPECT_EQ(shared.isConnectionRequired(), c.required) << c.detail;
    EXPECT_EQ(shared.radioAccessTechnology(), QString::fromLatin1(c.radio)) << c.detail;
  }
  info->fireChange(/*fromWorker=*/true);
  bool carrierOnMain = false;
  info->setCarrierChangedHandler([&] { carrierOnMain = isMainThread(); });
  info->fireCarrierChange(true);
  // Six calls of setDetail and one of fireChange make 7 notices. The last notice and the carrier
  // change start on a worker thread and have to be passed on to main, so they need the event loop
  // to run.
  ASSERT_TRUE(spinUntil([&] { return notices == 7 && carrierOnMain; }));
  EXPECT_TRUE(allOnMain);
  EXPECT_EQ(sender, info.get());
  // The observer captures locals by reference, so it must be gone before this test returns.
  NotificationCenter::defaultCenter().removeObserver(token);
  NetworkInfo::install(nullptr);
}

TEST(Reachability, HostAdapterReadsTelephonyAndInterfacesFromTheConfiguration) {
  Config::set("telephony.mcc", "460");
  Config::set("telephony.mnc", "01");
  Config::set("telephony.radio", kRadioAccessTechnologyLTE);
  // Maps the name en0 to the host's loopback interface, which makes the address predictable:
  // 127.0.0.1.
  Config::set("net.interface.en0", "lo");
  QtNetworkInfo info;
  EXPECT_EQ(info.mobileCountryCode(), "460");
  EXPECT_EQ(info.mobileNetworkCode(), "01");
  EXPECT_EQ(info.radioAccessTechnology(), kRadioAccessTechnologyLTE);
  EXPECT_EQ(info.ipv4Address("en0"), "127.0.0.1");
  EXPECT_TRUE(info.ipv4Address("pdp_ip0").isEmpty());  // not mapped
  // Without a reachability backend (CI) the host reads as online over Wi-Fi.
  if (!QNetworkInformation::instance()) {
    EXPECT_EQ(info.status(), NetworkInfo::ReachableViaWiFi);
  }
}

// The reachability backends (NetworkManager over the system bus, and the others Qt loads
// beside it) are not loaded where no system bus answers: they could only fail, and their
// libraries cost 2 MB of every launch.
TEST(Reachability, NoBackendIsLoadedWithoutASystemBus) {
  // Looks for the plugin folder among the files mapped into this process, which shows a loaded
  // library even if it provides no instance. Where /proc does not exist the answer is false.
  const auto backendMapped = [] {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("plugins/networkinformation/");
  };
  // A library that is already mapped would make the check below fail whatever the monitor does, so
  // the test is skipped instead.
  if (QNetworkInformation::instance() || backendMapped()) GTEST_SKIP() << "a backend was loaded before this test";
  const QByteArray old = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
  // Points at a path where nothing exists, so no system bus can answer. It has to be set before
  // the monitor is built.
  qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + QFile::encodeName(Paths::temporary()) + "/no-bus-here,guid=1");
  {
    QtNetworkInfo info;
    EXPECT_FALSE(backendMapped());
    EXPECT_EQ(info.status(), NetworkInfo::ReachableViaWiFi);  // as with no backend
  }
  // A null value means that the variable was not set at all, which differs from set but empty.
  // Restoring it as an empty string would change the environment for later tests.
  if (old.isNull()) qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
  else qputenv("DBUS_SYSTEM_BUS_ADDRESS", old);
}

// The real monitor hands its backend's load to the starter (the launch holds it until its
// first frame); meanwhile it reads as it does without a backend, and a load that comes
// after its monitor went does nothing.
TEST(Reachability, TheHostAdapterLoadsItsBackendWhenItsStarterSays) {
  // A system bus to ask (a file where its socket would be: the backend finds no one there).
  const QString socket = Paths::temporary() + QStringLiteral("/system-bus");
  ASSERT_TRUE(files::atomicWrite(socket, QByteArray()));
  const QByteArray old = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
  qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + QFile::encodeName(socket));
  std::vector<std::function<void()>> loads;
  // Keeps the load instead of running it, so the test chooses the moment, as a launch would.
  NetworkInfo::setBackendStarter([&](std::function<void()> load) { loads.push_back(std::move(load)); });
  {
    QtNetworkInfo info;
    ASSERT_EQ(loads.size(), 1u);
    if (!QNetworkInformation::instance()) {
      // Read before the load has run: a monitor still waiting for its backend must give an answer,
      // and it is online over Wi-Fi.
      EXPECT_EQ(info.status(), NetworkInfo::ReachableViaWiFi);
    }
    loads.front()();
  }
  { QtNetworkInfo gone; }
  ASSERT_EQ(loads.size(), 2u);
  // The monitor that handed over this load is already destroyed, so running it must not touch that
  // object.
  loads.back()();
  // The starter captures the local list by reference, so it is removed before the list goes out of
  // scope.
  NetworkInfo::setBackendStarter(nullptr);
  if (old.isNull()) qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
  else qputenv("DBUS_SYSTEM_BUS_ADDRESS", old);
}

TEST(HostLookupTest, RealLookupSkipsIPv6AndFakeMapsNames) {
  // A marker that no lookup returns. Waiting for it to change also catches an empty answer, which
  // a wait for a filled list would miss.
  QStringList found{"unset"};
  QtHostLookup real;
  real.ipv4("localhost", [&](const QStringList& a) { found = a; });
  ASSERT_TRUE(spinUntil([&] { return found != QStringList{"unset"}; }));
  EXPECT_TRUE(found.contains("127.0.0.1"));
  // A colon appears in IPv6 addresses and not in IPv4 ones, so this holds for a host where
  // localhost has both.
  for (const auto& a : found) EXPECT_FALSE(a.contains(':'));

  auto fake = std::make_shared<FakeHostLookup>();
  // The higher address is given first to show that the order is kept and the list is not sorted.
  fake->setAddresses("api.test", {"10.0.0.2", "10.0.0.1"});
  fake->setFailure("gone.test");
  HostLookup::install(fake);
  // Starts out filled, because a failed lookup reports an empty list and the change would not be
  // visible otherwise.
  QStringList a, b{"x"};
  HostLookup::shared().ipv4("api.test", [&](const QStringList& r) { a = r; });
  HostLookup::shared().ipv4("gone.test", [&](const QStringList& r) { b = r; });
  EXPECT_TRUE(a.isEmpty());  // never inside the call
  ASSERT_TRUE(spinUntil([&] { return b.isEmpty(); }));
  EXPECT_EQ(a, (QStringList{"10.0.0.2", "10.0.0.1"}));
  EXPECT_EQ(fake->askedHosts(), (QStringList{"api.test", "gone.test"}));
  HostLookup::install(nullptr);
}

}  // namespace
