#pragma once
// The reader's reading history: one entry per book with the position reached in it, the
// most recently saved first, at most 20 books. Entries live in BookHistoryStoreTable of
// the bookshelf's own database file; the class operations are the store and may be called
// from any thread.
#include <QString>
#include <memory>

namespace zq {

class ZQRBookHistoryInfo {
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

  // "<caches>/BookShelfStore/BookShelfStore.sqlite"; the folder is made when missing.
  static QString BookShelfStorePath();

  // The book's entry; none when the book was never read (or the store cannot open).
  static std::shared_ptr<ZQRBookHistoryInfo> getBookHistoryInfoForBookId(qint64 bookId);
  static bool isAddedBookHistoryInfoForBookId(qint64 bookId);
  static qint64 bookHistoryInfoCount();
  // Writes `info` as the newest entry (replacing the book's earlier one, stamped with the
  // current local time) and drops the oldest entry beyond 20. A null record is ignored.
  static void addStoreBookHistoryInfo(const std::shared_ptr<ZQRBookHistoryInfo>& info);
  // Deletes every entry.
  static void removeHardBookHistory();
  // Forgets the open queue (tests move the caches folder between cases).
  static void resetStore();
};

}  // namespace zq
