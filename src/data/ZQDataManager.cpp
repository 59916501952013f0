/*
 * Answers whether stored books and chapter pages are stale, refreshes the covers of stored books
 * and clears the caches. Reads and writes go straight to the shared ZQDBManager on the caller's
 * thread, except in the cover refresh, which collects ids in the background and continues on the
 * main thread. The two registered callbacks are the state kept here: m_mutex guards them, and they
 * are copied out under the lock and called after it is released. They have to be registered before
 * the refresh or the clearing runs, otherwise that step is skipped.
 */
#include "data/ZQDataManager.h"

#include "base/Converter.h"
#include "data/ZQCacheHelper.h"
#include "data/ZQDBManager.h"
#include "data/ZQImageCacheManager.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQBook.h"
#include "models/ZQBookDetail.h"
#include "models/ZQCollection.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQEntityType.h"
#include "models/ZQPlayHistory.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QSet>
#include <QStringList>

namespace zq {

namespace {
constexpr qint64 kHistoryRowsForCovers = 50;
}  // namespace

ZQDataManager& ZQDataManager::shareDataManger() {
  // Never released: background work may still use it when the process ends.
  static ZQDataManager* manager = new ZQDataManager;
  return *manager;
}

// The zq:: qualifier matters: an unqualified call would find this method again and recurse without
// end. A stored time of 0 is answered first, so it counts as stale whatever the interval.
bool ZQDataManager::validateTime(double storedTime, double interval) const {
  if (storedTime == 0) return true;
  return zq::validateTime(storedTime, interval);
}

// True means the stored detail is stale, not that the book exists.
bool ZQDataManager::isBook(qint64 bookId, double interval) const {
  return validateTime(ZQDBManager::shareDBManager().queryBookLastUpdateTimeByBookId(bookId), interval);
}

std::shared_ptr<ZQBookDetail> ZQDataManager::getOneBookDetailInfoWithBookId(qint64 bookId) const {
  return ZQDBManager::shareDBManager().getOneBookInfoFromDatabaseByBookId(bookId);
}

void ZQDataManager::updateCachedCommentCountWithBookId(qint64 bookId, qint64 count) const {
  ZQDBManager::shareDBManager().updateBookCommentCountWithBookId(bookId, count);
}

void ZQDataManager::updateCachedCommentCountWithEntityId(qint64 entityId, qint64 entityType, qint64 count) const {
  ZQDBManager::shareDBManager().updateEntityCommentCountWithEntityId(entityId, entityType, count);
}

// As with isBook, true means stale, here for a single page of the book's chapters.
bool ZQDataManager::isBookSection(qint64 bookId, qint64 pageNum, double interval) const {
  return validateTime(ZQDBManager::shareDBManager().queryBookSectionLastUpdateTimeWithBookId(bookId, pageNum),
                      interval);
}

void ZQDataManager::setBookCoversRequester(BookCoversRequester requester) {
  std::lock_guard lock(m_mutex);
  m_coversRequester = std::move(requester);
}

void ZQDataManager::setReaderCacheCleaner(ReaderCacheCleaner cleaner) {
  std::lock_guard lock(m_mutex);
  m_readerCleaner = std::move(cleaner);
}

QVariantMap ZQDataManager::buildOldDownloadAndRecordCoverWithBookIds(const QString& bookIds) {
  return QVariantMap{{QStringLiteral("bookIds"), bookIds}};
}

// The set drops repeats while the list keeps the order. Downloads of books 7 and 9, history 9 and
// 3 and collections 7 and 5 give "7,9,3,5". With no rows at all the result is empty, which the
// refresh takes as nothing to request.
QString ZQDataManager::bookIdsForCoverRefresh() const {
  auto& db = ZQDBManager::shareDBManager();
  QStringList ids;
  QSet<qint64> seen;
  auto add = [&](qint64 id) {
    if (seen.contains(id)) return;
    seen.insert(id);
    ids.append(QString::number(id));
  };
  for (const auto& item : db.queryAllHaveDownloadCompleteAudios()) {
    // Other entity types are skipped, and so is a book item whose belong is missing or not a
    // ZQBook, as the id is taken from there.
    if (!item || item->entityType != ZQPlayerEntityBook) continue;
    if (const auto book = std::dynamic_pointer_cast<ZQBook>(item->belong)) add(book->bId);
  }
  for (const auto& row : db.queryUserPlayHistorysWithRecordCount(kHistoryRowsForCovers)) {
    if (row) add(row->entityId);
  }
  for (const auto& row : db.queryUserCollections()) {
    if (row) add(row->entityId);
  }
  return ids.join(QLatin1Char(','));
}

void ZQDataManager::getCoverForDownLoadAndRecordWhenDatabaseUpdate(std::function<void()> finished) {
  // The three queries run off the main thread. Capturing this is sound because the shared instance
  // is never deleted.
  dispatchBackground(QueuePriority::Default, [this, finished = std::move(finished)] {
    const QString bookIds = bookIdsForCoverRefresh();
    dispatchMain([this, bookIds, finished] {
      BookCoversRequester requester;
      {
        // The lock covers just the copy. The mutex is not recursive, so a requester that
        // registered another one while the lock was held would deadlock.
        std::lock_guard lock(m_mutex);
        requester = m_coversRequester;
      }
      // Nothing to ask for, or nobody to ask, still ends the refresh, so a caller waiting on
      // finished is told.
      if (bookIds.isEmpty() || !requester) {
        if (finished) finished();
        return;
      }
      requester(buildOldDownloadAndRecordCoverWithBookIds(bookIds),
                [finished](const std::optional<QJsonValue>& reply) {
                  // A failed request is not retried; the write's result is not used.
                  if (reply) ZQDBManager::shareDBManager().updateOldDownloadAndRecordCover(*reply);
                  if (finished) finished();
                });
    });
  });
}

void ZQDataManager::cleanCache() {
  // Every step runs whatever the earlier ones did; nothing is reported.
  const QString documents = Paths::documents();
  for (const char* folder : {"Section_text", "imageCaches", "Recommand_books"}) {
    // A folder that does not exist counts as removed, so clearing twice does no harm.
    QDir(documents + QLatin1Char('/') + QLatin1String(folder)).removeRecursively();
  }

  auto& db = ZQDBManager::shareDBManager();
  db.updateAllLastUpdateTimeToDefault();

  UserDefaults::standard().setInteger(0, QString::fromLatin1(kRecordUpdateTimeKey));

  // Posted before the steps below, so an observer must not assume that the listen bar rows, images
  // and remaining caches are already gone.
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kCleanCachedDataNotification));

  db.deleteAllProgrammesInListenBarWithType(1);
  db.deleteAllProgrammesInListenBarWithType(2);
  db.deleteAllAnnouncersInListenBarWithType(1);
  db.deleteAllAnnouncersInListenBarWithType(2);

  ZQCacheHelper::cleanBookCityRecommendDataCache();
  ZQCacheHelper::cleanBookCityRankingDataCache();

  ZQImageCacheManager::shareManager().cleanImageCache();

  ZQCacheHelper::cleanListenerGroupCache();
  ZQCacheHelper::cleanAnnouncerRadioCache();
  ZQCacheHelper::cleanHotListenFolderCache();

  ZQSimpleDBCache::shareSimpleDBCache().deleteCache();

  // Copied out under the lock like the covers requester, so the cleaner runs unlocked and may
  // itself register another. Without one the reader's data is left as it is.
  ReaderCacheCleaner readerCleaner;
  {
    std::lock_guard lock(m_mutex);
    readerCleaner = m_readerCleaner;
  }
  if (readerCleaner) readerCleaner();
}

}  // namespace zq
