/*
 * Stores chapter texts as files and clears them, with the database rows that go with them, when
 * books are dropped or the account changes. Paths are derived from the ids alone, so saving,
 * reading and cleaning meet at the same file without a lookup. Work owned by other modules goes
 * through hooks, copied under a mutex and called after it is released. Only the account switch
 * puts itself on the serial queue; the other methods run on the caller's thread.
 */
#include "reader/text/ZQRReadStorageHelper.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <mutex>

#include "base/MD5.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "reader/text/ZQRBookDetail.h"
#include "reader/text/ZQRChapterStore.h"
#include "reader/text/ZQRDownloadStoreHelper.h"

namespace zq {

namespace {

std::mutex g_zqrStorageHooksMutex;
ZQRReadStorageHooks& zqrStorageHooks() {
  static ZQRReadStorageHooks hooks;
  return hooks;
}
// Returns a copy, so a hook runs without the mutex held and may itself call setHooks without a
// deadlock.
ZQRReadStorageHooks zqrCurrentHooks() {
  std::lock_guard lock(g_zqrStorageHooksMutex);
  return zqrStorageHooks();
}

// The most bytes one stored chapter text may have when read back.
constexpr qint64 kZQRMaxStoredTextBytes = 64LL * 1024 * 1024;

}  // namespace

void ZQRReadStorageHelper::setHooks(ZQRReadStorageHooks hooks) {
  std::lock_guard lock(g_zqrStorageHooksMutex);
  zqrStorageHooks() = std::move(hooks);
}

SerialQueue& ZQRReadStorageHelper::queue() {
  // For the process's life: a queue cannot stop once the application object is gone.
  static SerialQueue* q = new SerialQueue(QStringLiteral("ZQRReadStorage"));
  return *q;
}

QString ZQRReadStorageHelper::cacheRoot() { return Paths::documents() + QStringLiteral("/ReadCache"); }

QString ZQRReadStorageHelper::bookFolder(qint64 bookId) {
  return cacheRoot() + QLatin1Char('/') + MD5DigestToNSString(QString::number(bookId));
}

QString ZQRReadStorageHelper::chapterTextPath(qint64 bookId, qint64 chapterId) {
  return bookFolder(bookId) + QLatin1Char('/') + MD5DigestToNSString(QString::number(chapterId)) +
         QStringLiteral(".txt");
}

// Lies in the same folder as the text, so removing the book's folder drops both.
QString ZQRReadStorageHelper::chapterPagesPath(qint64 bookId, qint64 chapterId) {
  return bookFolder(bookId) + QLatin1Char('/') + MD5DigestToNSString(QString::number(chapterId)) +
         QStringLiteral(".pages");
}

std::optional<QString> ZQRReadStorageHelper::readChapterText(qint64 bookId, qint64 chapterId) {
  QFile file(chapterTextPath(bookId, chapterId));
  if (!file.open(QIODevice::ReadOnly) || file.size() > kZQRMaxStoredTextBytes) return std::nullopt;
  const QByteArray bytes = file.readAll();
  QString text = QString::fromUtf8(bytes);
  // Invalid UTF-8 decodes to replacement characters, which encode to other bytes than those read,
  // so the comparison catches it.
  if (text.toUtf8() != bytes) return std::nullopt;  // damaged: not what we wrote
  return text;
}

// Tests existence only: readChapterText can still return nothing for a file that is too large or
// damaged.
bool ZQRReadStorageHelper::hasChapterText(qint64 bookId, qint64 chapterId) {
  return QFile::exists(chapterTextPath(bookId, chapterId));
}

// The text goes to a temporary file that replaces the old one at commit, so a failed write leaves
// an earlier text in place.
bool ZQRReadStorageHelper::saveChapterText(qint64 bookId, qint64 chapterId, const QString& text) {
  if (!QDir().mkpath(bookFolder(bookId))) return false;
  QSaveFile file(chapterTextPath(bookId, chapterId));
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = text.toUtf8();
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

// The rows are deleted even when the folder is missing or cannot be removed completely.
void ZQRReadStorageHelper::cleanBookContentWithBookId(qint64 bookId) {
  QDir folder(bookFolder(bookId));
  if (folder.exists()) folder.removeRecursively();
  ZQRDownloadStoreHelper::deleteBook(bookId);
}

// Joins the downloaded books with the history and cleans each id once. With downloads 5 and 7,
// history 7 and 9, and 7 on the shelf, it cleans 5 and 9. The shelf hook must be registered before
// this runs, since without it no book is spared.
void ZQRReadStorageHelper::cleanAllBookContentWithoutShelf() {
  const ZQRReadStorageHooks hooks = zqrCurrentHooks();
  QList<qint64> ids = ZQRDownloadStoreHelper::downloadedBookIds();
  if (hooks.historyBookIds) ids += hooks.historyBookIds();
  QSet<qint64> seen;
  for (qint64 id : ids) {
    if (seen.contains(id)) continue;
    seen.insert(id);
    if (hooks.isBookOnShelf && hooks.isBookOnShelf(id)) continue;
    cleanBookContentWithBookId(id);
  }
}

void ZQRReadStorageHelper::cleanAllBookInfoAndChapters() {
  ZQDBOperation& db = ZQDBManager::shareDBManager().dbOperation();
  db.transationModifyRecordBySqlStrs({ZQStatement("delete from ReadChapterList"),
                                      ZQStatement("delete from ReadBookDetail"),
                                      ZQStatement("delete from ReadAutoBuy")});
}

// The caller waits until the whole switch is done. Leaving the guest account and leaving a real
// one clear different things; the steps after the branch apply to both.
void ZQRReadStorageHelper::handleUserLoginWithOldUserId(qint64 oldUserId, qint64 newUserId) {
  if (oldUserId == newUserId) return;
  queue().sync([oldUserId, newUserId] {
    const ZQRReadStorageHooks hooks = zqrCurrentHooks();
    // From guest to an account the chapter rows go, while the cached texts and their download rows
    // stay.
    if (oldUserId == kGuestUserId) {
      ZQRChapterStore::deleteAllChapters();
    } else {
      ZQRChapterStore::clearAllChapterBuyState();
      if (hooks.removeHardAllBoughtBook) hooks.removeHardAllBoughtBook();
      // Book records go only when one real account replaces another: 12 to 34 removes them, 12 to
      // the guest id keeps them.
      if (newUserId != kGuestUserId && hooks.removeHardAllBookInfo) hooks.removeHardAllBookInfo();
      QDir(cacheRoot()).removeRecursively();
      // Goes with the removal of the cache folder: rows left behind would report chapters as
      // downloaded whose texts are gone.
      ZQRDownloadStoreHelper::deleteAll();
    }
    // A whole-book purchase belongs to the account that made it, as the chapters' marks do.
    ZQRBookDetail::clearAllBuyState();
    if (hooks.deleteAllReadPriceList) hooks.deleteAllReadPriceList();
    ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(ZQStatement("delete from ReadAutoBuy"));
    UserDefaults::standard().removeObjectForKey(QString::fromLatin1(kShelfSyncAllKey));
    UserDefaults::standard().removeObjectForKey(QString::fromLatin1(kShelfSyncHistoryKey));
  });
}

}  // namespace zq
