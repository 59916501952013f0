#pragma once
// The download of one whole reader book. Its status (1 waiting — also while it runs —,
// 3 paused, 4 finished) and progress change on the downloader's thread; observers hear
// them there and take them to the main thread themselves. A failure reaches the delegate
// on the main thread 0.5 s later, unless the task was paused for a network change.
// (The least of the text pipeline the shelf needs; the pipeline completes it.)
#include <QObject>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/foundation/Observable.h"
#include "platform/ui/WeakDelegate.h"
#include "reader/framework/base/ZQRError.h"

namespace zq {

class ZQRBookDownloadTask;

class ZQRBookDownloadTaskDelegate {
 public:
  virtual ~ZQRBookDownloadTaskDelegate() = default;
  virtual void zqrBookDownloadTask(const std::shared_ptr<ZQRBookDownloadTask>& task, const ZQRError& error) {
    Q_UNUSED(task);
    Q_UNUSED(error);
  }
};

enum ZQRBookDownloadStatus : qint64 {
  ZQRBookDownloadWaiting = 1,
  ZQRBookDownloadPaused = 3,
  ZQRBookDownloadFinished = 4,
};

enum ZQRBookDownloadPauseReason : int {
  ZQRBookDownloadPausedByUser = 1,
  ZQRBookDownloadPausedByNetwork = 2,
};

class ZQRBookDownloadTask : public std::enable_shared_from_this<ZQRBookDownloadTask> {
 public:
  static std::shared_ptr<ZQRBookDownloadTask> initWithBookId(qint64 bookId);

  qint64 bookId() const { return m_bookId; }
  qint64 downloadStatus() const;
  double downloadProgress() const;
  void setDownloadStatus(qint64 status);
  void setDownloadProgress(double progress);
  // Records the reason and sets status 3; a running task stops before its next chapter.
  void pauseDownloadByReason(int reason);
  std::optional<int> pauseReason() const;
  bool isPaused() const { return downloadStatus() == ZQRBookDownloadPaused; }

  // Observers run on the thread that changed the value; with `initial` the current value
  // is reported at once on the calling thread.
  Observation observeDownloadStatus(QObject* owner, std::function<void(qint64)> handler, bool initial);
  Observation observeDownloadProgress(QObject* owner, std::function<void(double)> handler, bool initial);

  ZQRBookDownloadTaskDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQRBookDownloadTaskDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  // Tells the delegate of `error` on the main thread 0.5 s later (not for a network pause).
  void reportError(const ZQRError& error);

 private:
  explicit ZQRBookDownloadTask(qint64 bookId) : m_bookId(bookId) {}

  qint64 m_bookId;
  mutable std::mutex m_mutex;
  Observable<qint64> m_status{ZQRBookDownloadWaiting};
  Observable<double> m_progress{0};
  std::optional<int> m_pauseReason;
  ui::WeakDelegate<ZQRBookDownloadTaskDelegate> m_delegate;
};

}  // namespace zq
