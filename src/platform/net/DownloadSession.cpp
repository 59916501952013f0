/*
 * Downloads URLs one at a time, in the order their resumes reach the queue, and streams the
 * decoded bodies to a delegate. resume() and cancel() only change the task's state and post the
 * work to the session's serial queue, where the network manager lives and the delegate is called.
 * There a task goes from the waiting list to the current slot, through head, body and finish, and
 * ends in completeTask(), which starts the next one. The list of tasks not yet completed is also
 * read from other threads and is guarded by a mutex.
 */
#include "platform/net/DownloadSession.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>
#include <mutex>

#include "platform/foundation/SerialQueue.h"
#include "platform/net/HttpTransport.h"
#include "platform/net/Inflate.h"
#include "platform/net/QtReplyErrors.h"
#include "platform/net/UrlInterceptor.h"

namespace zq {

namespace {
// The most read from a reply at a time: a body that piled up in the network layer while the
// delegate was busy is handed on in pieces of this size, not held whole in one more copy.
constexpr qint64 kMaxReadBytes = 256 * 1024;
}  // namespace

void DownloadTask::resume() {
  // Only a suspended task can be started, so a second resume() does nothing.
  if (!m_session || m_state.load() != State::Suspended) return;
  DownloadSession* session = m_session;
  // The lookup turns the raw pointer into a shared one, which keeps the task alive until the
  // queued work has run. A completed task is no longer listed and yields null.
  const auto self = session->lookup(this);
  if (!self) return;
  self->m_state = State::Running;
  session->m_queue->async([session, self] { session->enqueue(self); });
}

void DownloadTask::cancel() {
  if (!m_session) return;
  const State s = m_state.load();
  if (s == State::Completed || s == State::Canceling) return;
  DownloadSession* session = m_session;
  const auto self = session->lookup(this);
  if (!self) return;
  // Set at once, so that a task still waiting is passed over by startNext() even before its queued
  // cancel runs.
  m_state = State::Canceling;
  session->m_queue->async([session, self] { session->cancelTask(self); });
}

DownloadSession::DownloadSession(DownloadSessionDelegate* delegate, const QString& name)
    : m_delegate(delegate), m_queue(std::make_unique<SerialQueue>(name)) {
  // The manager belongs to the thread that creates it, so it is created, used and deleted on the
  // queue.
  m_queue->sync([this] { m_manager = new QNetworkAccessManager; });
}

DownloadSession::~DownloadSession() {
  // The cancels are queued ahead of the deletion below, so they still find the manager.
  invalidateAndCancel();
  m_queue->sync([this] {
    delete m_manager;
    m_manager = nullptr;
  });
}

SerialQueue& DownloadSession::delegateQueue() { return *m_queue; }

namespace {
std::mutex g_tasksMutex;
}

std::shared_ptr<DownloadTask> DownloadSession::lookup(DownloadTask* task) const {
  std::lock_guard lock(g_tasksMutex);
  for (const auto& t : m_all) {
    if (t.get() == task) return t;
  }
  return nullptr;
}

// Nothing is sent until resume(). The session keeps the task in its list until completion, so the
// caller need not hold on to it.
std::shared_ptr<DownloadTask> DownloadSession::dataTask(const QUrl& url, const HeaderList& headers,
                                                        const QString& description) {
  auto task = std::make_shared<DownloadTask>();
  task->m_session = this;
  task->m_id = m_nextId++;
  task->m_description = description;
  task->m_url = url;
  task->m_headers = headers;
  std::lock_guard lock(g_tasksMutex);
  m_all.push_back(task);
  return task;
}

void DownloadSession::enqueue(const std::shared_ptr<DownloadTask>& task) {
  // A cancel() that came between resume() and this step has already changed the state; its own
  // queued work completes the task.
  if (task->m_state != DownloadTask::State::Running) return;
  m_waiting.push_back(task);
  startNext();
}

void DownloadSession::startNext() {
  // Tasks cancelled while waiting are completed by their queued cancel.
  while (!m_waiting.empty() && m_waiting.front()->m_state != DownloadTask::State::Running) m_waiting.pop_front();
  // One transfer runs at a time; completeTask() frees the slot and calls this again.
  if (m_current || m_waiting.empty()) return;
  auto task = m_waiting.front();
  m_waiting.pop_front();
  m_current = task;
  WireRequest wire;
  wire.url = task->m_url;
  wire.headers = task->m_headers;
  wire.ignoreCache = true;
  // Interceptors run when the transfer starts, not when the task is created, and may change the
  // URL, headers, method or body.
  wire = UrlInterceptors::rewrite(wire);
  QNetworkRequest request(wire.url);
  for (const auto& h : wire.headers) request.setRawHeader(h.first, h.second);
  // Setting this header by hand turns off Qt's own decompression, so the reply delivers the raw
  // bytes that the inflater and the length check need.
  if (wire.header("Accept-Encoding").isEmpty()) request.setRawHeader("Accept-Encoding", "gzip, deflate");
  request.setTransferTimeout(60000);
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply* reply = wire.method == "GET" ? m_manager->get(request)
                                              : m_manager->sendCustomRequest(request, wire.method, wire.body);
  task->m_reply = reply;
  // The reply is the context object, so the connections end with it; until then their captures
  // keep the task alive.
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this, task] { onHead(task); });
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [this, task] { onReadyRead(task); });
  QObject::connect(reply, &QNetworkReply::finished, reply, [this, task] { onFinished(task); });
}

void DownloadSession::onHead(const std::shared_ptr<DownloadTask>& task) {
  QNetworkReply* reply = task->m_reply;
  // A status of 0 means that no head has been reported yet, which keeps didReceiveResponse to one
  // call per task although the signal can repeat.
  if (!reply || task->m_status != 0) return;
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!status.isValid()) return;
  // Redirect heads are followed, not reported.
  if (status.toInt() >= 300 && status.toInt() < 400 &&
      reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid()) {
    return;
  }
  // After a 302 with a target the status is still 0, so the 200 that follows is the head the
  // delegate sees.
  task->m_status = status.toInt();
  task->m_responseHeaders.clear();
  for (const auto& pair : reply->rawHeaderPairs()) task->m_responseHeaders.append(pair);
  bool ok = false;
  const qint64 length = reply->rawHeader("Content-Length").toLongLong(&ok);
  // An unknown length is -1, which switches off the check for a short body in onFinished().
  task->m_expectedLength = ok ? length : -1;
  const ContentCoding coding = contentCodingFromHeader(reply->rawHeader("Content-Encoding"));
  task->m_inflater = std::make_unique<StreamInflater>(coding);
  if (coding == ContentCoding::Unsupported) {
    // The reason is stored before abort(), which can lead to onFinished() before it returns.
    task->m_streamError = NetError{NetError::Kind::Decoding, kNetErrorCannotDecodeContent,
                                   QStringLiteral("unsupported content encoding")};
    reply->abort();
    return;
  }
  // The delegate may refuse the body by returning false; the task then completes with the
  // cancelled error.
  if (!m_delegate->didReceiveResponse(*task, task->m_status, task->m_responseHeaders)) {
    task->m_denied = true;
    reply->abort();
  }
}

void DownloadSession::onReadyRead(const std::shared_ptr<DownloadTask>& task) {
  QNetworkReply* reply = task->m_reply;
  if (!reply) return;
  if (task->m_status == 0) onHead(task);
  // onHead() may just have aborted the reply and completed the task, which also frees the
  // inflater, so the flags must be looked at before any reading.
  if (task->m_denied || task->m_cancelRequested || task->m_streamError || task->m_status == 0) return;
  while (reply->bytesAvailable() > 0) {
    const QByteArray raw = reply->read(std::min(reply->bytesAvailable(), kMaxReadBytes));
    if (raw.isEmpty()) break;
    // Raw bytes are counted apart from decoded ones because Content-Length describes the body as
    // sent: 1000 gzip bytes may decode to 4000.
    task->m_rawReceived += raw.size();
    QByteArray chunk;
    if (!task->m_inflater->feed(raw, &chunk)) {
      task->m_streamError = NetError{NetError::Kind::Decoding, kNetErrorCannotDecodeContent,
                                     QStringLiteral("corrupt compressed body")};
      reply->abort();
      return;
    }
    // The inflater can take in bytes without yielding output yet; the delegate is not called with
    // empty data.
    if (chunk.isEmpty()) continue;
    task->m_received += chunk.size();
    m_delegate->didReceiveData(*task, chunk);
    if (task->m_cancelRequested) return;
  }
}

void DownloadSession::onFinished(const std::shared_ptr<DownloadTask>& task) {
  QNetworkReply* reply = task->m_reply;
  if (!reply) return;
  // Takes up body bytes, or even the head, that were not handled before the finish.
  if (!task->m_denied && !task->m_cancelRequested && !task->m_streamError) onReadyRead(task);
  std::optional<NetError> error;
  const auto code = reply->error();
  // Stored stream errors come first: the abort that follows them leaves a cancellation in the
  // reply, which would hide the cause.
  if (task->m_streamError) {
    error = task->m_streamError;
  } else if (task->m_denied || task->m_cancelRequested) {
    error = NetError::transport(kNetErrorCancelled, QStringLiteral("cancelled"));
  } else if (code != QNetworkReply::NoError && !(task->m_status != 0 && detail::isHttpStatusError(code))) {
    // Not reached for an HTTP status such as 404 once its head is known: the delegate has been
    // given that status, and the task can complete without an error.
    error = detail::mapReplyError(code, false, reply->errorString());
  } else if (task->m_expectedLength >= 0 && task->m_rawReceived < task->m_expectedLength) {
    // Qt can take a connection closed mid-body for the end of the reply: a short body
    // is a lost connection, never a finished download.
    error = NetError::transport(kNetErrorConnectionLost, QStringLiteral("connection closed before the end of the body"));
  }
  // Cleared before completion, so that late signals from this reply return early. deleteLater() is
  // needed because the reply may still be emitting the signal that led here.
  task->m_reply = nullptr;
  reply->deleteLater();
  completeTask(task, error);
}

void DownloadSession::completeTask(const std::shared_ptr<DownloadTask>& task, const std::optional<NetError>& error) {
  // Finish and cancel can both arrive for one task; the first wins, so didComplete is called once.
  if (task->m_state == DownloadTask::State::Completed) return;
  task->m_state = DownloadTask::State::Completed;
  task->m_inflater.reset();
  if (m_current == task) m_current.reset();
  {
    std::lock_guard lock(g_tasksMutex);
    m_all.erase(std::remove(m_all.begin(), m_all.end(), task), m_all.end());
  }
  // The slot is already free and the task unlisted here, but the next transfer starts only after
  // the delegate returns.
  m_delegate->didComplete(*task, error);
  startNext();
}

void DownloadSession::cancelTask(const std::shared_ptr<DownloadTask>& task) {
  if (task->m_state == DownloadTask::State::Completed) return;
  task->m_cancelRequested = true;
  if (task->m_reply) {
    task->m_reply->abort();  // finished follows, with -999
    return;
  }
  // A task without a reply has no finished signal to wait for, so it is completed here, even if it
  // was never resumed.
  m_waiting.erase(std::remove(m_waiting.begin(), m_waiting.end(), task), m_waiting.end());
  completeTask(task, NetError::transport(kNetErrorCancelled, QStringLiteral("cancelled")));
}

void DownloadSession::invalidateAndCancel() {
  std::vector<std::shared_ptr<DownloadTask>> all;
  {
    std::lock_guard lock(g_tasksMutex);
    // A copy is taken because completeTask() locks the same mutex and removes tasks from the list
    // while the cancels run.
    all = m_all;
  }
  for (const auto& t : all) {
    t->m_state = DownloadTask::State::Canceling;
    m_queue->async([this, t] { cancelTask(t); });
  }
  m_queue->waitIdle();
}

}  // namespace zq
