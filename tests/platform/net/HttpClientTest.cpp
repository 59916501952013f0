// The HTTP client against an in-process server: headers, inflation, value encoding,
// status judgement, timeouts, cancellation, redirects and synchronous calls.
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QTcpServer>
#include <atomic>

#include "TestServer.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpTransport.h"
#include "support/TestSupport.h"

using namespace zq;
using zq::test::spinUntil;

namespace {

// The result of one request. Both callbacks set done and fill in the response; ok tells which of
// them ran. A request that never answered leaves done and ok false, so it does not pass for a
// success.
struct Outcome {
  bool done = false;
  bool ok = false;
  HttpResponse response;
  std::optional<NetError> error;
};

class HttpClientTest : public testing::Test {
 protected:
  void SetUp() override {
    auto& http = server.http();
    http.Get("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      // The handlers run on the server's threads, so what they note for the test is written under
      // the fixture's mutex.
      std::lock_guard lock(mutex);
      lastHost = QByteArray::fromStdString(req.get_header_value("Host"));
      // Cleared first, so a request without a query leaves an empty value and not the one from an
      // earlier call.
      lastQuery.clear();
      // The raw query as it travelled.
      const auto at = req.target.find('?');
      // For the target "/echo?n=12" the question mark is at 5 and the query "n=12" starts at 6. It
      // stays undecoded, so the tests can check the escaping itself.
      if (at != std::string::npos) lastQuery = QByteArray::fromStdString(req.target.substr(at + 1));
      res.set_content(R"({"ok":true})", "application/json");
    });
    http.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      lastBody = QByteArray::fromStdString(req.body);
      lastContentType = QByteArray::fromStdString(req.get_header_value("Content-Type"));
      res.set_content(R"([1,2])", "application/json");
    });
    http.Get("/encoded", [](const httplib::Request& req, httplib::Response& res) {
      const QByteArray json = R"({"title":"有声书","n":3})";
      const std::string coding = req.get_param_value("coding");
      QByteArray body = json;
      if (coding == "gzip") body = test::compressBody(json, 31);
      if (coding == "deflate") body = test::compressBody(json, 15);
      if (coding == "rawdeflate") body = test::compressBody(json, -15);
      // Ten bytes are just the fixed gzip header, so the reply looks like gzip at its start but
      // holds no compressed data.
      if (coding == "truncated") body = test::compressBody(json, 31).left(10);
      // With a charset the server leaves the body to us instead of compressing it again.
      res.set_content(body.toStdString(), "application/json; charset=utf-8");
      // Raw deflate goes out under the name "deflate", the same as the zlib-wrapped form, so the
      // client has to cope with both. A coding such as "br" passes through unchanged and labels a
      // plain body that was never packed that way.
      const std::string header = coding == "rawdeflate" ? "deflate" : coding == "truncated" ? "gzip" : coding;
      if (!header.empty()) res.set_header("Content-Encoding", header);
    });
    http.Get("/status", [](const httplib::Request& req, httplib::Response& res) {
      // std::stoi throws on an empty string, so each request to this route has to carry a code.
      res.status = std::stoi(req.get_param_value("code"));
      res.set_content(req.get_param_value("body"), "application/json; charset=utf-8");
    });
    http.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      // Counted before the wait, so a test can tell that the request has reached the server and is
      // being held there.
      ++stalled;
      server.waitGate();
      res.set_content("{}", "application/json");
    });
    // Every other call fails with 500; the others answer with their call number.
    http.Get("/flip", [this](const httplib::Request&, httplib::Response& res) {
      // The parity of this counter picks the answer: call 1 gives {"n":1}, call 2 gives 500, call
      // 3 gives {"n":3}. The tests rely on one server hit for each client request.
      const int call = ++flips;
      if (call % 2 == 0) {
        res.status = 500;
        res.set_content(R"({"msg":"down"})", "application/json");
        return;
      }
      res.set_content(QStringLiteral(R"({"n":%1})").arg(call).toStdString(), "application/json");
    });
    http.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo"); });
    http.Get("/text", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string("\xd6\xd0\xce\xc4"), "text/plain; charset=GBK");  // "中文"
    });
    // Announces 64 KiB, sends half, then drops the connection.
    http.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(65536, "application/json", [](size_t offset, size_t, httplib::DataSink& sink) {
        // The second call comes with offset 32768 and ends the response there, half way through
        // the 65536 bytes announced.
        if (offset > 0) return false;
        const std::string half(32768, ' ');
        sink.write(half.data(), half.size());
        return true;
      });
    });
    http.Get("/login", [](const httplib::Request&, httplib::Response& res) {
      // Path=/ makes the cookie valid for /whoami too, which reports what came back.
      res.set_header("Set-Cookie", "sid=abc; Path=/");
      res.set_content("{}", "application/json");
    });
    http.Get("/whoami", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      lastCookie = QByteArray::fromStdString(req.get_header_value("Cookie"));
      res.set_content("{}", "application/json");
    });
    server.start();
  }

  // Starts the request and waits until one of the two callbacks has run. The request is taken by
  // value, so a test can change its own copy and send it again.
  Outcome run(HttpClient& client, HttpRequest request) {
    // Shared with both callbacks, so one that arrives after the wait has given up still writes to
    // live memory.
    auto outcome = std::make_shared<Outcome>();
    client.start(
        std::move(request),
        [outcome](const HttpOperation&, const HttpResponse& r) { *outcome = {true, true, r, std::nullopt}; },
        [outcome](const HttpOperation& op, const NetError& e) { *outcome = {true, false, op.response(), e}; });
    EXPECT_TRUE(spinUntil([&] { return outcome->done; }));
    return *outcome;
  }
  // The path may carry its own query, as in "/encoded?coding=br"; the tests with fixed values use
  // this in place of arguments.
  HttpRequest get(const QString& path) {
    HttpRequest r;
    r.baseUrl = server.url();
    r.path = path;
    return r;
  }

  test::TestServer server;
  HttpClient client{10};
  std::mutex mutex;
  QByteArray lastHost, lastQuery, lastBody, lastContentType, lastCookie;
  std::atomic<int> stalled{0};
  std::atomic<int> flips{0};
};

TEST_F(HttpClientTest, HostHeaderOverridesTheAddressHost) {
  HttpRequest plain = get("/echo");
  ASSERT_TRUE(run(client, plain).ok);
  EXPECT_EQ(lastHost, QStringLiteral("127.0.0.1:%1").arg(server.port()).toLatin1());

  HttpRequest overridden = get("/echo");
  // Just the header changes. The connection still goes to the address in baseUrl, or this request
  // would not reach the test server.
  overridden.setHeader("Host", "api.role.test");
  ASSERT_TRUE(run(client, overridden).ok);
  EXPECT_EQ(lastHost, "api.role.test");
}

TEST_F(HttpClientTest, ArgumentsUseTheCanonicalValueTextSortedAndEscaped) {
  // QVariantMap keeps its keys sorted, so flag, kw, n, ratio is the expected order on the wire.
  // True is written as 1, a space as %20 and not as a plus sign, and the Chinese character as its
  // three UTF-8 bytes.
  const QVariantMap args{{"n", 12}, {"flag", true}, {"ratio", 0.5}, {"kw", QStringLiteral("a b/中&=")}};
  const QByteArray expected = "flag=1&kw=a%20b%2F%E4%B8%AD%26%3D&n=12&ratio=0.5";

  HttpRequest g = get("/echo");
  g.arguments = args;
  ASSERT_TRUE(run(client, g).ok);
  EXPECT_EQ(lastQuery, expected);

  HttpRequest p = get("/form");
  p.method = HttpMethod::Post;
  p.arguments = args;
  const Outcome posted = run(client, p);
  ASSERT_TRUE(posted.ok);
  // The same text as the query above: a POST moves the encoded arguments into the body and sets
  // the form content type by itself.
  EXPECT_EQ(lastBody, expected);
  EXPECT_EQ(lastContentType, "application/x-www-form-urlencoded");
  EXPECT_TRUE(posted.response.json->isArray());
}

TEST_F(HttpClientTest, RawBodyKeepsItsContentTypeAndEncoding) {
  HttpRequest p = get("/form");
  p.method = HttpMethod::Post;
  // The body is given ready-made instead of as arguments, so it goes out byte for byte and the
  // headers have to describe it.
  p.body = test::compressBody("track data", 31);
  p.contentType = "application/octet-stream";
  p.setHeader("Content-Encoding", "gzip");
  ASSERT_TRUE(run(client, p).ok);
  EXPECT_EQ(lastBody, "track data");  // the server inflated what it was told is gzip
  EXPECT_EQ(lastContentType, "application/octet-stream");
}

TEST_F(HttpClientTest, CompressedRepliesAreInflated) {
  for (const char* coding : {"", "gzip", "deflate", "rawdeflate"}) {
    SCOPED_TRACE(coding);
    HttpRequest r = get("/encoded");
    r.arguments = {{"coding", QString::fromLatin1(coding)}};
    // QNetworkAccessManager leaves a body compressed when the request sets this header itself, so
    // unpacking it is up to the client.
    r.setHeader("Accept-Encoding", "gzip,deflate,sdch");
    const Outcome o = run(client, r);
    ASSERT_TRUE(o.ok) << (o.error ? o.error->message.toStdString() : "");
    EXPECT_EQ(o.response.json->toObject().value("title").toString(), QStringLiteral("有声书"));
  }
}

TEST_F(HttpClientTest, UndecodableBodiesFail) {
  struct Case {
    const char* path;
    int code;
  } cases[] = {{"/encoded?coding=br", kNetErrorCannotDecodeContent},
               {"/encoded?coding=truncated", kNetErrorCannotDecodeContent},
               {"/status?code=200&body=%7Bbroken", kNetErrorCannotParseResponse}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Outcome o = run(client, get(QString::fromLatin1(c.path)));
    ASSERT_FALSE(o.ok);
    EXPECT_EQ(o.error->kind, NetError::Kind::Decoding);
    EXPECT_EQ(o.error->code, c.code);
    // The exchange itself worked. The status stays 200 next to the error, so a caller cannot judge
    // success by the status alone.
    EXPECT_EQ(o.response.status, 200);
  }
}

TEST_F(HttpClientTest, StatusOutside2xxFailsButKeepsTheReply) {
  struct Case {
    int status;
    // The two filled bodies are valid JSON and must still be parsed on a failing status, so that a
    // caller can read the server's message. An empty body leaves json unset.
    const char* body;
    bool hasJson;
  } cases[] = {{400, R"({"msg":"bad"})", true}, {481, R"({"ret":481})", true}, {482, "", false}, {503, "", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    HttpRequest r = get("/status");
    r.arguments = {{"code", c.status}, {"body", QString::fromLatin1(c.body)}};
    const Outcome o = run(client, r);
    ASSERT_FALSE(o.ok);
    EXPECT_EQ(o.error->kind, NetError::Kind::Status);
    EXPECT_EQ(o.error->code, c.status);
    EXPECT_EQ(o.response.status, c.status);
    EXPECT_EQ(o.response.json.has_value(), c.hasJson);
    // The server sent the name as "Content-Type", so the lookup must ignore case.
    EXPECT_EQ(o.response.header("content-type"), "application/json; charset=utf-8");
  }
}

// Qt hands back a cached reply in place of a server error now and then (a few calls in a
// hundred); a server error on an address answered before must fail every time.
TEST_F(HttpClientTest, AServerErrorNeverComesBackAsTheEarlierReply) {
  // Round i makes calls 2i + 1 and 2i + 2, from 1 and 2 up to 79 and 80, so the good request
  // always meets an odd number and the bad one an even number. A client that repeated a request by
  // itself would break this pairing.
  for (int i = 0; i < 40; ++i) {
    const Outcome good = run(client, get("/flip"));
    ASSERT_TRUE(good.ok);
    const Outcome bad = run(client, get("/flip"));
    ASSERT_FALSE(bad.ok) << "call " << 2 * i + 2 << " came back as " << bad.response.body.constData();
    EXPECT_EQ(bad.response.status, 500);
  }
}

TEST_F(HttpClientTest, JsonModesAndTextDecoding) {
  HttpRequest scalar = get("/status");
  scalar.arguments = {{"code", 200}, {"body", "\"token\""}};
  EXPECT_FALSE(run(client, scalar).ok);  // a bare value is not an object or array
  // The same request as above with the mode alone changed, so the mode is what decides whether the
  // bare string "token" is accepted.
  scalar.jsonMode = JsonMode::AnyValue;
  const Outcome any = run(client, scalar);
  ASSERT_TRUE(any.ok);
  EXPECT_EQ(any.response.json->toString(), "token");

  HttpRequest empty = get("/status");
  empty.arguments = {{"code", 200}, {"body", ""}};
  const Outcome e = run(client, empty);
  ASSERT_TRUE(e.ok);
  // An empty body with status 200 is a success without JSON, so callers must test the optional
  // before they read it.
  EXPECT_FALSE(e.response.json.has_value());

  HttpRequest text = get("/text");
  // No JSON is parsed in this mode. text() then has to decode the GBK bytes by the charset in the
  // reply's content type.
  text.jsonMode = JsonMode::None;
  const Outcome t = run(client, text);
  ASSERT_TRUE(t.ok);
  EXPECT_EQ(t.response.text(), QStringLiteral("中文"));
}

TEST_F(HttpClientTest, TransportFailuresCarryPlatformCodes) {
  // A port nobody listens on: bind one, note it, close it.
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  const quint16 deadPort = probe.serverPort();
  // The port was free a moment ago and now has no listener, so the connection is refused at once
  // and need not run into a timeout.
  probe.close();
  HttpRequest refused;
  refused.baseUrl = QStringLiteral("http://127.0.0.1:%1").arg(deadPort);
  refused.path = "/x";
  const Outcome o = run(client, refused);
  ASSERT_FALSE(o.ok);
  EXPECT_EQ(o.error->code, kNetErrorCannotConnect);

  const Outcome cut = run(client, get("/cut"));
  ASSERT_FALSE(cut.ok);
  EXPECT_EQ(cut.error->code, kNetErrorConnectionLost);

  HttpRequest timeout = get("/stall");
  // The handler would wait for the gate, which stays shut here, so the 200 ms limit is what ends
  // the request.
  timeout.timeoutMs = 200;
  const Outcome t = run(client, timeout);
  ASSERT_FALSE(t.ok);
  EXPECT_EQ(t.error->code, kNetErrorTimedOut);
}

TEST_F(HttpClientTest, CancelFailsWithMinus999AndClearedCallbacksStaySilent) {
  Outcome outcome;
  auto op = client.start(get("/stall"), nullptr, [&](const HttpOperation&, const NetError& e) {
    outcome.done = true;
    outcome.error = e;
  });
  // Waits until the server holds the request, so the cancel hits one that is under way and not one
  // still waiting to be sent.
  ASSERT_TRUE(spinUntil([&] { return stalled.load() == 1; }));
  EXPECT_TRUE(op->isRunning());
  op->cancel();
  // Checked without spinning the event loop: the failure callback runs inside cancel(), before it
  // returns. Callers must be ready for that re-entry.
  ASSERT_TRUE(outcome.done);
  EXPECT_TRUE(outcome.error->isCancelled());
  EXPECT_FALSE(op->isRunning());

  bool called = false;
  auto silent = client.start(get("/stall"), [&](auto&, auto&) { called = true; }, [&](auto&, auto&) { called = true; });
  silent->clearCompletionBlock();
  // The first /stall request counted 1 and this one makes it 2, so the gate opens when the second
  // request has arrived.
  ASSERT_TRUE(spinUntil([&] { return stalled.load() == 2; }));
  server.release();
  // With its callbacks cleared the operation cannot report, so its own state is polled. It runs to
  // a normal end; clearing is not cancelling.
  ASSERT_TRUE(spinUntil([&] { return silent->isFinished(); }));
  EXPECT_FALSE(called);
  EXPECT_FALSE(silent->error().has_value());
}

TEST_F(HttpClientTest, ConcurrencyLimitQueuesAndCancelByMethodAndPath) {
  HttpClient limited(2);
  int failures = 0;
  std::vector<std::shared_ptr<HttpOperation>> ops;
  // None of these can finish while the gate is shut. Two fill the limit, and the third waits in
  // the queue with the /echo request behind it.
  for (int i = 0; i < 3; ++i) ops.push_back(limited.start(get("/stall"), nullptr, [&](auto&, auto&) { ++failures; }));
  auto other = limited.start(get("/echo"), nullptr, nullptr);
  EXPECT_EQ(limited.runningCount(), 2);
  EXPECT_EQ(limited.operationCount(), 4);
  // Reaches both the two running operations and the queued one, while /echo has another path and
  // stays. The count of 3 is read right after, so the failures are reported inside the call.
  limited.cancelAllHTTPOperationsWithMethod(HttpMethod::Get, "/stall");
  EXPECT_EQ(failures, 3);
  // Must finish while the gate is still shut, which proves that the cancelled operations gave
  // their places back.
  ASSERT_TRUE(spinUntil([&] { return other->isFinished(); }));
  EXPECT_FALSE(other->error().has_value());
  server.release();
}

TEST_F(HttpClientTest, RedirectsAreFollowedAndHeadHasNoBody) {
  const Outcome r = run(client, get("/redirect"));
  ASSERT_TRUE(r.ok);
  // The response carries the address that finally answered, not the one that was asked for.
  EXPECT_EQ(r.response.url.path(), "/echo");

  HttpRequest head = get("/echo");
  // httplib answers HEAD through the GET route and sends the headers without the body. The client
  // must take the empty body as a success although it expects JSON by default.
  head.method = HttpMethod::Head;
  const Outcome h = run(client, head);
  ASSERT_TRUE(h.ok);
  EXPECT_TRUE(h.response.body.isEmpty());
}

TEST_F(HttpClientTest, CookiesAreKeptUnlessRefusedAndAMemoryWarningDropsThem) {
  HttpClient::shared();  // the shared client watches for memory warnings
  // The cookies are kept for the whole process and not per client, so those left by earlier
  // requests have to go before the count of 1 below means anything.
  HttpTransport::deleteAllCookies();
  ASSERT_TRUE(run(client, get("/login")).ok);
  EXPECT_EQ(HttpTransport::cookieCount(), 1);
  ASSERT_TRUE(run(client, get("/whoami")).ok);
  EXPECT_EQ(lastCookie, "sid=abc");

  HttpRequest without = get("/whoami");
  // Applies to this one request. The jar keeps its cookie, which the memory warning below then
  // removes.
  without.useCookies = false;
  ASSERT_TRUE(run(client, without).ok);
  EXPECT_TRUE(lastCookie.isEmpty());

  Application::shared().memoryWarning();
  EXPECT_EQ(HttpTransport::cookieCount(), 0);
  ASSERT_TRUE(run(client, get("/whoami")).ok);
  EXPECT_TRUE(lastCookie.isEmpty());
}

TEST_F(HttpClientTest, SendSyncRunsOnASerialQueueAndIsRefusedOnMain) {
  SerialQueue queue("sync");
  // syncValue holds the test's thread until the work on the queue is done, so the reply has to
  // arrive without any help from the main event loop.
  const SyncResult result = queue.syncValue([&] { return HttpClient::sendSync(get("/encoded?coding=gzip")); });
  ASSERT_TRUE(result.ok());
  EXPECT_EQ(result.response.json->toObject().value("n").toInt(), 3);

  const SyncResult onMain = HttpClient::sendSync(get("/echo"));
  EXPECT_FALSE(onMain.ok());
  // Refusing the call on the main thread also counts as one misuse. The total of 1 shows that the
  // call on the queue above added none.
  EXPECT_EQ(misuseCount(), 1);
}

}  // namespace
