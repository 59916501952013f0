// The chapter page read: the app's own read of one 50-row page of a book's sections joined
// with their download rows (ZQDBManager::queryBookSetionFromDatabaseWithBookId, the read
// the chapter list and the book play-list loader use), through the read queue, against
// the same statement run bare through sqlite3 on one connection on the calling thread,
// reading the same columns into the same records. Both sides read the same file, at
// 1,000, 10,000 and 100,000 section rows (books of 1,000 sections; every fourth section
// downloaded). Prints each size's ratio: the median of the repetitions and their range.
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQSection.h"
#include "platform/foundation/Paths.h"
#include "support/RatioReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Builds one temporary database per table size, checks that the app's read and a bare sqlite3 read
// return equal records, then times both and prints their ratio. samePages runs first and, through
// fixtureFor, creates the databases that the benchmarks later find in the fixtures map. The bare
// reader opens its file by path, whereas the app's manager is steered through the process-wide
// root in zq::Paths, so that root has to be set before each use of the manager. main empties the
// map at the end, which removes the directories.
constexpr int kPage = 50;
constexpr int kBookSize = 1000;
// 1000 / 50 = 20 pages. The book size must stay a multiple of the page size, or the last page
// would be short and fail the checks for kPage records.
constexpr int kPagesPerBook = kBookSize / kPage;
// Whole multiples of kBookSize, so that the last book, the one being read, is full: 1, 10 and 100
// books.
constexpr int kSizes[] = {1000, 10000, 100000};
constexpr int kRepetitions = 12;

// The statement of the app's ascending page read, word for word.
constexpr const char* kPageRead =
    "select s.BS_section_id, s.BS_section_index, s.BS_name, s.BS_server_path, s.BS_local_path, "
    "s.BS_duration, s.BS_file_size, s.BS_download_price, s.BS_listen_price, s.BS_free_type, "
    "s.BS_section_hasBuy, s.BS_lyric, s.BS_strategy, d.d_downloadState, d.d_downloadProgress "
    "from T_book_sections s left join Download d on d.d_fakeEntityId = s.BS_fakeEntityId "
    "where s.BS_book_id = ? and s.PageNum = ? order by s.BS_section_index asc";

// Files live in memory-backed storage where there is one, so that neither side waits on
// the disk.
QString scratchRoot() {
  // QTemporaryDir replaces the XXXXXX with random characters, so runs side by side get directories
  // of their own.
  return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/zq-bench-XXXXXX")
                                                   : QDir::tempPath() + QStringLiteral("/zq-bench-XXXXXX");
}

// One root per table size, each with a database file of the app's current schema holding
// `rows` sections; made once, outside the timed part.
struct Fixture {
  // Owns the directory on disk: destroying it deletes the directory and the database in it. The
  // pointer also lets a Fixture be moved into the map.
  std::unique_ptr<QTemporaryDir> root;
  QString file;
  qint64 lastBook = 0;
};

// A std::map does not move its entries when others are added, so the pointers handed out by
// fixtureFor stay valid until main clears the map.
std::map<int, Fixture>& fixtures() {
  static std::map<int, Fixture> all;
  return all;
}

bool fill(const QString& path, int rows) {
  sqlite3* db = nullptr;
  // Without the create flag this opens only a file that exists, so the schema must have been set
  // up before.
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return false;
  // A single transaction around all inserts spares a commit per row and lets a failure undo the
  // whole fill.
  sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
  sqlite3_stmt* section = nullptr;
  sqlite3_prepare_v2(db,
                     "insert into T_book_sections (BS_section_id, BS_book_id, BS_download_price, BS_listen_price, "
                     "BS_duration, BS_file_size, BS_section_index, BS_name, BS_server_path, BS_free_type, "
                     "BS_section_hasBuy, BS_lyric, PageNum, AddedTime, BS_fakeEntityId, BS_strategy) "
                     "values (?, ?, 10, 5, ?, ?, ?, ?, ?, 0, 0, 1, ?, 1.7e9, ?, 0)",
                     -1, &section, nullptr);
  sqlite3_stmt* download = nullptr;
  sqlite3_prepare_v2(db,
                     "insert into Download (d_entityId, d_entityType, d_audioId, d_audioName, d_audioIndex, "
                     "d_downloadState, d_downloadProgress, d_fakeEntityId) values (?, 4, ?, ?, ?, 4, 1.0, ?)",
                     -1, &download, nullptr);
  // A failed prepare leaves its statement null, so testing the two pointers is enough.
  bool ok = section && download;
  for (int i = 0; ok && i < rows; ++i) {
    // Books and indexes count from 1. Row i = 1050 gets id 100001050, book 2 and index 51.
    const qint64 id = 100000000 + i;
    const qint64 book = 1 + i / kBookSize;
    const int index = 1 + i % kBookSize;
    const QByteArray name = QStringLiteral("第%1章 雨夜归人").arg(index).toUtf8();
    const QByteArray url = QStringLiteral("http://127.0.0.1/audio/%1/%2.mp3").arg(book).arg(index).toUtf8();
    // The text that joins the two tables: the same key goes into BS_fakeEntityId and
    // d_fakeEntityId, and kPageRead matches on it.
    const QByteArray key = QByteArray::number(id) + "_4";
    sqlite3_bind_int64(section, 1, id);
    sqlite3_bind_int64(section, 2, book);
    sqlite3_bind_int64(section, 3, 600 + i % 60);
    sqlite3_bind_int64(section, 4, 4800000 + i);
    sqlite3_bind_int64(section, 5, index);
    // SQLITE_TRANSIENT makes SQLite take its own copy, as these arrays die at the end of the
    // iteration. The length is in bytes, which for the Chinese name is more than its characters.
    sqlite3_bind_text(section, 6, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(section, 7, url.constData(), int(url.size()), SQLITE_TRANSIENT);
    // Division rounded up: index 50 gives (50 + 49) / 50 = 1, index 51 gives 2.
    sqlite3_bind_int64(section, 8, (index + kPage - 1) / kPage);
    sqlite3_bind_text(section, 9, key.constData(), int(key.size()), SQLITE_TRANSIENT);
    ok = sqlite3_step(section) == SQLITE_DONE;
    // A stepped statement must be reset before new values can be bound to it.
    sqlite3_reset(section);
    // A page holds 13 or 12 downloaded sections: offsets 0 to 48 on page 1, 52 to 96 on page 2.
    // The other rows get NULL download columns from the left join.
    if (ok && i % 4 == 0) {
      sqlite3_bind_int64(download, 1, book);
      sqlite3_bind_int64(download, 2, id);
      sqlite3_bind_text(download, 3, name.constData(), int(name.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int64(download, 4, index);
      sqlite3_bind_text(download, 5, key.constData(), int(key.size()), SQLITE_TRANSIENT);
      ok = sqlite3_step(download) == SQLITE_DONE;
      sqlite3_reset(download);
    }
  }
  sqlite3_finalize(section);
  sqlite3_finalize(download);
  // Both statements are finalized by now, which also works for a null one. After any failed insert
  // the tables are left as they were before the fill.
  sqlite3_exec(db, ok ? "commit" : "rollback", nullptr, nullptr, nullptr);
  sqlite3_close_v2(db);
  return ok;
}

// Returns the fixture for this size, building it on first use, or null if the schema or the fill
// fails. A failure is not stored, so a later call tries again. Only the building path sets the
// zq::Paths root; on a cached hit it may still point at another size, which is why callers set it
// themselves.
const Fixture* fixtureFor(int rows) {
  auto& all = fixtures();
  if (auto it = all.find(rows); it != all.end()) return &it->second;
  Fixture f;
  f.root = std::make_unique<QTemporaryDir>(scratchRoot());
  // Must come before the next line, which asks for the default database path under the current
  // root.
  zq::Paths::setRoot(f.root->path());
  f.file = zq::ZQDBOperation::defaultDBFilePath();
  {
    // The inner block ends the setup object before fill opens its own connection to the file.
    zq::ZQDBOperation setup(f.file);
    if (!setup.createOrUpdateDatabase()) return nullptr;
  }
  if (!fill(f.file, rows)) return nullptr;
  // For 10,000 rows: 1 + 9999 / 1000 = 10.
  f.lastBook = 1 + (rows - 1) / kBookSize;
  return &(all[rows] = std::move(f));
}

// Pages of the last book in turn: its rows are the last ones written, where a read that
// walks the table meets them last.
qint64 pageOf(qint64 n) { return 1 + n % kPagesPerBook; }

void appPageRead(benchmark::State& state, int rows) {
  const Fixture* f = fixtureFor(rows);
  if (!f) {
    state.SkipWithError("fixture failed");
    return;
  }
  zq::Paths::setRoot(f->root->path());
  auto& manager = zq::ZQDBManager::shareDBManager();
  // Done once untimed, so that the cost of opening does not fall on the first measured page.
  manager.queryBookSetionFromDatabaseWithBookId(f->lastBook, 1, 0);  // opens the file
  qint64 n = 0;
  for (auto _ : state) {
    // n keeps counting up and pageOf wraps it, so the loop goes through pages 1 to 20 again and
    // again. The page is also destroyed inside the loop, on both sides, so freeing the records is
    // timed as well.
    auto page = manager.queryBookSetionFromDatabaseWithBookId(f->lastBook, pageOf(n++), 0);
    // A short page marks the run as failed, so that a read returning too little cannot pass for a
    // fast one.
    if (page.size() != kPage) state.SkipWithError("page incomplete");
    benchmark::DoNotOptimize(page);
  }
  state.SetItemsProcessed(state.iterations() * kPage);
}

QString text(sqlite3_stmt* stmt, int column) {
  // The type is asked before the text is fetched, since fetching may convert the value. SQL NULL
  // becomes a null QString, not just an empty one.
  if (sqlite3_column_type(stmt, column) == SQLITE_NULL) return {};
  const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  // The byte count is taken after the text call, so it is the length of the UTF-8 form. fromUtf8
  // copies, which is needed because SQLite's buffer is valid only until the next step or reset.
  return QString::fromUtf8(utf8, sqlite3_column_bytes(stmt, column));
}

// The bare read: one connection on the calling thread, the statement prepared once and its
// column positions looked up once.
class BareReader {
 public:
  explicit BareReader(const Fixture& f) : m_book(f.lastBook) {
    // NOMUTEX turns off SQLite's locking for this connection, which requires that no two threads
    // use the reader at once.
    sqlite3_open_v2(f.file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (sqlite3_prepare_v2(m_db, kPageRead, -1, &m_stmt, nullptr) != SQLITE_OK) {
      // After a failure the statement is null, so callers must look at error() before they call
      // read().
      m_error = sqlite3_errmsg(m_db);
      return;
    }
    // The order must match the enum below, because one index serves both. A name left out at the
    // end would be a null pointer here.
    const char* names[Count] = {"BS_section_id",   "BS_section_index", "BS_name",           "BS_server_path",
                                "BS_local_path",   "BS_duration",      "BS_file_size",      "BS_download_price",
                                "BS_listen_price", "BS_free_type",     "BS_section_hasBuy", "BS_lyric",
                                "BS_strategy",     "d_downloadState",  "d_downloadProgress"};
    for (int c = 0; c < Count; ++c) {
      m_at[c] = -1;
      for (int i = 0; i < sqlite3_column_count(m_stmt); ++i) {
        // Positions are found by name, ignoring case, so the select list can be reordered without
        // touching read().
        if (sqlite3_stricmp(sqlite3_column_name(m_stmt, i), names[c]) == 0) m_at[c] = i;
      }
      if (m_at[c] < 0) m_error = "column missing";
    }
  }
  ~BareReader() {
    // The statement goes before its connection. Both calls accept null, so this also works after a
    // failed constructor.
    sqlite3_finalize(m_stmt);
    sqlite3_close_v2(m_db);
  }
  const std::string& error() const { return m_error; }
  zq::ZQList<zq::ZQSection> read(qint64 pageNumber) {
    zq::ZQList<zq::ZQSection> page;
    // Binding works only on a statement that has been reset, which the end of the previous read()
    // took care of.
    sqlite3_bind_int64(m_stmt, 1, m_book);
    sqlite3_bind_int64(m_stmt, 2, pageNumber);
    const int* at = m_at;
    while (sqlite3_step(m_stmt) == SQLITE_ROW) {
      auto s = std::make_shared<zq::ZQSection>();
      s->sId = sqlite3_column_int64(m_stmt, at[Id]);
      // The statement does not select the book id; it is known from the bound value.
      s->sBookId = m_book;
      s->section = sqlite3_column_int64(m_stmt, at[Index]);
      s->name = text(m_stmt, at[Name]);
      s->path = text(m_stmt, at[Path]);
      s->localPath = text(m_stmt, at[Local]);
      // A NULL path becomes an empty string that is not null. QString's == treats the two as
      // equal, so samePages would not notice if this line were lost.
      if (s->localPath.isNull()) s->localPath = QString(QLatin1String(""));
      s->length = sqlite3_column_int64(m_stmt, at[Duration]);
      s->size = sqlite3_column_int64(m_stmt, at[Size]);
      s->downloadPrice = sqlite3_column_int64(m_stmt, at[DownPrice]);
      s->listenPrice = sqlite3_column_int64(m_stmt, at[ListenPrice]);
      s->payType = sqlite3_column_int64(m_stmt, at[PayType]);
      s->hasBuy = sqlite3_column_int64(m_stmt, at[HasBuy]);
      s->haslyric = sqlite3_column_int64(m_stmt, at[Lyric]);
      s->strategy = sqlite3_column_int64(m_stmt, at[Strategy]);
      // For a section without a download row this column and the next are NULL, which sqlite3
      // reads as 0 and 0.0.
      s->downloadStatus = sqlite3_column_int64(m_stmt, at[State]);
      s->downloadProgress = sqlite3_column_double(m_stmt, at[Progress]);
      page.append(std::move(s));
    }
    sqlite3_reset(m_stmt);
    return page;
  }

 private:
  // Index into both names and m_at. Count has to stay last, as it gives their size.
  enum { Id, Index, Name, Path, Local, Duration, Size, DownPrice, ListenPrice, PayType, HasBuy, Lyric, Strategy,
         State, Progress, Count };
  qint64 m_book;
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_stmt = nullptr;
  int m_at[Count];
  std::string m_error;
};

void barePageRead(benchmark::State& state, int rows) {
  const Fixture* f = fixtureFor(rows);
  if (!f) {
    state.SkipWithError("fixture failed");
    return;
  }
  // Opening, preparing and the column lookup happen here, outside the timed loop.
  BareReader reader(*f);
  if (!reader.error().empty()) {
    state.SkipWithError(reader.error().c_str());
    return;
  }
  qint64 n = 0;
  for (auto _ : state) {
    auto page = reader.read(pageOf(n++));
    if (page.size() != kPage) state.SkipWithError("page incomplete");
    benchmark::DoNotOptimize(page);
  }
  state.SetItemsProcessed(state.iterations() * kPage);
}

// Every field of a section record.
auto fields(const zq::ZQSection& s) {
  // The tuple holds copies. Fields that BareReader never sets, such as pageNumber, playTime and
  // announcer, are compared too, so the app's read has to leave them at their defaults as well.
  return std::tuple(s.sId, s.sBookId, s.section, s.length, s.size, s.name, s.path, s.localPath, s.downloadPrice,
                    s.listenPrice, s.haslyric, s.pageNumber, s.hasBuy, s.payType, s.playTime, s.announcer, s.desc,
                    s.text, s.downloadStatus, s.downloadProgress, s.strategy);
}

// Before timing: at every size, both sides read every page of the last book into the same
// records, field by field.
bool samePages() {
  for (int rows : kSizes) {
    const Fixture* f = fixtureFor(rows);
    if (!f) {
      std::fprintf(stderr, "the %d-row fixture failed\n", rows);
      return false;
    }
    zq::Paths::setRoot(f->root->path());
    BareReader reader(*f);
    auto& manager = zq::ZQDBManager::shareDBManager();
    for (qint64 n = 0; n < kPagesPerBook; ++n) {
      const auto ours = manager.queryBookSetionFromDatabaseWithBookId(f->lastBook, pageOf(n), 0);
      const auto floor = reader.read(pageOf(n));
      // The sizes are compared first, so the loop below cannot index past the shorter page.
      bool same = ours.size() == kPage && ours.size() == floor.size();
      for (qsizetype i = 0; same && i < ours.size(); ++i) same = fields(*ours[i]) == fields(*floor[i]);
      if (!same) {
        std::fprintf(stderr, "%d rows, page %lld: the app read %lld records, the bare read %lld, not the same\n", rows,
                     qlonglong(pageOf(n)), qlonglong(ours.size()), qlonglong(floor.size()));
        return false;
      }
    }
  }
  return true;
}

// Builds names such as BM_AppPageRead_1000. Registration and the later look-up of times both go
// through it, so they cannot drift apart.
std::string name(const char* side, int rows) { return std::string(side) + "_" + std::to_string(rows); }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Also builds all three databases, so a problem with one of them ends the program before
  // anything is timed.
  if (!samePages()) return 1;
  benchmark::Initialize(&argc, argv);
  // Real time: the app's read runs on the database's read queue.
  for (int rows : kSizes) {
    benchmark::RegisterBenchmark(name("BM_AppPageRead", rows).c_str(), appPageRead, rows)
        ->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(kRepetitions)->UseRealTime();
    benchmark::RegisterBenchmark(name("BM_BarePageRead", rows).c_str(), barePageRead, rows)
        ->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(kRepetitions)->UseRealTime();
  }
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (int rows : kSizes) {
    const double ours = reporter.time(name("BM_AppPageRead", rows));
    const double floor = reporter.time(name("BM_BarePageRead", rows));
    // A size without a positive time on both sides is left out, which also keeps zero out of the
    // division.
    if (ours <= 0 || floor <= 0) continue;
    const auto [lo, hi] = reporter.range(name("BM_AppPageRead", rows), name("BM_BarePageRead", rows));
    std::printf("page read at %d rows: app %.1f us, bare sqlite3 %.1f us, ratio %.3f (range %.3f-%.3f)\n", rows,
                ours, floor, ours / floor, lo, hi);
    zq::bench::reportPair("page read at " + std::to_string(rows) + " rows", ours / floor, zq::bench::kTimeAim, lo, hi,
                          name("BM_AppPageRead", rows), name("BM_BarePageRead", rows));
  }
  benchmark::Shutdown();
  // Deletes the temporary directories while the application object still exists, rather than
  // during static destruction.
  fixtures().clear();
  return 0;
}
