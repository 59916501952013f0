/*
 * Runs book downloads one after another on a serial queue. addTask appends to the task list and
 * posts a turn of runTasks, which takes the first task, runs it without holding the lock and then
 * removes it, whether it finished, failed or was paused. Pausing works through the task's atomic
 * status, which run polls between steps, while failures travel to the delegate on the main thread.
 * The mutex guards the list and the running flag, and the condition variable wakes those waiting
 * for the downloader to become idle.
 */
#include "reader/reading/ZQRBookDownloader.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/SerialQueue.h"
#include "reader/payment/ZQRPriceListCache.h"
#include "reader/reading/ZQRReadingConstants.h"
#include "reader/text/ZQRChapterListApi.h"
#include "reader/text/ZQRChapterStore.h"
#include "reader/text/ZQRChapterTextFetcher.h"
#include "reader/text/ZQRDownloadError.h"
#include "reader/text/ZQRDownloadStoreHelper.h"
#include "reader/text/ZQREncryptHelper.h"
#include "reader/text/ZQRReadStorageHelper.h"
#include "reader/text/ZQRResourcePathApi.h"

namespace zq {

namespace {
// Mutex and sink have internal linkage, so a sink registered here is not the one of
// ZQRBookDownloadRunner.
std::mutex g_zqrDownloadSinkMutex;
std::function<void(qint64, qint64)>& zqrDownloadSink() {
  static std::function<void(qint64, qint64)> sink;
  return sink;
}
constexpr qint64 kZQRPathBatch = 100;
constexpr qint64 kZQRFailureDelayMs = 500;
}  // namespace

void ZQRBookDownloadTask::setDownloadableCountSink(std::function<void(qint64, qint64)> sink) {
  std::lock_guard lock(g_zqrDownloadSinkMutex);
  zqrDownloadSink() = std::move(sink);
}

void ZQRBookDownloadTask::setStatus(qint64 status) {
  m_statusValue.store(status);
  m_status.set(status);
}

void ZQRBookDownloadTask::setProgress(double progress) {
  m_progressValue.store(progress);
  m_progress.set(progress);
}

void ZQRBookDownloadTask::pauseDownloadByReason(qint64 reason) {
  // The reason is stored before the status, so a thread that sees kPaused can already read why.
  m_pauseReason.store(reason);
  m_statusValue.store(kPaused);
  m_status.set(kPaused);
}

// Reports an error to the delegate 500 ms later on the main thread. It does not change the status
// or leave the queue; runTasks removes the task once run returns. A pause for the network is not
// reported as a failure.
void ZQRBookDownloadTask::fail(const ZQRError& error) {
  if (m_pauseReason.load() == kPausedByNetwork) return;
  // Weak references, so the waiting report keeps neither task nor delegate alive and is dropped if
  // one of them is gone.
  std::weak_ptr<ZQRBookDownloadTask> weakSelf = weak_from_this();
  auto delegate = m_delegate;
  dispatchMain([weakSelf, delegate, error] {
    Clock::current()->schedule(kZQRFailureDelayMs, [weakSelf, delegate, error] {
      auto self = weakSelf.lock();
      auto d = delegate.lock();
      // Checked again because a network pause may have come during the delay.
      if (self && d && self->m_pauseReason.load() != kPausedByNetwork) d->zqrBookDownloadTask(*self, error);
    });
  });
}

void ZQRBookDownloadTask::run() {
  // Paused between being queued and being started: nothing is fetched and the progress stays as it
  // is.
  if (m_statusValue.load() == kPaused) return;
  // The catalogue: stored fresh (and the book's price list forgotten).
  auto listApi = ZQRChapterListApi::initWithBookId(m_bookId);
  auto listParser = std::make_shared<ZQRChapterListParser>(m_bookId);
  ZQList<ZQRChapter> chapters;
  const bool listed = listApi->sendSynchronouslyWithParse(listParser);
  if (listed) {
    chapters = listParser->chapters();
    ZQRChapterStore::saveChaptersIntoDB(chapters);
    ZQRPriceListCache::deletePriceListOfBook(m_bookId);
  } else {
    chapters = ZQRChapterStore::readChaptersFromDBOfBookId(m_bookId, false);
  }
  // Neither the service nor the database gave a chapter; first() and last() below need at least
  // one.
  if (chapters.isEmpty()) {
    fail(ZQRDownloadError::downloadErrorWithCode(ZQRDownloadError::kNetworkCode));
    return;
  }
  // The chapters the service lets the user download.
  QList<ZQRSourcePath> downloadable;
  const qint64 last = chapters.last()->serverSection;
  // The range runs from the first to the last section of the catalogue, which must be in ascending
  // order. Sections 5 to 130 are asked for as 5-104 and 105-130.
  for (qint64 from = chapters.first()->serverSection; from <= last; from += kZQRPathBatch) {
    if (m_statusValue.load() == kPaused) {
      setProgress(0);
      return;
    }
    auto api = std::make_shared<ZQRResourcePathApi>(m_bookId, kZQRReaderEntityType, kZQRReaderSectionType,
                                                    QList<qint64>{from, std::min(last, from + kZQRPathBatch - 1)},
                                                    ZQREncryptHelper::securityVersion(), kZQRDownloadOperationType);
    auto parser = std::make_shared<ZQRResourcePathParser>();
    if (!api->sendSynchronouslyWithParse(parser)) {
      fail(ZQRDownloadError::downloadErrorWithCode(ZQRDownloadError::kNetworkCode));
      return;
    }
    for (const ZQRSourcePath& p : parser->sourcePaths()) {
      // A path without a url cannot be fetched and is not counted.
      if (!p.url.isEmpty()) downloadable.append(p);
    }
  }
  {
    std::function<void(qint64, qint64)> sink;
    {
      std::lock_guard lock(g_zqrDownloadSinkMutex);
      sink = zqrDownloadSink();
    }
    // Called outside the lock, so the sink may take its time or register a successor.
    if (sink) sink(m_bookId, downloadable.size());
  }
  if (downloadable.isEmpty()) {
    fail(ZQRDownloadError::downloadErrorWithCode(ZQRDownloadError::kNothingToDownloadCode));
    return;
  }
  const qsizetype count = downloadable.size();
  for (qsizetype n = 0; n < count; ++n) {
    if (m_statusValue.load() == kPaused) {
      setProgress(0);
      return;
    }
    const ZQRSourcePath& path = downloadable.at(n);
    if (!ZQRDownloadStoreHelper::isDownloaded(m_bookId, path.chapterId)) {
      const ZQRChapterTextFetcher::Result text = ZQRChapterTextFetcher::fetchText(path);
      if (!text.text) {
        fail(*text.error);
        return;
      }
      // The order matters: the row is added only if the text was saved, otherwise isDownloaded
      // would skip a chapter that has no text.
      if (!ZQRReadStorageHelper::saveChapterText(m_bookId, path.chapterId, *text.text) ||
          !ZQRDownloadStoreHelper::addDownloadedChapter(m_bookId, path.chapterId)) {
        fail(ZQRDownloadError::downloadErrorWithCode(ZQRDownloadError::kStoreCode));
        return;
      }
    }
    // With 4 chapters the values are 0.25, 0.5, 0.75 and 1. Chapters stored by an earlier run pass
    // through here without a fetch, so a resumed download catches up quickly.
    setProgress(double(n + 1) / double(count));
  }
  setStatus(kFinished);
}

ZQRBookDownloader::ZQRBookDownloader() : m_queue(std::make_unique<SerialQueue>(QStringLiteral("ZQRBookDownloader"))) {}

// Pauses the tasks first, so the running one stops at its next check and the waiting ones are
// dropped, then waits for it before the queue is destroyed. The lock is released in between.
ZQRBookDownloader::~ZQRBookDownloader() {
  {
    std::lock_guard lock(m_mutex);
    for (const auto& t : m_tasks) t->pauseDownloadByReason(ZQRBookDownloadTask::kPausedByUser);
  }
  {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_running; });
  }
  m_queue.reset();
}

ZQRBookDownloader& ZQRBookDownloader::shareDownloader() {
  // For the process's life: its queue cannot stop once the application object is gone.
  static ZQRBookDownloader* downloader = new ZQRBookDownloader;
  return *downloader;
}

void ZQRBookDownloader::addTask(const std::shared_ptr<ZQRBookDownloadTask>& task) {
  if (!task) return;
  {
    std::lock_guard lock(m_mutex);
    m_tasks.append(task);
  }
  // Each task posts its own turn. One turn empties the whole list, so a later one may find nothing
  // to do.
  m_queue->async([this] { runTasks(); });
}

// A task waits for its replies in a nested event loop of the queue's thread, which may run
// a later posted turn: that one returns at once and the running turn goes on, so tasks run
// one at a time.
void ZQRBookDownloader::runTasks() {
  for (;;) {
    std::shared_ptr<ZQRBookDownloadTask> task;
    {
      std::lock_guard lock(m_mutex);
      // Another turn further down this thread's stack is inside a task; it will take up the new
      // tasks itself when it loops.
      if (m_running) return;
      // Paused tasks leave the queue.
      m_tasks.removeIf([](const auto& t) { return t->status() == ZQRBookDownloadTask::kPaused; });
      if (m_tasks.isEmpty()) {
        m_idle.notify_all();
        return;
      }
      task = m_tasks.first();
      m_running = true;
    }
    // Run without the lock, so tasks can be added, looked up and paused meanwhile. The task stays
    // in the list until it returns, so downloadTaskWithBookId still finds it.
    task->run();
    std::lock_guard lock(m_mutex);
    m_running = false;
    // The lock is still held, so a woken waiter sees the list only after the task has been removed
    // from it.
    m_idle.notify_all();
    m_tasks.removeOne(task);
  }
}

std::shared_ptr<ZQRBookDownloadTask> ZQRBookDownloader::downloadTaskWithBookId(qint64 bookId) const {
  std::lock_guard lock(m_mutex);
  for (const auto& t : m_tasks) {
    // A paused task is passed over even if it is still in the list, as runTasks will drop it
    // rather than resume it.
    if (t->bookId() == bookId && t->status() != ZQRBookDownloadTask::kPaused) return t;
  }
  return nullptr;
}

// Blocks until nothing runs and only paused tasks are left. It must not be called on the queue's
// own thread while tasks wait, as that thread would have to run them.
void ZQRBookDownloader::waitIdle() {
  std::unique_lock lock(m_mutex);
  m_idle.wait(lock, [this] {
    return !m_running && std::none_of(m_tasks.begin(), m_tasks.end(), [](const auto& t) {
      return t->status() != ZQRBookDownloadTask::kPaused;
    });
  });
}

}  // namespace zq
