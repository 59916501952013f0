#pragma once
// The process-wide downloader of whole reader books: one task at a time, in the order
// they were added, on a serial queue of its own; a paused task leaves the queue (the
// running one when it stops). What a task does with a book is the chapter runner's: the
// reading pipeline installs it at start-up; without one a task finds nothing to download
// and fails with error 101. A runner waits for its replies in a nested event loop of the
// queue's thread, which may run a later posted turn: that turn returns at once and the
// running one goes on, so tasks never overlap.
#include <QList>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "reader/framework/base/ZQRError.h"
#include "reader/text/ZQRBookDownloadTask.h"

namespace zq {

class SerialQueue;

class ZQRBookDownloader {
 public:
  // Runs one task on the downloader's thread (setting its progress as chapters finish);
  // answers the failure, or none when the book is done or the task was paused.
  using ChapterRunner = std::function<std::optional<ZQRError>(const std::shared_ptr<ZQRBookDownloadTask>& task)>;

  static ZQRBookDownloader& shareDownloader();

  void addTask(const std::shared_ptr<ZQRBookDownloadTask>& task);
  // The first task of the book still waiting or running; none otherwise.
  std::shared_ptr<ZQRBookDownloadTask> downloadTaskWithBookId(qint64 bookId) const;

  void setChapterRunner(ChapterRunner runner);
  // Waits until every task added so far has run (tests).
  void waitUntilIdle();
  // Drops every task that has not started (tests).
  void removeAllTasks();

 private:
  ZQRBookDownloader();
  void runTasks();

  mutable std::mutex m_mutex;
  std::condition_variable m_idle;
  bool m_running = false;
  QList<std::shared_ptr<ZQRBookDownloadTask>> m_tasks;
  ChapterRunner m_runner;
  std::unique_ptr<SerialQueue> m_queue;
};

}  // namespace zq
