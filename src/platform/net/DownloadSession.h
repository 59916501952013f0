#pragma once
// Streamed downloads with resume. One session owns a serial delegate queue; its network
// manager lives on that queue's thread, and every delegate call runs there in order:
// the reply head (allow or deny), the data chunks, then the completion. Chunks are
// handed on as they arrive, never collected, and read at most 256 KiB at a time (a
// compressed body's piece is handed on as it inflates). One transfer runs at a time.
#include <QString>
#include <QUrl>
#include <atomic>
#include <deque>
#include <memory>
#include <optional>

#include "platform/net/HttpRequest.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace zq {

class SerialQueue;
class StreamInflater;
class DownloadSession;

class DownloadTask {
 public:
  enum class State { Running, Suspended, Canceling, Completed };

  quint64 taskIdentifier() const { return m_id; }
  // The app's own tag (its task id).
  QString taskDescription() const { return m_description; }
  State state() const { return m_state.load(); }
  const QUrl& url() const { return m_url; }
  // The reply head; valid from the head callback on.
  int statusCode() const { return m_status; }
  const HeaderList& responseHeaders() const { return m_responseHeaders; }
  // "Content-Length" as the head announced it, or -1.
  qint64 expectedContentLength() const { return m_expectedLength; }
  qint64 bytesReceived() const { return m_received; }

  // Starts a suspended task (it waits while another transfer runs). Any thread.
  void resume();
  // Ends the task with -999; what was delivered stays delivered. Any thread.
  void cancel();

 private:
  friend class DownloadSession;
  DownloadSession* m_session = nullptr;
  quint64 m_id = 0;
  QString m_description;
  QUrl m_url;
  HeaderList m_headers;
  std::atomic<State> m_state{State::Suspended};
  int m_status = 0;
  HeaderList m_responseHeaders;
  qint64 m_expectedLength = -1;
  qint64 m_received = 0;
  qint64 m_rawReceived = 0;  // as transferred (before inflation)
  QNetworkReply* m_reply = nullptr;
  std::unique_ptr<StreamInflater> m_inflater;
  bool m_cancelRequested = false;
  bool m_denied = false;
  std::optional<NetError> m_streamError;
};

class DownloadSessionDelegate {
 public:
  virtual ~DownloadSessionDelegate() = default;
  // The head of the reply; false cancels the task (it completes with -999).
  virtual bool didReceiveResponse(DownloadTask& task, int status, const HeaderList& headers) = 0;
  virtual void didReceiveData(DownloadTask& task, const QByteArray& chunk) = 0;
  // No error for every reply that arrived whole, whatever its status: the body of a 404
  // came as data. An error for a cancel (-999) or a transport failure.
  virtual void didComplete(DownloadTask& task, const std::optional<NetError>& error) = 0;
};

class DownloadSession {
 public:
  // The delegate must outlive the session.
  DownloadSession(DownloadSessionDelegate* delegate, const QString& name = QStringLiteral("download"));
  ~DownloadSession();
  DownloadSession(const DownloadSession&) = delete;
  DownloadSession& operator=(const DownloadSession&) = delete;

  // A suspended GET of `url` that ignores the cache, with a 60-s inactivity timeout and
  // `headers` (e.g. "Range: bytes=N-").
  std::shared_ptr<DownloadTask> dataTask(const QUrl& url, const HeaderList& headers, const QString& description);
  SerialQueue& delegateQueue();
  // Cancels every task and waits until their completions have run.
  void invalidateAndCancel();

 private:
  friend class DownloadTask;
  void enqueue(const std::shared_ptr<DownloadTask>& task);  // on the queue
  void startNext();                                         // on the queue
  void cancelTask(const std::shared_ptr<DownloadTask>& task);  // on the queue
  void onHead(const std::shared_ptr<DownloadTask>& task);
  void onReadyRead(const std::shared_ptr<DownloadTask>& task);
  void onFinished(const std::shared_ptr<DownloadTask>& task);
  void completeTask(const std::shared_ptr<DownloadTask>& task, const std::optional<NetError>& error);
  std::shared_ptr<DownloadTask> lookup(DownloadTask* task) const;

  DownloadSessionDelegate* m_delegate;
  std::unique_ptr<SerialQueue> m_queue;
  QNetworkAccessManager* m_manager = nullptr;  // on the queue's thread
  std::deque<std::shared_ptr<DownloadTask>> m_waiting;
  std::shared_ptr<DownloadTask> m_current;
  std::vector<std::shared_ptr<DownloadTask>> m_all;  // until completed
  std::atomic<quint64> m_nextId{1};
};

}  // namespace zq
