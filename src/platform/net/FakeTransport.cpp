/*
 * Answers requests from scripted replies looked up by method and path, and records each request.
 * start() picks the reply under the lock but delivers it later through finish(), which takes the
 * completion out of the running map, so whichever of the reply and cancel() comes first is the one
 * that runs it. One mutex guards the scripts, the record and the running map.
 */
#include "platform/net/FakeTransport.h"

#include <QTimer>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"

namespace zq {

static QString keyOf(const QByteArray& method, const QString& path) {
  return QString::fromLatin1(method) + ' ' + path;
}

void FakeTransport::setReply(const QByteArray& method, const QString& path, Reply reply) {
  std::lock_guard lock(m_mutex);
  m_standing[keyOf(method, path)] = std::move(reply);
}

void FakeTransport::queueReply(const QByteArray& method, const QString& path, Reply reply) {
  std::lock_guard lock(m_mutex);
  m_queued[keyOf(method, path)].append(std::move(reply));
}

QList<WireRequest> FakeTransport::requests() const {
  std::lock_guard lock(m_mutex);
  return m_requests;
}

int FakeTransport::requestCount() const {
  std::lock_guard lock(m_mutex);
  return int(m_requests.size());
}

void FakeTransport::clearRecord() {
  std::lock_guard lock(m_mutex);
  m_requests.clear();
}

int FakeTransport::runningCount() const {
  std::lock_guard lock(m_mutex);
  return int(m_running.size());
}

FakeTransport::Reply FakeTransport::replyFor(const WireRequest& request) {
  // Host and query are not part of the key: "/list?page=1" and "/list?page=2" both use the script
  // for "/list".
  const QString key = keyOf(request.method, request.url.path());
  auto queued = m_queued.find(key);
  // Called with m_mutex held. With one 500 queued ahead of a standing 200, the first request gets
  // 500 and later ones 200.
  if (queued != m_queued.end() && !queued->isEmpty()) return queued->takeFirst();
  const auto standing = m_standing.constFind(key);
  if (standing != m_standing.cend()) return *standing;
  Reply notFound;
  notFound.status = 404;
  return notFound;
}

quint64 FakeTransport::start(const WireRequest& request, Completion completion) {
  Reply reply;
  quint64 id;
  {
    std::lock_guard lock(m_mutex);
    m_requests.append(request);
    reply = replyFor(request);
    id = m_nextId++;
    m_running[id] = std::move(completion);
  }
  // The completion stays in m_running, so runningCount() includes this request until it is
  // cancelled.
  if (reply.neverAnswers) return id;
  WireReply out;
  out.url = request.url;
  if (reply.transportError) {
    out.error = NetError::transport(*reply.transportError, QStringLiteral("scripted failure"));
  } else {
    out.status = reply.status;
    out.headers = reply.headers;
    out.body = reply.body;
  }
  // Off the main thread a delay is not applied; the reply comes on the next turn.
  if (reply.delayMs > 0 && isMainThread()) {
    Clock::current()->schedule(reply.delayMs, [this, id, out] { finish(id, out); });
  } else {
    // The calling thread's next turn: replies never arrive inside start().
    QTimer::singleShot(0, [this, id, out] { finish(id, out); });
  }
  return id;
}

void FakeTransport::finish(quint64 id, WireReply reply) {
  Completion completion;
  {
    std::lock_guard lock(m_mutex);
    const auto it = m_running.find(id);
    if (it == m_running.end()) return;
    completion = std::move(it->second);
    m_running.erase(it);
  }
  // Run with the lock released, because a completion may call start() or cancel(), which lock the
  // same mutex.
  completion(std::move(reply));
}

void FakeTransport::cancel(quint64 id) {
  WireReply reply;
  reply.error = NetError::transport(kNetErrorCancelled, QStringLiteral("cancelled"));
  finish(id, std::move(reply));
}

}  // namespace zq
