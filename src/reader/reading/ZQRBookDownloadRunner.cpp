/*
 * Downloads a book synchronously on the calling thread and returns the first failure. The
 * catalogue gives the range of sections, the range is asked for in batches, and the chapters that
 * come back with a url form the work list, whose length goes to the sink before the first text is
 * fetched. Chapters stored before a failure or pause stay, so a new run skips them and continues.
 * The sink is shared by all runs and guarded by a mutex.
 */
#include "reader/reading/ZQRBookDownloadRunner.h"

#include <mutex>

#include "models/ZQEntityType.h"
#include "reader/payment/ZQRPriceListCache.h"
#include "reader/reading/ZQRReadingConstants.h"
#include "reader/text/ZQRBookDownloadTask.h"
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
std::mutex g_zqrDownloadSinkMutex;
std::function<void(qint64, qint64)>& zqrDownloadSink() {
  static std::function<void(qint64, qint64)> sink;
  return sink;
}
// Sections per request. For sections 1 to 250 the ranges are 1-100, 101-200 and 201-250, the last
// cut off by std::min.
constexpr qint64 kZQRPathBatch = 100;
}  // namespace

void ZQRBookDownloadRunner::setDownloadableCountSink(std::function<void(qint64, qint64)> sink) {
  std::lock_guard lock(g_zqrDownloadSinkMutex);
  zqrDownloadSink() = std::move(sink);
}

std::optional<ZQRError> ZQRBookDownloadRunner::run(const std::shared_ptr<ZQRBookDownloadTask>& task) {
  const qint64 bookId = task->bookId();
  // Asked before each batch and each chapter; a request already under way is not interrupted.
  const auto stopped = [&task] {
    if (!task->isPaused()) return false;
    task->setDownloadProgress(0);
    return true;
  };
  auto listApi = ZQRChapterListApi::initWithBookId(bookId);
  auto listParser = std::make_shared<ZQRChapterListParser>(bookId);
  ZQList<ZQRChapter> chapters;
  if (listApi->sendSynchronouslyWithParse(listParser)) {
    chapters = listParser->chapters();
    ZQRChapterStore::saveChaptersIntoDB(chapters);
    ZQRPriceListCache::deletePriceListOfBook(bookId);
  } else {
    // Without an answer from the service, the catalogue stored earlier is used.
    chapters = ZQRChapterStore::readChaptersFromDBOfBookId(bookId, false);
  }
  // Also guards first() and last() below, which need a non-empty list.
  if (chapters.isEmpty()) return ZQRDownloadError::downloadErrorWithCode(ZQRDownloadError::kNetworkCode);
  QList<ZQRSourcePath> downloadable;
  const qint64 last = chapters.last()->serverSection;
  for (qint64 from = chapters.first()->serverSection; from <= last; from += kZQRPathBatch) {
    if (stopped()) return std::nullopt;
    auto api = std::make_shared<ZQRResourcePathApi>(bookId, EntityTypeReaderBook, kZQRReaderSectionType,
                                                    QList<qint64>{from, std::min(last, from + kZQRPathBatch - 1)},
                                                    ZQREncryptHelper::securityVersion(), kZQRDownloadOperationType);
    auto parser = std::make_shared<ZQRResourcePathParser>();
    if (!api->sendSynchronouslyWithParse(parser)) {
      return ZQRDownloadError::downloadErrorWithCode(ZQRDownloadError::kNetworkCode);
    }
    for (const ZQRSourcePath& p : parser->sourcePaths()) {
      if (!p.url.isEmpty()) downloadable.append(p);
    }
  }
  {
    // Copied under the lock and called after it is released, so a sink that registers another one
    // does not deadlock on the non-recursive mutex. A count of 0 is reported too.
    std::function<void(qint64, qint64)> sink;
    {
      std::lock_guard lock(g_zqrDownloadSinkMutex);
      sink = zqrDownloadSink();
    }
    if (sink) sink(bookId, downloadable.size());
  }
  if (downloadable.isEmpty()) return ZQRDownloadError::downloadErrorWithCode(ZQRDownloadError::kNothingToDownloadCode);
  const qsizetype count = downloadable.size();
  for (qsizetype n = 0; n < count; ++n) {
    if (stopped()) return std::nullopt;
    const ZQRSourcePath& path = downloadable.at(n);
    // Stored chapters are not fetched again but still count for the progress.
    if (!ZQRDownloadStoreHelper::isDownloaded(bookId, path.chapterId)) {
      const ZQRChapterTextFetcher::Result text = ZQRChapterTextFetcher::fetchText(path);
      if (!text.text) return text.error;
      if (!ZQRReadStorageHelper::saveChapterText(bookId, path.chapterId, *text.text) ||
          !ZQRDownloadStoreHelper::addDownloadedChapter(bookId, path.chapterId)) {
        return ZQRDownloadError::downloadErrorWithCode(ZQRDownloadError::kStoreCode);
      }
    }
    task->setDownloadProgress(double(n + 1) / double(count));
  }
  return std::nullopt;
}

}  // namespace zq
