/*
 * Runs queued book downloads one after another. Adding a task appends it and posts a turn of
 * runTasks, which goes on taking the first task until the list is empty. The mutex guards the
 * list, the runner and the running flag, but is released while a runner works, so tasks can be
 * added, looked up or paused meanwhile.
 */
#include "reader/text/ZQRBookDownloader.h"

#include <algorithm>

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
  // One turn may drain several tasks; the turns posted for them then find an empty list and
  // return.
  m_queue->async([this] { runTasks(); });
}

std::shared_ptr<ZQRBookDownloadTask> ZQRBookDownloader::downloadTaskWithBookId(qint64 bookId) const {
  std::lock_guard lock(m_mutex);
  // A paused task is passed over even while it is still stopping, so the same book can be queued
  // again behind it.
  for (const auto& task : m_tasks)
    if (task->bookId() == bookId && !task->isPaused()) return task;
  return nullptr;
}

void ZQRBookDownloader::setChapterRunner(ChapterRunner runner) {
  std::lock_guard lock(m_mutex);
  m_runner = std::move(runner);
}

void ZQRBookDownloader::waitUntilIdle() {
  std::unique_lock lock(m_mutex);
  // Paused tasks do not count as work here, though they may still be in the list.
  m_idle.wait(lock, [this] {
    return !m_running && std::none_of(m_tasks.begin(), m_tasks.end(), [](const auto& t) { return !t->isPaused(); });
  });
}

void ZQRBookDownloader::removeAllTasks() {
  std::lock_guard lock(m_mutex);
  // The running task stays until it stops.
  m_tasks.removeIf([this](const auto& t) { return !(m_running && t == m_tasks.first()); });
  m_idle.notify_all();
}

void ZQRBookDownloader::runTasks() {
  for (;;) {
    std::shared_ptr<ZQRBookDownloadTask> task;
    ChapterRunner runner;
    {
      std::lock_guard lock(m_mutex);
      if (m_running) return;
      m_tasks.removeIf([](const auto& t) { return t->isPaused(); });
      if (m_tasks.isEmpty()) {
        m_idle.notify_all();
        return;
      }
      task = m_tasks.first();
      // The copy lets setChapterRunner replace the runner during a run; the new one serves from
      // the next task on.
      runner = m_runner;
      m_running = true;
    }
    const std::optional<ZQRError> failure =
        runner ? runner(task) : std::optional<ZQRError>(ZQRDownloadError::downloadErrorWithCode(101));
    // A task paused midway also comes back without a failure and must keep status 3.
    if (!failure && !task->isPaused()) task->setDownloadStatus(ZQRBookDownloadFinished);
    // The report is on its way before the downloader counts as idle.
    if (failure) task->reportError(*failure);
    std::lock_guard lock(m_mutex);
    m_running = false;
    m_tasks.removeOne(task);
    m_idle.notify_all();
  }
}

}  // namespace zq
