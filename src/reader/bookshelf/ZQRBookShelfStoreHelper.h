#pragma once
// The reader's bookshelf store: BookShelfStoreTable in the bookshelf's own database file,
// reached through class operations on the store's own serial queue, which makes the
// table when missing at every access. It remembers for every shelf book whether its
// addition or deletion still has to be told to the service, and runs the two-way
// synchronisation with the service's collection of reader books.
//
// Every operation runs synchronously on the calling thread except getBookShelfList
// (read on a serial queue, answered on the main thread) and the requests (started on the
// main thread; their completions run there). The operations taking a ZQDatabase run
// inside a block of the store's queue and never fetch the queue themselves.
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "reader/bookshelf/ZQRShelfBookInfo.h"

namespace zq {

class ZQDBQueue;
class ZQDatabase;
class ZQRBookDetail;

// Posted after a book is put on the shelf; user info {"bookId": id}. The sender is
// kZQRAddShelfNotificationSender: observers match the name and the book id.
inline constexpr const char* kAddShelfNotification = "AddShelfNotification";
extern const QObject* const kZQRAddShelfNotificationSender;

class ZQRBookShelfStoreHelper {
 public:
  // Called once, on the main thread, with the outcome's status and text.
  using SyncCompletion = std::function<void(quint64 status, const QString& message)>;
  using ListCompletion = std::function<void(const QList<ZQRShelfBookInfoPtr>& books)>;

  // "<caches>/BookShelfStore/BookShelfStore.sqlite"; the folder is made when missing. When
  // it cannot be made, the folder's own path (which no database opens).
  static QString BookShelfStorePath();
  static std::shared_ptr<ZQDBQueue> dbQueue();
  // Forgets the open queue (tests move the caches folder between cases).
  static void resetStore();

  // ---- used by the reader ----
  // Puts the book on the shelf (a row in state 0 at the top, unless it is there already),
  // uploads the addition at once and posts kAddShelfNotification.
  static void addShelfWithBookDetail(const std::shared_ptr<ZQRBookDetail>& detail);
  // Marks the books deleted and uploads the deletions; removes the rows when the service
  // confirms. Books not in the reading history lose their cached chapters either way.
  static void deleteFromBookShelfWithBookIds(const QList<qint64>& bookIds, SyncCompletion completion);
  static bool isAddedBookShelfForBookId(qint64 bookId);
  // A row whose state is not 1.
  static bool isStoredBookShelfForBookId(qint64 bookId);
  // The visible shelf (states 0 and 2), newest first; empty for none.
  static void getBookShelfList(ListCompletion completion);
  // Every row, deleted ones waiting to be sent included.
  static qint64 bookShelfInfoCount();
  static void updateBookStateForId(qint64 bookId, qint64 readSection, qint64 totalSection);
  static void updateBookWithId(qint64 bookId, qint64 readSection, qint64 totalSection);
  static void updateBookBoughtStateForId(qint64 bookId);
  static void updateBookBoughtStateLocalForId(qint64 bookId);
  static void resetUpdateStateWithBookId(qint64 bookId);
  static void updateShelfBookWithNewCover(const QString& cover, qint64 bookId);
  static void updateDownloadCountWithBookIdWithDownloadCount(qint64 bookId, qint64 count);
  // Adds `increase` to the stored count in one queue call; an unknown count (-1) stays
  // unknown.
  static void updateDownloadCountWithBookIdWithIncreaseCount(qint64 bookId, qint64 increase);
  // 0 when the book has no row.
  static qint64 downloadCountWithBookId(qint64 bookId);
  static void removeHardAllBookInfo();

  // ---- synchronisation ----
  // Type 0 (automatic): upload, then replace the table by the service's list; type 1
  // (manual): upload, then merge the service's list.
  static void syncBookShelfWithType(int type, SyncCompletion completion);
  static void postAddAndDeleteBooks(SyncCompletion completion);
  static void postAddAndDeleteBooksWhenLogin(SyncCompletion completion);
  static void pullBooksManual(SyncCompletion completion);
  static void pullBooksAuto(SyncCompletion completion);
  static void mergeBookInfoList(const QList<ZQRShelfBookInfoPtr>& books);

  // ---- one queue call each; those of several statements are one transaction (a crash or
  // a failed statement leaves the table as it was) ----
  static void storeShelfBookWithDetail(const std::shared_ptr<ZQRBookDetail>& detail);
  static void markDeleteBookInfoWithId(qint64 bookId);
  static void removeHardWithBookInfoId(qint64 bookId);
  // Records (bookId, updateTime, operateState) of the rows in a state, in table order.
  static QList<ZQRShelfBookInfoPtr> booksForOperateState(quint64 state);
  static QList<std::optional<qint64>> collectionIdsForOperateState(quint64 state);
  static QList<qint64> bookIdsForOperateState(quint64 state);
  static void updateNewAddOperateStateToNormalState();
  static void updateAllBooksToNewAddState();
  static void updateBookIdOperateState(qint64 bookId, quint64 state);
  static void removeDeletedBookInfos();
  static void removeHardBookInfosWithOperationState(quint64 state);
  // The book's readInfo; null when it has none.
  static QString getReadedInfoForBookId(qint64 bookId);
  // The visible row with the lowest sequence, as a full record.
  static ZQRShelfBookInfoPtr getFirstBookFromBookShelf();

  // ---- row operations on an open database ----
  static void printBookInfoInDatabase(ZQDatabase& db);
  static quint64 operateStateWithBookId(qint64 bookId, ZQDatabase& db);
  // Every field but readInfo and isContainFree.
  static ZQRShelfBookInfoPtr queryBookInfoWithBookId(qint64 bookId, ZQDatabase& db);
  static ZQRShelfBookInfoPtr queryBookWithSequence(qint64 sequence, ZQDatabase& db);
  static void insertBookInfo(const ZQRShelfBookInfo& info, ZQDatabase& db, quint64 operateState);
  static void insertBookInfo(const ZQRShelfBookInfo& info, ZQDatabase& db, quint64 operateState, bool isContainFree);
  static void updateBookInfoWithId(qint64 bookId, const ZQRShelfBookInfo& info, ZQDatabase& db);
  static void modifyBookInfoWithId(qint64 bookId, const ZQRShelfBookInfo& info, ZQDatabase& db);
  // The table's part of a merge; the caller updates the reading history's cover after
  // its transaction.
  static void mergeBookInfo(const ZQRShelfBookInfo& info, ZQDatabase& db);
  static void deleteBookInfoWithId(qint64 bookId, ZQDatabase& db);
  static void updateBookSequenceWithId(qint64 bookId, qint64 sequence, ZQDatabase& db);
  static void markDeleteBookInfoWithId(qint64 bookId, ZQDatabase& db);
  static void removeHardBookInfoWithId(qint64 bookId, ZQDatabase& db);
  static void removeHardBookInfoWithCollectionId(std::optional<qint64> collectionId, ZQDatabase& db);
  static void removeHardBookInfosWithOperationState(quint64 state, ZQDatabase& db);
  static void removeMarkedDeletedBookInfoIndataBase(ZQDatabase& db);
  static void resetSequenceInDatabase(ZQDatabase& db, qint64 deletedSequence);
};

}  // namespace zq
