#include "reader/text/ZQRBookDownloader.h"

#include "platform/foundation/SerialQueue.h"
#include "reader/text/ZQRDownloadError.h"

namespace zq {

ZQRBookDownloader& ZQRBookDownloader::shareDownloader() {
  // Never released: its thread may run until the process ends.
  static ZQRBookDownloader* downloader = new ZQRBookDownloader;
  return *downloader;
}

ZQRBookDownloader::ZQRBookDownloader() : m_queue(std::make_unique<SerialQueue>(QStringLiteral("zq.reader.bookdownload"))) {}

void ZQRBookDownloader::addTask(const std::shared_ptr<ZQRBookDownloadTask>& task) {
  if (!task) return;
  {
    std::lock_guard lock(m_mutex);
    m_tasks.append(task);
  }
  m_queue->async([this, task] { run(task); });
}

std::shared_ptr<ZQRBookDownloadTask> ZQRBookDownloader::downloadTaskWithBookId(qint64 bookId) const {
  std::lock_guard lock(m_mutex);
  for (const auto& task : m_tasks)
    if (task->bookId() == bookId) return task;
  return nullptr;
}

void ZQRBookDownloader::setChapterRunner(ChapterRunner runner) {
  std::lock_guard lock(m_mutex);
  m_runner = std::move(runner);
}

void ZQRBookDownloader::waitUntilIdle() { m_queue->waitIdle(); }

void ZQRBookDownloader::removeAllTasks() {
  std::lock_guard lock(m_mutex);
  m_tasks.clear();
}

void ZQRBookDownloader::run(const std::shared_ptr<ZQRBookDownloadTask>& task) {
  ChapterRunner runner;
  {
    std::lock_guard lock(m_mutex);
    if (!m_tasks.contains(task)) return;  // removed before it started
    runner = m_runner;
  }
  std::optional<ZQRError> failure;
  if (!task->isPaused()) {
    failure = runner ? runner(task) : std::optional<ZQRError>(ZQRDownloadError::downloadErrorWithCode(101));
    if (!failure && !task->isPaused()) task->setDownloadStatus(ZQRBookDownloadFinished);
  }
  {
    std::lock_guard lock(m_mutex);
    m_tasks.removeOne(task);
  }
  if (failure) task->reportError(*failure);
}

}  // namespace zq
