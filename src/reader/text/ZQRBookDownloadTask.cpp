/*
 * Keeps the status, progress and pause reason of one book's download behind a single mutex, so the
 * downloader's thread and other threads can read and change them together. Changes go through
 * observables, which tell their observers; failures take a separate, delayed path to the delegate.
 */
#include "reader/text/ZQRBookDownloadTask.h"

#include "platform/foundation/Dispatch.h"

namespace zq {

std::shared_ptr<ZQRBookDownloadTask> ZQRBookDownloadTask::initWithBookId(qint64 bookId) {
  // The constructor is private, which rules out make_shared. Ownership by a shared_ptr from the
  // start is what lets reportError call shared_from_this.
  return std::shared_ptr<ZQRBookDownloadTask>(new ZQRBookDownloadTask(bookId));
}

qint64 ZQRBookDownloadTask::downloadStatus() const {
  std::lock_guard lock(m_mutex);
  return m_status.get();
}

double ZQRBookDownloadTask::downloadProgress() const {
  std::lock_guard lock(m_mutex);
  return m_progress.get();
}

void ZQRBookDownloadTask::setDownloadStatus(qint64 status) {
  std::lock_guard lock(m_mutex);
  m_status.set(status);
}

void ZQRBookDownloadTask::setDownloadProgress(double progress) {
  std::lock_guard lock(m_mutex);
  m_progress.set(progress);
}

void ZQRBookDownloadTask::pauseDownloadByReason(int reason) {
  {
    // The reason is stored before the status changes, so a thread that sees status 3 finds it
    // already there. The block ends first because setDownloadStatus takes the same non-recursive
    // mutex.
    std::lock_guard lock(m_mutex);
    m_pauseReason = reason;
  }
  setDownloadStatus(ZQRBookDownloadPaused);
}

std::optional<int> ZQRBookDownloadTask::pauseReason() const {
  std::lock_guard lock(m_mutex);
  return m_pauseReason;
}

Observation ZQRBookDownloadTask::observeDownloadStatus(QObject* owner, std::function<void(qint64)> handler,
                                                       bool initial) {
  // Holding the lock keeps a concurrent set from falling between the registration and the initial
  // report.
  std::lock_guard lock(m_mutex);
  return m_status.observe(
      owner, [handler](const qint64& value, const qint64&) { handler(value); },
      initial ? int(ObserveOption::Initial) : 0);
}

Observation ZQRBookDownloadTask::observeDownloadProgress(QObject* owner, std::function<void(double)> handler,
                                                         bool initial) {
  std::lock_guard lock(m_mutex);
  return m_progress.observe(
      owner, [handler](const double& value, const double&) { handler(value); },
      initial ? int(ObserveOption::Initial) : 0);
}

void ZQRBookDownloadTask::reportError(const ZQRError& error) {
  // The delegate is looked up only after the delay, so one set in the meantime gets the report.
  if (pauseReason() == ZQRBookDownloadPausedByNetwork) return;
  // The report keeps the task alive until its delegate has heard it.
  dispatchAfter(500, [task = shared_from_this(), error] {
    if (auto* delegate = task->delegate()) delegate->zqrBookDownloadTask(task, error);
  });
}

}  // namespace zq
