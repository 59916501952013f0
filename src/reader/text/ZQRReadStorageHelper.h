#pragma once
// The reader's stored texts and their clean-ups. Chapter texts and their page files live
// under "ReadCache" in the documents folder: one folder per book, named by the MD5 of the
// book id, holding one text file per chapter named by the MD5 of the chapter id (".txt"),
// beside its page file (".pages"). Files are written whole (QSaveFile), so a reader never
// meets half a file. The operations that touch several stores run on the helper's own
// serial queue.
//
// What the shelf and the payment model own is reached through ZQRReadStorageHooks, which
// they register at start-up; an unset hook does nothing (and counts a book as not shelved).
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace zq {

class SerialQueue;

struct ZQRReadStorageHooks {
  std::function<bool(qint64 bookId)> isBookOnShelf;
  std::function<QList<qint64>()> historyBookIds;
  std::function<void()> removeHardAllBoughtBook;
  std::function<void()> removeHardAllBookInfo;
  std::function<void()> deleteAllReadPriceList;
};

class ZQRReadStorageHelper {
 public:
  ZQRReadStorageHelper() = delete;

  static void setHooks(ZQRReadStorageHooks hooks);
  static SerialQueue& queue();

  static QString cacheRoot();
  static QString bookFolder(qint64 bookId);
  static QString chapterTextPath(qint64 bookId, qint64 chapterId);
  static QString chapterPagesPath(qint64 bookId, qint64 chapterId);

  static std::optional<QString> readChapterText(qint64 bookId, qint64 chapterId);
  static bool hasChapterText(qint64 bookId, qint64 chapterId);
  // Writes the decrypted text whole; false (and nothing left behind) when it cannot.
  static bool saveChapterText(qint64 bookId, qint64 chapterId, const QString& text);

  // The book's cached folder (when it exists) and its download rows.
  static void cleanBookContentWithBookId(qint64 bookId);
  // Every book with a download row or a history entry that is not on the shelf.
  static void cleanAllBookContentWithoutShelf();
  // Every stored chapter, book and automatic-purchase row.
  static void cleanAllBookInfoAndChapters();
  // The account switch, synchronously on the helper's queue; nothing when the ids are equal.
  static void handleUserLoginWithOldUserId(qint64 oldUserId, qint64 newUserId);

  // The day keys of the shelf's synchronisations, removed at every account switch.
  static constexpr const char* kShelfSyncAllKey = "kBookShelfSyncWithBookShelfTypeAll";
  static constexpr const char* kShelfSyncHistoryKey = "kBookShelfSyncWithHistory";
  static constexpr qint64 kGuestUserId = -10000;
};

}  // namespace zq
