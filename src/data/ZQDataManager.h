#pragma once
// The cache-first data facade's shared instance and its cache maintenance: the
// calendar-day freshness test of stored book details and chapter pages, the refresh of
// stored book covers after an upgrade, and the clearing of every cache.
//
// Two things it needs live above this library and are registered at start-up: the
// books-by-ids request (the server layer) and the reader's cache cleaning. Without them
// the cover refresh sends nothing and the cleaning skips the reader's caches.
#include <QJsonValue>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <mutex>
#include <optional>

namespace zq {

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

  // Clears the caches synchronously on the caller's thread; downloads, history,
  // collections, likes, messages and settings stay.
  void cleanCache();

 private:
  ZQDataManager() = default;

  mutable std::mutex m_mutex;
  BookCoversRequester m_coversRequester;
  ReaderCacheCleaner m_readerCleaner;
};

}  // namespace zq
