#pragma once
// The reader's reading history: one entry per book with the position reached in it, the
// most recently saved first, at most 20 books. Entries live in BookHistoryStoreTable of
// the bookshelf's own database file; the class operations are the store and may be called
// from any thread (each runs synchronously on the history's own queue). The whole list is
// uploaded to the service's recent-listen collection when a book is new to it, after a
// deletion and once a day.
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "reader/framework/base/ZQRModel.h"

namespace zq {

class ZQDBQueue;
class ZQDatabase;

class ZQRBookHistoryInfo : public ZQRModel {
 public:
  qint64 bookId = 0;
  QString name;
  QString cover;
  qint64 chapterId = 0;
  qint64 chapterSection = 0;
  qint64 chapterPageOffset = 0;
  qint64 totalSection = 0;
  QString createTime;  // local "yyyy-MM-dd HH:mm:ss" of the last save
  qint64 characterOffset = 0;

  static constexpr int kMaxEntries = 20;
  using Ptr = std::shared_ptr<ZQRBookHistoryInfo>;

  static std::shared_ptr<ZQDBQueue> dbQueue();
  // Forgets the open queue (tests move the caches folder between cases).
  static void resetStore();

  // Saves the position: the newest entry, the shelf row's progress and, for a book new to
  // the history, an upload. A null record is ignored.
  static void addBookHistoryInfo(const Ptr& info);
  // Removes the book's entry and uploads the rest; a book not on the shelf loses its
  // cached chapters.
  static void deleteBookHistoryInfoForBookId(qint64 bookId);
  static void deleteBookHistoryInfoForSequence(qint64 sequence);
  // The `length` newest entries, newest first; empty for none.
  static QList<Ptr> getBookHistoryInfoListForLength(qint64 length);
  // The book's entry; none when the book was never read (or the store cannot open).
  static Ptr getBookHistoryInfoForBookId(qint64 bookId);
  static Ptr getBookHistoryInfoForIndex(qint64 sequence);
  static bool isAddedBookHistoryInfoForBookId(qint64 bookId);
  static qint64 bookHistoryInfoCount();
  static void updateBookHistoryCover(const QString& cover, qint64 bookId);
  // Uploads the whole history; the completion (main thread) gets 0 on success, 100 on
  // any failure.
  static void syncHistoryInfo(std::function<void(quint64 status)> completion = nullptr);
  // Deletes every entry, without upload.
  static void removeHardBookHistory();

  // ---- the local store, without uploads ----
  // Writes `info` as the newest entry (replacing the book's earlier one, stamped with the
  // current local time) and drops the oldest entry beyond 20. Each write of several
  // statements is one transaction: a crash or a failed statement leaves the rows as before.
  static void addStoreBookHistoryInfo(const Ptr& info);
  static void deleteStoreBookHistoryInfoForBookId(qint64 bookId);
  static void deleteStoreBookHistoryInfoForSequence(qint64 sequence);
  static void deleteLastBookHistoryInfo();

  // ---- statements on an open database ----
  static void insertBookHistoryInfo(const ZQRBookHistoryInfo& info, ZQDatabase& db);
  static void deleteBookHistoryInfoWithId(qint64 bookId, ZQDatabase& db);
  static std::optional<qint64> sequenceWithHistoryBookId(qint64 bookId, ZQDatabase& db);
};

}  // namespace zq
