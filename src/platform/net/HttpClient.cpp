/*
 * Queues requests, runs a limited number at once on the current transport and turns wire replies
 * into success or failure callbacks. start() and upload() settle the body first; enqueue(), pump()
 * and launch() then carry the operation to the transport. A reply, a build error and a cancel all
 * end in complete(), which settles the operation once, frees its slot and pumps again. The lists
 * and states have no lock, so a client and its operations belong on one thread. sendSync() shares
 * the preparing and judging steps but bypasses the queue.
 */
#include "platform/net/HttpClient.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "platform/foundation/Application.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/HttpTransport.h"
#include "platform/net/Inflate.h"
#include "platform/net/Multipart.h"
#include "platform/net/UrlInterceptor.h"

namespace zq {
namespace {

struct Prepared {
  WireRequest wire;
  std::optional<NetError> error;
};

// Runs at launch, not when the operation is created, so a request that had to wait is rewritten by
// the interceptors in force when its turn comes.
Prepared prepare(const HttpRequest& request, const QByteArray& body, const QByteArray& bodyType) {
  Prepared out;
  out.wire.url = request.url();
  if (!out.wire.url.isValid()) {
    out.error = NetError{NetError::Kind::RequestBuild, kNetErrorBadURL, QStringLiteral("invalid address")};
    return out;
  }
  out.wire.method = httpMethodName(request.method);
  out.wire.headers = request.headers;
  if (request.method == HttpMethod::Post) {
    out.wire.body = body;
    // A Content-Type among the caller's own headers wins, and the header is not added a second
    // time.
    if (!bodyType.isEmpty() && request.header("Content-Type").isEmpty()) {
      out.wire.headers.append({"Content-Type", bodyType});
    }
  }
  out.wire.timeoutMs = request.timeoutMs;
  out.wire.ignoreCache = request.cachePolicy == CachePolicy::ReloadIgnoringCache;
  out.wire.useCookies = request.useCookies;
  out.wire.followRedirects = request.followRedirects;
  // Last, so the interceptors see the complete request. The address was checked before this step;
  // the rewritten one is not checked again here.
  out.wire = UrlInterceptors::rewrite(out.wire);
  return out;
}

// The POST body: the raw one when given, else the form encoding of the arguments.
void prepareBody(const HttpRequest& request, QByteArray* body, QByteArray* type) {
  if (request.method != HttpMethod::Post) return;
  // A content type alone is enough to select the raw body, which lets a caller post an empty one.
  // With neither set, the arguments are form encoded.
  if (!request.body.isEmpty() || !request.contentType.isEmpty()) {
    *body = request.body;
    *type = request.contentType;
  } else {
    *body = encodeArguments(request.arguments);
    *type = "application/x-www-form-urlencoded";
  }
}

}  // namespace

void HttpOperation::cancel() {
  if (m_client && m_state != State::Finished) m_client->cancelOperation(shared_from_this());
}

void HttpOperation::clearCompletionBlock() {
  m_success = nullptr;
  m_failure = nullptr;
  m_uploadProgress = nullptr;
}

HttpClient::HttpClient(int maxConcurrent)
    : m_maxConcurrent(std::max(1, maxConcurrent)), m_alive(std::make_shared<bool>(true)) {}

// The flag drops before the transports are cancelled, because a transport may run its completion
// inside cancel(), and that completion must return without touching the client. No callback runs
// for operations still running or waiting.
HttpClient::~HttpClient() {
  *m_alive = false;
  const auto running = m_running;
  for (const auto& op : running) {
    op->clearCompletionBlock();
    if (op->m_transport) op->m_transport->cancel(op->m_transportId);
  }
}

HttpClient& HttpClient::shared() {
  // Held by a pointer that is not deleted, so no destructor runs for it at process exit.
  static HttpClient* client = [] {
    auto* c = new HttpClient(10);
    NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(kApplicationDidReceiveMemoryWarningNotification), nullptr, [](const Notification&) {
          HttpTransport::deleteAllCookies();
          HttpTransport::removeAllCachedResponses();
        });
    return c;
  }();
  return *client;
}

std::shared_ptr<HttpOperation> HttpClient::start(HttpRequest request, HttpOperation::Success success,
                                                 HttpOperation::Failure failure) {
  auto op = std::make_shared<HttpOperation>();
  op->m_client = this;
  op->m_request = std::move(request);
  op->m_success = std::move(success);
  op->m_failure = std::move(failure);
  prepareBody(op->m_request, &op->m_body, &op->m_bodyContentType);
  enqueue(op);
  return op;
}

std::shared_ptr<HttpOperation> HttpClient::upload(HttpRequest request, const MultipartForm& form,
                                                  HttpOperation::Success success, HttpOperation::Failure failure,
                                                  HttpOperation::Progress progress) {
  // Forced before anything else, since prepare() attaches a body only to a POST.
  request.method = HttpMethod::Post;
  auto op = std::make_shared<HttpOperation>();
  op->m_client = this;
  op->m_request = std::move(request);
  op->m_success = std::move(success);
  op->m_failure = std::move(failure);
  op->m_uploadProgress = std::move(progress);
  if (const auto encoded = encodeMultipart(form)) {
    op->m_body = encoded->body;
    op->m_bodyContentType = encoded->contentType;
  } else {
    // Only stored here. The operation still queues for a slot, and launch() turns the error into a
    // failure callback on a later turn.
    op->m_buildError = NetError{NetError::Kind::RequestBuild, kNetErrorUnknown,
                                QStringLiteral("request could not be built: file unreadable")};
  }
  enqueue(op);
  return op;
}

void HttpClient::enqueue(const std::shared_ptr<HttpOperation>& op) {
  m_waiting.push_back(op);
  pump();
}

// Starts waiting operations in the order they were added while slots are free. With a limit of 2
// and three operations started, the third stays in m_waiting until complete() removes one of the
// others and calls this again.
void HttpClient::pump() {
  while (int(m_running.size()) < m_maxConcurrent && !m_waiting.empty()) {
    auto op = m_waiting.front();
    m_waiting.pop_front();
    launch(op);
  }
}

void HttpClient::launch(const std::shared_ptr<HttpOperation>& op) {
  op->m_state = HttpOperation::State::Running;
  // Listed before the transport starts, so the operation counts against the limit and m_running
  // keeps it alive; the callbacks below hold only weak references.
  m_running.push_back(op);
  Prepared prepared;
  if (!op->m_buildError) prepared = prepare(op->m_request, op->m_body, op->m_bodyContentType);
  const std::optional<NetError> buildError = op->m_buildError ? op->m_buildError : prepared.error;
  if (buildError) {
    // Reported on a later turn, like every other outcome, so the caller sees its
    // operation handle before any callback.
    std::weak_ptr<HttpOperation> weak = op;
    std::weak_ptr<bool> alive = m_alive;
    QTimer::singleShot(0, [this, weak, alive, buildError] {
      auto strong = weak.lock();
      // A cancel may have settled the operation before this turn, or the client may be gone; in
      // both cases there is nothing left to report.
      if (strong && alive.lock() && *alive.lock() && strong->m_state == HttpOperation::State::Running) {
        complete(strong, buildError);
      }
    });
    return;
  }
  std::weak_ptr<HttpOperation> weak = op;
  std::weak_ptr<bool> alive = m_alive;
  if (op->m_uploadProgress) {
    prepared.wire.uploadProgress = [weak, alive](qint64 sent, qint64 total) {
      const auto a = alive.lock();
      auto strong = weak.lock();
      if (!a || !*a || !strong || strong->m_state != HttpOperation::State::Running) return;
      // Held for the call: the caller may clear the callbacks from inside it.
      const HttpOperation::Progress progress = strong->m_uploadProgress;
      if (progress) progress(sent, total);
    };
  }
  op->m_transportHold = HttpTransport::installed();
  op->m_transport = op->m_transportHold ? op->m_transportHold.get() : &HttpTransport::current();
  op->m_transportId = op->m_transport->start(prepared.wire, [this, weak, alive](WireReply reply) {
    const auto a = alive.lock();
    auto strong = weak.lock();
    if (!a || !*a || !strong || strong->m_state != HttpOperation::State::Running) return;
    std::optional<NetError> error;
    finishReply(strong->m_request, std::move(reply), &strong->m_response, &error);
    complete(strong, error);
  });
}

// Judges a reply in a fixed order: transport error, content decoding, status, then JSON. A 404
// with a JSON body gives a Status error with the JSON filled in; a 200 with malformed JSON gives a
// Decoding error; a 500 with malformed JSON is reported as status 500. On success `error` is left
// untouched, so it must come in empty.
void HttpClient::finishReply(const HttpRequest& request, WireReply reply, HttpResponse* response,
                             std::optional<NetError>* error) {
  response->status = reply.status;
  response->headers = std::move(reply.headers);
  response->url = reply.url;
  response->json.reset();
  if (reply.error) {
    response->body = std::move(reply.body);
    *error = reply.error;
    return;
  }
  const ContentCoding coding = contentCodingFromHeader(response->header("Content-Encoding"));
  // An empty body skips the decoder, so a HEAD reply that names a content coding is not judged by
  // bytes it does not have.
  if (!reply.body.isEmpty()) {
    auto inflated = inflateBody(reply.body, coding);
    if (!inflated) {
      response->body = std::move(reply.body);
      *error = NetError{NetError::Kind::Decoding, kNetErrorCannotDecodeContent,
                        QStringLiteral("cannot decode content encoding \"%1\"")
                            .arg(QString::fromLatin1(response->header("Content-Encoding")))};
      return;
    }
    response->body = std::move(*inflated);
  }
  const bool success = response->status >= 200 && response->status < 300;
  bool decoded = true;
  // A HEAD reply has no body to parse, so `decoded` stays true and the status alone decides.
  if (request.method != HttpMethod::Head && request.jsonMode != JsonMode::None) {
    decoded = decodeJsonBody(response->body, request.jsonMode, &response->json);
  }
  if (!success) {
    *error = NetError{NetError::Kind::Status, response->status,
                      QStringLiteral("HTTP status %1").arg(response->status)};
  } else if (!decoded) {
    *error = NetError{NetError::Kind::Decoding, kNetErrorCannotParseResponse, QStringLiteral("malformed JSON reply")};
  }
}

void HttpClient::complete(const std::shared_ptr<HttpOperation>& op, const std::optional<NetError>& error) {
  // Makes the outcome final: a second report, such as a cancel after the reply, stops here.
  if (op->m_state == HttpOperation::State::Finished) return;
  op->m_state = HttpOperation::State::Finished;
  op->m_error = error;
  op->m_transport = nullptr;
  op->m_transportHold.reset();
  // Both lists are updated before the callbacks run, so a callback that starts a new operation
  // finds this slot already free. A cancelled operation may still be in m_waiting, hence the
  // second erase.
  m_running.erase(std::remove(m_running.begin(), m_running.end(), op), m_running.end());
  m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), op), m_waiting.end());
  // Moved to locals so that a callback clearing the operation's blocks does not destroy the
  // function being run, and its captures are released on return.
  auto success = std::move(op->m_success);
  auto failure = std::move(op->m_failure);
  op->clearCompletionBlock();
  std::weak_ptr<bool> alive = m_alive;
  if (error) {
    if (failure) failure(*op, *error);
  } else if (success) {
    success(*op, op->m_response);
  }
  // The callback may have destroyed the client, so the flag is checked through the local weak
  // pointer before any member is used.
  if (const auto a = alive.lock(); a && *a) pump();
}

void HttpClient::cancelOperation(const std::shared_ptr<HttpOperation>& op) {
  if (op->m_state == HttpOperation::State::Finished) return;
  // A transport may run the completion inside cancel(), as FakeTransport does. That settles the
  // operation first, and the complete() call below then returns at once, so the failure callback
  // runs only once.
  if (op->m_state == HttpOperation::State::Running && op->m_transport) op->m_transport->cancel(op->m_transportId);
  // A transport that reports the cancellation later is ignored: the outcome is settled here.
  complete(op, NetError::transport(kNetErrorCancelled, QStringLiteral("cancelled")));
}

void HttpClient::cancelMatching(const std::function<bool(const HttpOperation&)>& match) {
  // Collected first, because cancelOperation() edits both lists and runs callbacks that may edit
  // them too. Waiting operations go before running ones: with a limit of 1, A running and B
  // waiting, cancelling A first would launch B just to cancel it.
  std::vector<std::shared_ptr<HttpOperation>> victims;
  for (const auto& op : m_waiting) if (match(*op)) victims.push_back(op);
  for (const auto& op : m_running) if (match(*op)) victims.push_back(op);
  for (const auto& op : victims) cancelOperation(op);
}

void HttpClient::cancelAll() {
  cancelMatching([](const HttpOperation&) { return true; });
}

void HttpClient::cancelCancellable() {
  cancelMatching([](const HttpOperation& op) { return op.request().cancellable; });
}

void HttpClient::cancelAllHTTPOperationsWithMethod(HttpMethod method, const QString& path) {
  cancelMatching([&](const HttpOperation& op) {
    // The path is compared exactly and without host or query, so "/list" matches "/list?page=2"
    // but not "/list/3".
    return op.request().method == method && op.request().url().path() == path;
  });
}

// Goes straight to the transport, so the request takes no slot of a client and cancelAll() does
// not reach it. The local event loop keeps the calling thread's events running while it waits.
SyncResult HttpClient::sendSync(const HttpRequest& request) {
  SyncResult result;
  if (isMainThread()) {
    reportMisuse("net", QStringLiteral("sendSync on the main thread"));
    result.error = NetError{NetError::Kind::RequestBuild, kNetErrorUnknown,
                            QStringLiteral("synchronous request on the main thread")};
    return result;
  }
  QByteArray body, type;
  prepareBody(request, &body, &type);
  const Prepared prepared = prepare(request, body, type);
  if (prepared.error) {
    result.error = prepared.error;
    return result;
  }
  QEventLoop loop;
  bool done = false;
  // Captures by reference, which works because this frame stays in place until the completion has
  // quit the loop.
  HttpTransport::current().start(prepared.wire, [&](WireReply reply) {
    finishReply(request, std::move(reply), &result.response, &result.error);
    done = true;
    loop.quit();
  });
  // If the completion already ran inside start(), its quit() had no running loop to stop, and
  // exec() would then wait with nothing left to end it.
  if (!done) loop.exec();
  return result;
}

}  // namespace zq
