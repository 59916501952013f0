#pragma once
// HTTP requests with decoded replies. Callbacks arrive on the thread that owns the
// client (the main thread for shared()). Success means a 2xx status and a body that
// decodes; every other outcome is a failure that still carries the status, headers and
// any JSON of the reply.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/net/HttpRequest.h"

namespace zq {

struct MultipartForm;
class HttpTransport;
struct WireReply;
class HttpClient;

class HttpOperation : public std::enable_shared_from_this<HttpOperation> {
 public:
  using Success = std::function<void(const HttpOperation&, const HttpResponse&)>;
  using Failure = std::function<void(const HttpOperation&, const NetError&)>;
  // Bytes of the body sent so far and the body's size.
  using Progress = std::function<void(qint64 sent, qint64 total)>;

  const HttpRequest& request() const { return m_request; }
  // The reply so far (status, headers, body, JSON); a failure keeps what arrived.
  const HttpResponse& response() const { return m_response; }
  const std::optional<NetError>& error() const { return m_error; }

  // Ends the operation: its failure callback runs with -999 (unless cleared).
  void cancel();
  // Drops the callbacks (progress too); the transfer runs on to its end.
  void clearCompletionBlock();
  bool isRunning() const { return m_state == State::Running; }
  bool isFinished() const { return m_state == State::Finished; }

 private:
  friend class HttpClient;
  enum class State { Waiting, Running, Finished };
  HttpClient* m_client = nullptr;
  HttpRequest m_request;
  QByteArray m_body;              // prepared body (form, raw or multipart)
  QByteArray m_bodyContentType;
  std::optional<NetError> m_buildError;
  HttpResponse m_response;
  std::optional<NetError> m_error;
  // The transport the operation runs on (kept alive when it is an installed one).
  HttpTransport* m_transport = nullptr;
  std::shared_ptr<HttpTransport> m_transportHold;
  Success m_success;
  Failure m_failure;
  Progress m_uploadProgress;
  State m_state = State::Waiting;
  quint64 m_transportId = 0;
};

struct SyncResult {
  HttpResponse response;
  std::optional<NetError> error;
  bool ok() const { return !error.has_value(); }
};

class HttpClient {
 public:
  // At most `maxConcurrent` operations run at once; the rest wait in order.
  explicit HttpClient(int maxConcurrent = 10);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The main thread's client. It empties the cookie jar and the HTTP cache on a memory warning.
  static HttpClient& shared();

  std::shared_ptr<HttpOperation> start(HttpRequest request, HttpOperation::Success success,
                                       HttpOperation::Failure failure);
  // A multipart POST of `form` to `request`'s address, with its headers and no signing.
  // An unreadable file fails on a later turn with a RequestBuild error. `progress`, when
  // given, follows the body going out, on the client's thread, before either callback.
  std::shared_ptr<HttpOperation> upload(HttpRequest request, const MultipartForm& form,
                                        HttpOperation::Success success, HttpOperation::Failure failure,
                                        HttpOperation::Progress progress = nullptr);

  void cancelAll();
  // Cancels the operations whose request is cancellable.
  void cancelCancellable();
  // Cancels the operations with `method` whose URL path equals `path`.
  void cancelAllHTTPOperationsWithMethod(HttpMethod method, const QString& path);
  int operationCount() const { return int(m_running.size() + m_waiting.size()); }
  int runningCount() const { return int(m_running.size()); }

  // Runs `request` and waits for it. Serial-queue threads only: on the main thread it is
  // a misuse and fails at once.
  static SyncResult sendSync(const HttpRequest& request);

  // The reply as the app sees it: inflated, decoded, judged.
  static void finishReply(const HttpRequest& request, WireReply reply, HttpResponse* response,
                          std::optional<NetError>* error);

 private:
  friend class HttpOperation;
  void enqueue(const std::shared_ptr<HttpOperation>& op);
  void pump();
  void launch(const std::shared_ptr<HttpOperation>& op);
  void complete(const std::shared_ptr<HttpOperation>& op, const std::optional<NetError>& error);
  void cancelOperation(const std::shared_ptr<HttpOperation>& op);
  void cancelMatching(const std::function<bool(const HttpOperation&)>& match);

  int m_maxConcurrent;
  std::vector<std::shared_ptr<HttpOperation>> m_running;
  std::deque<std::shared_ptr<HttpOperation>> m_waiting;
  std::shared_ptr<bool> m_alive;
};

}  // namespace zq
