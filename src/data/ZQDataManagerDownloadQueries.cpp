/*
 * Serves the download screens' queries and makes sure a chapter range is stored before a batch
 * download. The range is turned into page numbers, pages stored today are dropped, and the rest go
 * to the registered fetcher, whose replies are written to the database on a background queue. A
 * shared counter of outstanding pages decides when finish runs.
 */
#include "data/ZQDataManager.h"

#include "base/Saturated.h"
#include "data/ZQDBManager.h"
#include "models/ZQBook.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQSection.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"

#include <atomic>
#include <mutex>

namespace zq {

namespace {
// Guards g_fetcher, which belongs to no instance because its setter is static.
std::mutex g_fetcherMutex;
ZQDataManager::SectionPageFetcher g_fetcher;
}  // namespace

void ZQDataManager::setSectionPageFetcher(SectionPageFetcher fetcher) {
  std::lock_guard lock(g_fetcherMutex);
  g_fetcher = std::move(fetcher);
}

void ZQDataManager::getAllDownloadEntityInfoWithFinish(const std::function<void(const ZQList<ZQDownloadItem>&)>& finish,
                                                       const Failure&) {
  if (finish) finish(ZQDBManager::shareDBManager().queryAllHaveDownloadCompleteAudios());
}

void ZQDataManager::getAllDownloadTaskInfoWithFinishBlock(
    const std::function<void(const ZQList<ZQDownloadItem>&)>& finish, const Failure&) {
  if (finish) finish(ZQDBManager::shareDBManager().queryAllNotDownloadCompleteAudios());
}

// Compares local calendar days, unlike validateTime, which counts UTC days. A page stored at 23:50
// is out of date at 00:10, twenty minutes later. A stored day in the future differs from today too
// and is fetched again.
bool ZQDataManager::isBookSectionOutOfDate(qint64 bookId, qint64 pageNum) {
  auto& db = ZQDBManager::shareDBManager();
  if (!db.checkBookSectionIsExistWithBookId(bookId, pageNum)) return true;
  const double stored = db.queryBookSectionLastUpdateTimeWithBookId(bookId, pageNum);
  if (stored <= 0) return true;
  const QDate storedDay = QDateTime::fromMSecsSinceEpoch(qint64(stored * 1000), Qt::UTC).toLocalTime().date();
  return storedDay != Clock::current()->now().toLocalTime().date();
}

void ZQDataManager::getAllSectionsReadyToDownloadWith(const std::shared_ptr<ZQBook>& book, qint64 startIndex,
                                                      qint64 endIndex, const std::function<void()>& finish,
                                                      const Failure& failure) {
  if (!book || endIndex < startIndex || startIndex < 1) return;
  qint64 firstPage = 0;
  qint64 lastPage = 0;
  if (book->sort == 0) {
    firstPage = pagesFor(startIndex, kSectionPageSize);
    lastPage = pagesFor(endIndex, kSectionPageSize);
  } else {
    // Page 1 holds the highest indexes: index x of S chapters is on page (S − x) / size + 1.
    const qint64 count = book->sections;
    // With 120 chapters, indexes 1 to 30 give lastPage 119 / 50 + 1 = 3 and firstPage 90 / 50 + 1
    // = 2. A start beyond the last chapter leaves lastPage 0, so the loop below finds no page.
    if (startIndex <= count) lastPage = (count - startIndex) / kSectionPageSize + 1;
    if (endIndex <= count) firstPage = (count - endIndex) / kSectionPageSize + 1;
  }
  QList<qint64> needed;
  for (qint64 page = firstPage; page <= lastPage; ++page) {
    // An end beyond the last chapter leaves firstPage 0 in the descending order; that page is
    // skipped and the walk effectively starts at page 1.
    if (page >= 1 && isBookSectionOutOfDate(book->bId, page)) needed << page;
  }
  // Every needed page is fetched, page 1 of a book shorter than a page too: without it a
  // batch download of such a book would find no chapters.
  if (needed.isEmpty()) {
    if (finish) finish();
    return;
  }
  SectionPageFetcher fetcher;
  {
    std::lock_guard lock(g_fetcherMutex);
    fetcher = g_fetcher;
  }
  if (!fetcher) return;
  // Set to the full number before the first request, so an early reply cannot reach zero while
  // later pages are unsent. It is shared because replies outlive this call, and atomic because
  // they may be handled in parallel.
  auto outstanding = std::make_shared<std::atomic<qint64>>(needed.size());
  const qint64 bookId = book->bId;
  for (qint64 page : needed) {
    fetcher(
        bookId, page, book->sort,
        [=](const ZQOptionalList<ZQSection>& sections) {
          dispatchBackground(QueuePriority::High, [=] {
            // A reply without chapters leaves the stored page alone but counts as done,
            // so the caller is not left waiting for ever.
            if (sections && !sections->isEmpty()) {
              auto& db = ZQDBManager::shareDBManager();
              // The page's old rows go first; in the other order the delete would take the new
              // ones with it.
              db.deleteBookSectionWithBookId(bookId, page);
              db.savebookSectionToDatabase(*sections, bookId, page);
            }
            // The decrement and the test are one atomic step, so a single task sees zero and
            // finish runs once, after the last page is written.
            if (--*outstanding == 0 && finish) finish();
          });
        },
        [failure](const std::shared_ptr<const ZQError>& error) {
          // The counter is not lowered here, which is what keeps finish from running. Each failing
          // page reports separately, so failure may be called several times.
          if (failure) failure(error);
        });
  }
}

}  // namespace zq
