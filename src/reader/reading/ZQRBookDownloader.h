#pragma once
// Whole-book downloads of the reader: a task fetches the book's catalogue, asks which
// chapters the user may download (source paths of the download operation), tells the shelf
// how many there are, and fetches, decrypts and stores each chapter not stored yet, a
// ReadBookDownload row after each text file. The downloader runs one task at a time on its
// own serial queue; a paused task leaves the queue.
//
// A task keeps status 1 (waiting) while it runs and never sets 2; 3 is paused, 4 finished.
// Its status and progress change on the downloader's thread. A failure reaches the
// delegate on the main thread 0.5 s later (on the foundation clock), unless the task was
// paused by a network change.
#include <QList>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/foundation/Observable.h"
#include "reader/framework/base/ZQRError.h"

namespace zq {

class SerialQueue;
class ZQRBookDownloadTask;

class ZQRBookDownloadTaskDelegate {
 public:
  virtual ~ZQRBookDownloadTaskDelegate() = default;
  virtual void zqrBookDownloadTask(ZQRBookDownloadTask& task, const ZQRError& error) {
    Q_UNUSED(task);
    Q_UNUSED(error);
  }
};

class ZQRBookDownloadTask : public std::enable_shared_from_this<ZQRBookDownloadTask> {
 public:
  static constexpr qint64 kWaiting = 1;
  static constexpr qint64 kPaused = 3;
  static constexpr qint64 kFinished = 4;
  static constexpr qint64 kPausedByUser = 1;
  static constexpr qint64 kPausedByNetwork = 2;

  explicit ZQRBookDownloadTask(qint64 bookId) : m_bookId(bookId) {}
  static std::shared_ptr<ZQRBookDownloadTask> initWithBookId(qint64 bookId) {
    return std::make_shared<ZQRBookDownloadTask>(bookId);
  }

  qint64 bookId() const { return m_bookId; }
  Observable<qint64>& downloadStatus() { return m_status; }
  Observable<double>& downloadProgress() { return m_progress; }
  qint64 status() const { return m_statusValue.load(); }
  double progress() const { return m_progressValue.load(); }
  qint64 pauseReason() const { return m_pauseReason.load(); }

  void pauseDownloadByReason(qint64 reason);
  // Held weakly: the owner keeps it alive.
  void setDelegate(std::weak_ptr<ZQRBookDownloadTaskDelegate> delegate) { m_delegate = std::move(delegate); }

  // Runs the download on the calling (downloader) thread.
  void run();

  // The shelf's count of the chapters the user may download (registered by the shelf).
  static void setDownloadableCountSink(std::function<void(qint64 bookId, qint64 count)> sink);

 private:
  void setStatus(qint64 status);
  void setProgress(double progress);
  void fail(const ZQRError& error);

  qint64 m_bookId;
  Observable<qint64> m_status{kWaiting};
  Observable<double> m_progress{0.0};
  std::atomic<qint64> m_statusValue{kWaiting};
  std::atomic<double> m_progressValue{0.0};
  std::atomic<qint64> m_pauseReason{0};
  std::weak_ptr<ZQRBookDownloadTaskDelegate> m_delegate;
};

class ZQRBookDownloader {
 public:
  ZQRBookDownloader();
  ~ZQRBookDownloader();
  static ZQRBookDownloader& shareDownloader();

  void addTask(const std::shared_ptr<ZQRBookDownloadTask>& task);
  // The first task of the book still in the queue (waiting or running), or null.
  std::shared_ptr<ZQRBookDownloadTask> downloadTaskWithBookId(qint64 bookId) const;
  // Waits until the queue has run dry (tests).
  void waitIdle();

 private:
  void runTasks();
  std::unique_ptr<SerialQueue> m_queue;
  mutable std::mutex m_mutex;
  std::condition_variable m_idle;
  QList<std::shared_ptr<ZQRBookDownloadTask>> m_tasks;
  bool m_running = false;
};

}  // namespace zq
