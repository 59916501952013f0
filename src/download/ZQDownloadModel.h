#pragma once
// One transfer job: the source address, the target file, the key it is known by (the
// download record's task id), its state and progress, and the reply's status. The engine
// (ZQDownloadTask) fills the byte counts on its transfer thread; the queue reads them on
// the main thread, so they are atomics.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>

namespace zq {

class DownloadTask;
class ZQDownloadItem;

// Writes a job's bytes into its file. Every write is checked: a short or failed write
// (a full disk) fails the job. Tests install their own through ZQDownloadTask.
class ZQDownloadFileWriter {
 public:
  virtual ~ZQDownloadFileWriter() = default;
  // Opens `path` for appending; with `truncate`, empties it first. Creates the file.
  virtual bool open(const QString& path, bool truncate) = 0;
  // True only when all of `data` was written.
  virtual bool write(const QByteArray& data) = 0;
  virtual bool close() = 0;
};

class ZQDownloadModel {
 public:
  // Job states as the delegate receives them.
  enum State : qint64 { Waiting = 1, Running = 2, Suspended = 3, Finished = 4, Failed = 5 };

  ZQDownloadModel(const QString& downloadUrl, const QString& savePath);
  static std::shared_ptr<ZQDownloadModel> initWithString(const QString& downloadUrl, const QString& savePath) {
    return std::make_shared<ZQDownloadModel>(downloadUrl, savePath);
  }

  const QString& downloadUrl() const { return m_downloadUrl; }
  const QString& savePath() const { return m_savePath; }
  QString taskId() const;
  void setTaskId(const QString& taskId);

  qint64 state() const { return m_state.load(); }
  void setState(qint64 state) { m_state = state; }
  bool isExecuting() const { return m_state.load() == Running; }
  double progress() const { return m_progress.load(); }
  // The reply's HTTP status; 0 until a reply head arrived (or after a transport failure
  // before one).
  int statusCode() const { return m_statusCode.load(); }
  qint64 expectedContentLength() const { return m_expectedContentLength.load(); }
  qint64 totalBytesRead() const { return m_totalBytesRead.load(); }
  // The length of the whole file as the reply announced it: the total of its Content-Range
  // (also the "*/N" of a 416), else a 200's Content-Length; -1 when the reply said nothing.
  qint64 completeLength() const { return m_completeLength.load(); }
  // True when the job failed because its file could not be written (not the network's
  // fault, so no other host is tried).
  bool writeFailed() const { return m_writeFailed.load(); }

  // A record made from the task id, with this job's address, progress and state.
  std::shared_ptr<ZQDownloadItem> convertToDownloadItem() const;

 private:
  friend class ZQDownloadTask;

  const QString m_downloadUrl;
  const QString m_savePath;
  mutable std::mutex m_taskIdMutex;  // the task id alone: readers never wait for a write
  QString m_taskId;
  mutable std::mutex m_mutex;  // guards the task, the writer and the flags below
  std::shared_ptr<DownloadTask> m_task;
  // The worker writes through its own reference with the lock released, so a pause or a
  // delete on the main thread never waits for the disk. Only the worker opens, writes and
  // closes it; others just drop the model's reference (the last holder's destructor closes).
  std::shared_ptr<ZQDownloadFileWriter> m_writer;
  bool m_writeBody = false;  // the reply's body belongs in the file
  // Deleted: nothing more is written or reported. Read without the lock on the main thread,
  // so reports never wait for a write in progress.
  std::atomic<bool> m_deleted{false};
  // Paused: bytes still queued behind the cancel are not written, and the job ends paused
  // even when its reply completed before the cancel was handled.
  std::atomic<bool> m_suspending{false};
  std::atomic<qint64> m_state{Waiting};
  std::atomic<double> m_progress{0};
  std::atomic<int> m_statusCode{0};
  std::atomic<qint64> m_expectedContentLength{0};
  std::atomic<qint64> m_totalBytesRead{0};
  std::atomic<qint64> m_announcedLength{-1};
  std::atomic<qint64> m_completeLength{-1};
  std::atomic<bool> m_writeFailed{false};
  std::atomic<bool> m_badReply{false};  // a range reply that does not continue the file
  std::atomic<bool> m_progressPosted{false};
};

}  // namespace zq
