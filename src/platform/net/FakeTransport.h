#pragma once
// An in-process transport for unit tests: maps method and path to a scripted reply or a
// transport error, and records every request it was given.
#include <QMap>
#include <QString>
#include <mutex>
#include <optional>

#include "platform/net/HttpTransport.h"

namespace zq {

class FakeTransport final : public HttpTransport {
 public:
  struct Reply {
    int status = 200;
    HeaderList headers;
    QByteArray body;
    std::optional<int> transportError;  // e.g. kNetErrorTimedOut
    qint64 delayMs = 0;                 // on the process clock (main thread)
    bool neverAnswers = false;

    static Reply with(int status, QByteArray body = {}) {
      Reply r;
      r.status = status;
      r.body = std::move(body);
      return r;
    }
    static Reply failing(int transportError) {
      Reply r;
      r.transportError = transportError;
      return r;
    }
    Reply& after(qint64 ms) { delayMs = ms; return *this; }
    Reply& silent() { neverAnswers = true; return *this; }
  };

  // Scripts the reply for `method` and URL path; it stays until replaced.
  void setReply(const QByteArray& method, const QString& path, Reply reply);
  // A reply used once, ahead of the standing one.
  void queueReply(const QByteArray& method, const QString& path, Reply reply);
  // Unscripted requests get 404 with an empty body.

  QList<WireRequest> requests() const;
  int requestCount() const;
  void clearRecord();
  int runningCount() const;

  quint64 start(const WireRequest& request, Completion completion) override;
  void cancel(quint64 id) override;

 private:
  Reply replyFor(const WireRequest& request);
  void finish(quint64 id, WireReply reply);

  mutable std::mutex m_mutex;
  QMap<QString, Reply> m_standing;
  QMap<QString, QList<Reply>> m_queued;
  QList<WireRequest> m_requests;
  std::map<quint64, Completion> m_running;
  quint64 m_nextId = 1;
};

}  // namespace zq
