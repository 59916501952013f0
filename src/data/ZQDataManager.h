#pragma once
// The cache-first data facade's shared instance: the calendar-day freshness test of stored
// book details and chapter pages, the refresh of stored book covers after an upgrade, the
// clearing of every cache, and the download queries (finished downloads per book or
// programme, unfinished download records, preparing a chapter range for a batch download).
//
// What it needs from above this library is registered at start-up: the books-by-ids
// request and the chapter-page request (the server layer) and the reader's cache cleaning.
#include "models/ZQBaseModel.h"
#include <QJsonValue>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace zq {

class ZQBook;
class ZQBookDetail;
class ZQDownloadItem;
class ZQError;
class ZQSection;

class ZQDataManager {
 public:
  static constexpr const char* kCleanCachedDataNotification = "ZQDataManagerNotificationCleanCachedData";
  static constexpr const char* kRecordUpdateTimeKey = "RecordUpdateTime";

  static ZQDataManager& shareDataManger();

  // YES (stale) when the whole UTC days between the stored time and now reach
  // interval ÷ 86400; a time never stored (0) is always stale.
  bool validateTime(double storedTime, double interval) const;
  bool isBook(qint64 bookId, double interval) const;
  bool isBookSection(qint64 bookId, qint64 pageNum, double interval) const;

  // Sends the books-by-ids request with `params` and calls `completion` on the main thread
  // with the reply, or nothing on failure.
  using BookCoversRequester = std::function<void(
      const QVariantMap& params, std::function<void(const std::optional<QJsonValue>& reply)> completion)>;
  void setBookCoversRequester(BookCoversRequester requester);
  // Clears the reader's stored books, chapters and purchase records, then the downloaded
  // text of every book not on the shelf.
  using ReaderCacheCleaner = std::function<void()>;
  void setReaderCacheCleaner(ReaderCacheCleaner cleaner);

  // {"bookIds": ids} for the books-by-ids request.
  static QVariantMap buildOldDownloadAndRecordCoverWithBookIds(const QString& bookIds);
  // The ids whose covers the refresh asks for: finished downloads' books, the newest 50
  // history rows, then the collections; each once, in first-seen order, joined by ",".
  QString bookIdsForCoverRefresh() const;
  // Starts the cover refresh in the background and returns at once. `finished` (tests)
  // runs on the main thread when the refresh is over, whether it sent a request or not.
  void getCoverForDownLoadAndRecordWhenDatabaseUpdate(std::function<void()> finished = nullptr);

  // ---- Book detail ----
  // The stored detail of the book, or none.
  std::shared_ptr<ZQBookDetail> getOneBookDetailInfoWithBookId(qint64 bookId) const;
  // Writes `count` over the stored comment count of the book (no row: nothing changes).
  void updateCachedCommentCountWithBookId(qint64 bookId, qint64 count) const;
  // Entity type 4 writes the stored book's count, 2 the stored programme's; any other
  // type changes nothing.
  void updateCachedCommentCountWithEntityId(qint64 entityId, qint64 entityType, qint64 count) const;

  // Clears the caches synchronously on the caller's thread; downloads, history,
  // collections, likes, messages and settings stay.
  void cleanCache();

  // ---- Download queries ----
  static constexpr qint64 kSectionPageSize = 50;

  using Failure = std::function<void(const std::shared_ptr<const ZQError>& error)>;
  // One page of a book's chapters from the server ("bookId", "pageNum", "pageSize" 50,
  // "sortType"): `success` with the reply's chapter list (none when it held no list), or
  // `failure` with the request's error. The server-access layer registers it at start-up.
  using SectionPageFetcher = std::function<void(qint64 bookId, qint64 pageNum, qint64 sort,
                                                std::function<void(const ZQOptionalList<ZQSection>&)> success,
                                                Failure failure)>;
  static void setSectionPageFetcher(SectionPageFetcher fetcher);

  // One record per book or programme with finished downloads; `finish` runs before the
  // call returns. The failure block is never called.
  void getAllDownloadEntityInfoWithFinish(const std::function<void(const ZQList<ZQDownloadItem>&)>& finish,
                                          const Failure& failure);
  // The unfinished download records, oldest update first; `finish` runs before returning.
  void getAllDownloadTaskInfoWithFinishBlock(const std::function<void(const ZQList<ZQDownloadItem>&)>& finish,
                                             const Failure& failure);
  // Makes sure every page holding chapters `startIndex`..`endIndex` (1-based) is stored
  // and was stored today, fetching the others. `finish` runs once all are stored: at once
  // (on this thread) when nothing needed fetching, else on a background queue. A page that
  // fails calls `failure` with its error, and `finish` is then never called. An invalid
  // range calls neither.
  void getAllSectionsReadyToDownloadWith(const std::shared_ptr<ZQBook>& book, qint64 startIndex, qint64 endIndex,
                                         const std::function<void()>& finish, const Failure& failure);

  // Whether the page is missing or was stored on another calendar day than today.
  static bool isBookSectionOutOfDate(qint64 bookId, qint64 pageNum);

 private:
  ZQDataManager() = default;

  mutable std::mutex m_mutex;
  BookCoversRequester m_coversRequester;
  ReaderCacheCleaner m_readerCleaner;
};

}  // namespace zq
