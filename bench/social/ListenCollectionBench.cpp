// Two collection paths against their bare floors on the same database file:
// - the own-kind read: the 20 own collections, each with its capped item count and cover,
//   over 2,000 items (what the collection sheet and the "mine" tab show), against the same
//   statements run bare through sqlite3;
// - one daily sync's local work: reading 2,000 pending items and building their change list
//   text, then storing a 2,000-item download, against the same statements run bare with the
//   text built directly in a QString. Before timing, both sides must build the same change
//   list and store the same rows.
// Prints each pair's ratio: the median of the repetitions and their range.
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQCollection.h"
#include "models/ZQListenCollection.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Paths.h"
#include "social/ZQListenCollectionManager.h"
#include "social/ZQUserCollectionSync.h"
#include "support/ScratchDatabase.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <utility>
#include <sqlite3.h>

namespace {

using zq::ZQCollection;
using zq::ZQList;
using zq::ZQListenCollectionManager;

// The fixture spreads items by i % kFolders, so kItems must stay a multiple of it for equal
// shares: 2000 / 20 gives 100 synced items to a collection, the count both read benchmarks test
// for.
constexpr int kFolders = 20;
// Also the number of pending rows each sync side must read. The bare read carries a literal limit
// of 2000, so a larger value here would make its n != kItems test fail.
constexpr int kItems = 2000;
constexpr int kRepetitions = 10;
// Collection ids run from 1000 to 1019.
constexpr qint64 kFirstFolder = 1000;
// Lies far above the fixture's own item ids, 1 to 4000, so "c_id >= kDownloadBase" picks out the
// stored download and leaves the fixture rows alone.
constexpr qint64 kDownloadBase = 500000;  // entity ids of the downloaded items

using Fixture = zq::bench::ScratchDatabase;

// 20 own collections holding 2,000 synced items (100 each), and 2,000 pending adds.
bool fill(sqlite3* db) {
  // Rows already in the table could be counted among the own collections and break the test for
  // exactly kFolders of them.
  sqlite3_exec(db, "delete from listenCollection", nullptr, nullptr, nullptr);
  sqlite3_stmt* folder = nullptr;
  sqlite3_prepare_v2(db,
                     "insert into listenCollection (lc_id, lc_name, lc_type, lc_state, lc_backFolderType, lc_userId, "
                     "lc_itemsCount, lc_cover) values (?, ?, 1, 0, ?, 7, 100, 'c')",
                     -1, &folder, nullptr);
  sqlite3_stmt* item = nullptr;
  sqlite3_prepare_v2(db,
                     "insert into Collection (c_id, c_entityId, c_entityType, c_listenCollect_id, c_recordState, "
                     "c_updateState, c_cover, c_title, c_updateTime, c_author, c_announcer) "
                     "values (?, ?, 4, ?, ?, 0, ?, ?, ?, 'a', 'n')",
                     -1, &item, nullptr);
  // A statement that failed to prepare is null. Both loops are then skipped, and finalizing null
  // further down does nothing.
  bool ok = folder && item;
  for (int f = 0; ok && f < kFolders; ++f) {
    const QByteArray name = QStringLiteral("听单%1").arg(f).toUtf8();
    sqlite3_bind_int64(folder, 1, kFirstFolder + f);
    // SQLITE_TRANSIENT makes SQLite copy the bytes; name is destroyed at the end of each turn
    // while the binding outlives it.
    sqlite3_bind_text(folder, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    // Only the first collection, id 1000, gets lc_backFolderType 1, the value that moves a
    // collection to the head of the list in bareOwnRead.
    sqlite3_bind_int64(folder, 3, f == 0 ? 1 : 0);
    ok = sqlite3_step(folder) == SQLITE_DONE;
    // A stepped statement must be reset before it takes new bindings. The old bindings survive the
    // reset, but each turn binds all the parameters again.
    sqlite3_reset(folder);
  }
  // The first 2,000 rows are synced (c_recordState 1), the next 2,000 pending (0). Row i = 2003
  // gets c_id 2004, collection 1003 and state 0, so each collection ends up with 100 rows of each
  // state.
  for (int i = 0; ok && i < 2 * kItems; ++i) {
    const bool pending = i >= kItems;
    const QByteArray cover = QStringLiteral("http://127.0.0.1/c/%1.jpg").arg(i).toUtf8();
    const QByteArray title =
        ZQCollection::unionTitleWithEntityTitle(QStringLiteral("书名%1").arg(i), QStringLiteral("简介")).toUtf8();
    sqlite3_bind_int64(item, 1, 1 + i);
    sqlite3_bind_int64(item, 2, 10000 + i);
    sqlite3_bind_int64(item, 3, kFirstFolder + i % kFolders);
    sqlite3_bind_int64(item, 4, pending ? 0 : 1);
    sqlite3_bind_text(item, 5, cover.constData(), int(cover.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(item, 6, title.constData(), int(title.size()), SQLITE_TRANSIENT);
    // Times are whole seconds and differ from row to row, so ordering by c_updateTime gives one
    // fixed order for the change list.
    sqlite3_bind_double(item, 7, 1.7e9 + i);
    ok = sqlite3_step(item) == SQLITE_DONE;
    sqlite3_reset(item);
  }
  sqlite3_finalize(folder);
  sqlite3_finalize(item);
  return ok;
}

// Builds the database on the first call and hands the same one to all benchmarks and to the check.
// A failure is remembered through tried, so later calls return null without another attempt;
// callers test for null before using it. The static pointer keeps the database's directory object
// alive until the program exits.
const Fixture* fixture() {
  static std::unique_ptr<Fixture> f;
  static bool tried = false;
  if (!tried) f = zq::bench::makeScratchDatabase(fill);
  tried = true;
  return f.get();
}

// The download the sync stores: 2,000 items of the first collection.
ZQList<ZQCollection> download() {
  // Built outside the timed loops, and the same values go to both sides. Ids run from 500000 to
  // 501999, types alternate between 2 and 4, and all items belong to collection 1000.
  ZQList<ZQCollection> items;
  for (int i = 0; i < kItems; ++i) {
    auto c = std::make_shared<ZQCollection>();
    c->collectId = kDownloadBase + i;
    c->entityId = kDownloadBase + i;
    c->entityType = i % 2 ? 4 : 2;
    c->belongListenCollectionId = kFirstFolder;
    c->setTitle(ZQCollection::unionTitleWithEntityTitle(QStringLiteral("下载%1").arg(i), QString()));
    c->setCover(QStringLiteral("http://127.0.0.1/d/%1.jpg").arg(i));
    c->setAuthor(QStringLiteral("作者"));
    c->setAnnouncer(QStringLiteral("主播"));
    c->updateTime = 1.7e9 + i;
    items.append(std::move(c));
  }
  return items;
}

using zq::bench::columnText;

// ---- Own-kind read ----

void appOwnRead(benchmark::State& state) {
  // Times the application's path: one query for the list, then a count and a cover lookup for each
  // collection, as the bare side does with its prepared statements.
  if (!fixture()) return state.SkipWithError("fixture failed");
  // Points the application's code at the fixture's directory, so that it works on the file the
  // bare side opens by path.
  zq::Paths::setRoot(fixture()->root->path());
  for (auto _ : state) {
    auto folders = ZQListenCollectionManager::getAllListenCollectionsFromLocalWithType(1);
    for (const auto& f : folders) {
      // The looked-up count and cover replace whatever the collection's own row supplied.
      f->itemsCount = ZQListenCollectionManager::getItemsCountInListenCollection(f->folderId);
      f->collectionCover = ZQListenCollectionManager::getListenCollectionCoverWithId(f->folderId);
    }
    if (folders.size() != kFolders || folders.last()->itemsCount != 100) state.SkipWithError("wrong result");
    benchmark::DoNotOptimize(folders);
  }
}

// The floor for appOwnRead. The connection, the three statements and the column positions are set
// up once before timing, so an iteration pays just for stepping the statements and filling the
// objects.
void bareOwnRead(benchmark::State& state) {
  if (!fixture()) return state.SkipWithError("fixture failed");
  sqlite3* db = nullptr;
  sqlite3_open_v2(fixture()->file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_stmt *list = nullptr, *count = nullptr, *cover = nullptr;
  sqlite3_prepare_v2(db, "select * from listenCollection where lc_type = 1 and lc_state = 0 order by lc_id desc", -1,
                     &list, nullptr);
  // The inner limit stops the scan at 100 matches. A collection here holds 100 synced and 100
  // pending items, so 200 rows match and the result is still 100; items added to collection 1000
  // by the sync don't change it either.
  sqlite3_prepare_v2(db,
                     "select count(*) from (select 1 from Collection where c_listenCollect_id = ? and "
                     "c_recordState != -1 and c_updateState < 2 limit 100)",
                     -1, &count, nullptr);
  // The cover comes from the synced item with the lowest id. Collection 1003 takes it from c_id 4,
  // that is, /c/3.jpg; pending items are passed over.
  sqlite3_prepare_v2(db,
                     "select c_cover from Collection where c_listenCollect_id = ? and c_recordState = 1 and "
                     "c_updateState < 2 order by c_id asc limit 1",
                     -1, &cover, nullptr);
  // "select *" returns columns in the table's order, so positions are looked up by name, ignoring
  // ASCII case. The result is -1 when no column has the name.
  auto column = [&](const char* name) {
    for (int i = 0; i < sqlite3_column_count(list); ++i) {
      if (sqlite3_stricmp(sqlite3_column_name(list, i), name) == 0) return i;
    }
    return -1;
  };
  const int id = column("lc_id"), name = column("lc_name"), back = column("lc_backFolderType"),
            type = column("lc_type"), user = column("lc_userId"), nick = column("lc_nickName");
  for (auto _ : state) {
    ZQList<zq::ZQListenCollection> folders;
    while (sqlite3_step(list) == SQLITE_ROW) {
      auto f = std::make_shared<zq::ZQListenCollection>();
      f->folderId = sqlite3_column_int64(list, id);
      f->collectionName = columnText(list, name);
      f->backFolderType = sqlite3_column_int64(list, back);
      f->colectionType = sqlite3_column_int64(list, type);
      f->authorId = sqlite3_column_int64(list, user);
      f->nickName = columnText(list, nick);
      // The query gives ids 1019 down to 1000. Collection 1000 has type 1 and goes to the front,
      // so the final order is 1000, 1019, 1018 and so on to 1001.
      if (f->backFolderType == 1) {
        folders.prepend(std::move(f));
      } else {
        folders.append(std::move(f));
      }
    }
    // Rewinds the list for the next iteration.
    sqlite3_reset(list);
    for (const auto& f : folders) {
      sqlite3_bind_int64(count, 1, f->folderId);
      if (sqlite3_step(count) == SQLITE_ROW) f->itemsCount = sqlite3_column_int64(count, 0);
      // The count was stepped once and not run to its end, so the reset is what finishes it and
      // lets the next collection's id be bound.
      sqlite3_reset(count);
      sqlite3_bind_int64(cover, 1, f->folderId);
      if (sqlite3_step(cover) == SQLITE_ROW) f->collectionCover = columnText(cover, 0);
      sqlite3_reset(cover);
    }
    // The same test as on the application's side, so a query that silently returned too little
    // can't pass as a fast one.
    if (folders.size() != kFolders || folders.last()->itemsCount != 100) state.SkipWithError("wrong result");
    benchmark::DoNotOptimize(folders);
  }
  // Statements go before their connection; sqlite3_close_v2 would otherwise put off the real close
  // until the last of them is finalized.
  sqlite3_finalize(list);
  sqlite3_finalize(count);
  sqlite3_finalize(cover);
  sqlite3_close_v2(db);
}

// ---- Daily sync's local work ----
// Each side is one call an iteration (kept as a call, for scripts/bench-instructions):
// the change list text it built, empty when the store failed.

[[gnu::noinline]] QString oursSyncLocal(zq::ZQDBManager& manager, const ZQList<ZQCollection>& items) {
  // Iterations can repeat this read because nothing uses up the pending rows: the download is
  // stored with c_recordState 1, so the same 2,000 rows come back each time.
  auto pending = manager.queryUserCollectionsWithRecordState(0);
  // The bare side writes "opType":0 as fixed text, and the two lists must match character for
  // character.
  for (const auto& c : pending) c->stateType = 0;
  QString list = zq::ZQUserCollectionSync::buildCollectionToServerJsonParamWithArray(pending);
  // A wrong pending count returns before anything is stored. The empty string stands for failure,
  // which works because a list built from 2,000 items is never empty.
  if (pending.size() != kItems || !manager.saveCollections(items)) return QString();
  return list;
}

// The floor for oursSyncLocal: one connection with its three statements, prepared once and reused
// by each syncLocal call. The constructor uses fixture() without a test, so callers must have
// checked that it isn't null.
class BareSync {
 public:
  BareSync() {
    sqlite3_open_v2(fixture()->file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_prepare_v2(m_db,
                       "select c_entityId, c_entityType, c_updateTime, c_listenCollect_id from Collection where "
                       "c_recordState = 0 and c_updateState < 2 order by c_updateTime desc, c_id desc limit 2000",
                       -1, &m_read, nullptr);
    sqlite3_prepare_v2(m_db, "select * from Collection where c_updateState = 1 order by c_updateTime desc, c_id desc",
                       -1, &m_marked, nullptr);
    // Columns that don't vary are literals in the statement, leaving nine parameters.
    // c_recordState is 1, which keeps the stored rows out of the pending read above.
    sqlite3_prepare_v2(m_db,
                       "insert or replace into Collection (c_id, c_entityId, c_entityType, c_cover, c_title, c_hot, "
                       "c_entityState, c_announcer, c_author, c_countAudio, c_countComment, c_updateState, "
                       "c_recordState, c_source, c_updateTime, c_listenCollect_id, c_version, c_payType, c_strategy) "
                       "values (?, ?, ?, ?, ?, 0, 0, ?, ?, 0, 0, 0, 1, 0, ?, ?, '0', 0, 0)",
                       -1, &m_store, nullptr);
  }
  ~BareSync() {
    sqlite3_finalize(m_read);
    sqlite3_finalize(m_marked);
    sqlite3_finalize(m_store);
    sqlite3_close_v2(m_db);
  }
  // The object owns its handles; a copy would finalize the statements and close the connection a
  // second time.
  BareSync(const BareSync&) = delete;
  BareSync& operator=(const BareSync&) = delete;

  // Reads the pending rows into the change list, runs the marked-rows query, then stores the items
  // in one transaction. Returns the list, or an empty string when the row count is off or an
  // insert failed.
  [[gnu::noinline]] QString syncLocal(const ZQList<ZQCollection>& items) {
    QString list;
    int n = 0;
    while (sqlite3_step(m_read) == SQLITE_ROW) {
      const qint64 type = sqlite3_column_int64(m_read, 1);
      // The first row opens the object and its array, and later ones put a comma before
      // themselves. Two rows give {"list":[ a , b ]} once the closing brackets are added after the
      // loop.
      list += n++ ? QStringLiteral(",") : QStringLiteral("{\"list\":[");
      list += QStringLiteral("{\"srcType\":%1,\"srcEntityId\":%2,\"createTime\":\"%3\",\"opType\":0,\"folderId\":%4}")
                  .arg(type == 4 ? 3 : type)
                  .arg(sqlite3_column_int64(m_read, 0))
                  .arg(QDateTime::fromMSecsSinceEpoch(qint64(sqlite3_column_double(m_read, 2) * 1000), zq::Device::timeZone())
                           .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                  .arg(sqlite3_column_int64(m_read, 3));
    }
    sqlite3_reset(m_read);
    if (n) list += QStringLiteral("]}");
    // The rows are stepped through for the cost of the query and then dropped. Neither the fixture
    // nor the stored download sets c_updateState to 1, so the loop ends at its first step.
    while (sqlite3_step(m_marked) == SQLITE_ROW) {
    }
    sqlite3_reset(m_marked);
    // Without an explicit transaction each of the 2,000 inserts would commit by itself, and the
    // time would be mostly that of the commits.
    sqlite3_exec(m_db, "begin", nullptr, nullptr, nullptr);
    bool ok = true;
    for (const auto& c : items) {
      // These buffers live for one turn of the loop, hence the copying SQLITE_TRANSIENT binds
      // below.
      const QByteArray cover = c->cover.toUtf8(), title = c->title.toUtf8(), announcer = c->announcer.toUtf8(),
                       author = c->author.toUtf8();
      sqlite3_bind_int64(m_store, 1, c->collectId);
      sqlite3_bind_int64(m_store, 2, c->entityId);
      sqlite3_bind_int64(m_store, 3, c->entityType);
      sqlite3_bind_text(m_store, 4, cover.constData(), int(cover.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(m_store, 5, title.constData(), int(title.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(m_store, 6, announcer.constData(), int(announcer.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(m_store, 7, author.constData(), int(author.size()), SQLITE_TRANSIENT);
      sqlite3_bind_double(m_store, 8, c->updateTime);
      sqlite3_bind_int64(m_store, 9, c->belongListenCollectionId);
      // The step comes first in the condition, so the remaining rows are still stored after a
      // failure while ok stays false.
      ok = sqlite3_step(m_store) == SQLITE_DONE && ok;
      sqlite3_reset(m_store);
    }
    sqlite3_exec(m_db, "commit", nullptr, nullptr, nullptr);
    if (n != kItems || !ok) return QString();
    return list;
  }

 private:
  sqlite3* m_db = nullptr;
  sqlite3_stmt *m_read = nullptr, *m_marked = nullptr, *m_store = nullptr;
};

// The manager and the download are made ready before the loop, so an iteration times just the
// oursSyncLocal call.
void appSyncLocal(benchmark::State& state) {
  if (!fixture()) return state.SkipWithError("fixture failed");
  zq::Paths::setRoot(fixture()->root->path());
  auto& manager = zq::ZQDBManager::shareDBManager();
  const auto items = download();
  for (auto _ : state) {
    const QString list = oursSyncLocal(manager, items);
    if (list.isEmpty()) state.SkipWithError("wrong result");
    benchmark::DoNotOptimize(list);
  }
}

// The connection opens and the statements are prepared before the loop; they are released when
// bare goes out of scope.
void bareSyncLocal(benchmark::State& state) {
  if (!fixture()) return state.SkipWithError("fixture failed");
  BareSync bare;
  const auto items = download();
  for (auto _ : state) {
    const QString list = bare.syncLocal(items);
    if (list.isEmpty()) state.SkipWithError("wrong result");
    benchmark::DoNotOptimize(list);
  }
}

// The stored download, row by row and column by column, as text.
QString storedDownload() {
  // Uses a read-only connection of its own, so it sees what a side has committed, not what that
  // side holds in memory.
  sqlite3* db = nullptr;
  sqlite3_open_v2(fixture()->file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* rows = nullptr;
  sqlite3_prepare_v2(db, "select * from Collection where c_id >= ? order by c_id", -1, &rows, nullptr);
  sqlite3_bind_int64(rows, 1, kDownloadBase);
  QString out;
  while (sqlite3_step(rows) == SQLITE_ROW) {
    // Goes through all the table's columns, including those an insert doesn't name, so a
    // difference in defaults shows too. A row reads as name=value; pairs ending in a newline, and
    // rows are ordered by c_id so that the two texts line up.
    for (int i = 0; i < sqlite3_column_count(rows); ++i) {
      out += QString::fromUtf8(sqlite3_column_name(rows, i)) + QLatin1Char('=') + columnText(rows, i) +
             QLatin1Char(';');
    }
    out += QLatin1Char('\n');
  }
  sqlite3_finalize(rows);
  sqlite3_close_v2(db);
  return out;
}

// Both sides of the sync build the same change list and store the same rows (the download
// taken out again between them), or the ratio would not compare like with like.
bool sameSync() {
  if (!fixture()) return false;
  zq::Paths::setRoot(fixture()->root->path());
  const auto items = download();
  const auto clear = [] {
    sqlite3* db = nullptr;
    sqlite3_open_v2(fixture()->file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* drop = nullptr;
    sqlite3_prepare_v2(db, "delete from Collection where c_id >= ?", -1, &drop, nullptr);
    sqlite3_bind_int64(drop, 1, kDownloadBase);
    sqlite3_step(drop);
    sqlite3_finalize(drop);
    sqlite3_close_v2(db);
  };
  // Starts both sides from the same state.
  clear();
  const QString ours = oursSyncLocal(zq::ZQDBManager::shareDBManager(), items);
  const QString oursRows = storedDownload();
  // Without this second removal, a bare side that stored nothing would still find our rows in
  // place and appear to match.
  clear();
  // Declared outside the block so that they outlive bare, whose connection is closed before the
  // results are compared.
  QString floor, floorRows;
  {
    BareSync bare;
    floor = bare.syncLocal(items);
    floorRows = storedDownload();
  }
  // The tests for empty text matter: two sides that both failed would each return an empty string
  // and compare equal.
  const bool same = !ours.isEmpty() && ours == floor && !oursRows.isEmpty() && oursRows == floorRows;
  if (!same) {
    std::fprintf(stderr, "daily sync: the change lists %s (%d and %d characters), the stored rows %s\n",
                 ours == floor ? "agree" : "differ", int(ours.size()), int(floor.size()),
                 oursRows == floorRows ? "agree" : "differ");
  }
  return same;
}

}  // namespace

// Each ratio pair names its two benchmarks by the names they are registered under, the
// application's first and the floor second, so renaming one means changing both places. sameSync
// is handed over as the check.
int main(int argc, char** argv) {
  return zq::bench::runPairedMain(argc, argv,
                                  {{"BM_AppOwnRead", appOwnRead},
                                   {"BM_BareOwnRead", bareOwnRead},
                                   {"BM_AppSyncLocal", appSyncLocal},
                                   {"BM_BareSyncLocal", bareSyncLocal}},
                                  {{"own-kind read", "BM_AppOwnRead", "BM_BareOwnRead"},
                                   {"daily sync local work", "BM_AppSyncLocal", "BM_BareSyncLocal"}},
                                  kRepetitions, sameSync);
}
