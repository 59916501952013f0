// 10,000 chapter rows written in pages of 50 (one transaction a page) and read back page
// by page: through the database queues and runners, and the same statements run bare
// through sqlite3 on one connection. Prints the ratio of the two.
#include "data/ZQDBOperation.h"
#include "data/ZQResultSet.h"
#include "support/RatioReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 10000;
constexpr int kPage = 50;
constexpr int kBook = 7;

constexpr const char* kInsert =
    "insert or replace into T_book_sections (BS_section_id, BS_book_id, BS_download_price, "
    "BS_listen_price, BS_duration, BS_file_size, BS_section_index, BS_name, BS_server_path, "
    "BS_free_type, PageNum, BS_fakeEntityId, AddedTime) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr const char* kSelect =
    "select BS_section_id, BS_section_index, BS_duration, BS_file_size, BS_name, BS_server_path, "
    "BS_fakeEntityId, AddedTime from T_book_sections where BS_book_id = ? and PageNum = ? "
    "order by BS_section_index";

struct Section {
  qint64 id = 0;
  int index = 0;
  int duration = 0;
  qint64 size = 0;
  QString name, path, fakeId;
  double added = 0;
};

QString nameOf(int i) { return QStringLiteral("第%1章 雨夜归人").arg(i); }
QString pathOf(int i) { return QStringLiteral("http://127.0.0.1/audio/%1.mp3").arg(i); }

// Files live in memory-backed storage where there is one, so that the disk's flush times,
// which vary far more than either side's own work, do not decide the ratio.
QString scratchRoot() {
  return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/zq-bench-XXXXXX")
                                                   : QDir::tempPath() + QStringLiteral("/zq-bench-XXXXXX");
}

// A new file with the current schema, made outside the timed part.
QString freshFile(QTemporaryDir& dir) {
  const QString path = dir.path() + QStringLiteral("/quarlo");
  zq::ZQDBOperation setup(path);
  setup.createOrUpdateDatabase();
  return path;
}

void BM_Runners(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir(scratchRoot());
    const QString path = freshFile(dir);
    state.ResumeTiming();

    zq::ZQDBOperation db(path);
    for (int first = 1; first <= kRows; first += kPage) {
      QList<zq::ZQStatement> page;
      page.reserve(kPage);
      for (int i = first; i < first + kPage; ++i) {
        page << zq::ZQStatement(
            "insert or replace into T_book_sections (BS_section_id, BS_book_id, BS_download_price, "
            "BS_listen_price, BS_duration, BS_file_size, BS_section_index, BS_name, BS_server_path, "
            "BS_free_type, PageNum, BS_fakeEntityId, AddedTime) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {i, kBook, 10, 5, 600 + i % 60, 1000000 + i, i, nameOf(i), pathOf(i), 0, (i + kPage - 1) / kPage,
             QStringLiteral("%1_4").arg(i), 1.7e9});
      }
      if (!db.transationModifyRecordBySqlStrs(page)) state.SkipWithError("insert failed");
    }
    qint64 total = 0;
    for (int pageNum = 1; pageNum <= kRows / kPage; ++pageNum) {
      std::vector<Section> sections;
      sections.reserve(kPage);
      db.queryValuesBySqlString(
          zq::ZQStatement("select BS_section_id, BS_section_index, BS_duration, BS_file_size, BS_name, "
                          "BS_server_path, BS_fakeEntityId, AddedTime from T_book_sections where "
                          "BS_book_id = ? and PageNum = ? order by BS_section_index",
                          {kBook, pageNum}),
          [&](zq::ZQResultSet* rs) {
            while (rs && rs->next()) {
              sections.push_back({rs->longLongForColumn(0), rs->intForColumn(1), rs->intForColumn(2),
                                  rs->longLongForColumn(3), rs->stringForColumn(4), rs->stringForColumn(5),
                                  rs->stringForColumn(6), rs->doubleForColumn(7)});
            }
          });
      total += qint64(sections.size());
    }
    if (total != kRows) state.SkipWithError("rows missing");
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kRows * 2);
}

void bindText(sqlite3_stmt* stmt, int index, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

QString columnText(sqlite3_stmt* stmt, int column) {
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                           sqlite3_column_bytes(stmt, column));
}

void BM_BareSqlite(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir(scratchRoot());
    const QString path = freshFile(dir);
    state.ResumeTiming();

    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, kInsert, -1, &insert, nullptr);
    for (int first = 1; first <= kRows; first += kPage) {
      sqlite3_exec(db, "begin exclusive transaction", nullptr, nullptr, nullptr);
      bool ok = true;
      for (int i = first; i < first + kPage; ++i) {
        sqlite3_bind_int64(insert, 1, i);
        sqlite3_bind_int64(insert, 2, kBook);
        sqlite3_bind_int64(insert, 3, 10);
        sqlite3_bind_int64(insert, 4, 5);
        sqlite3_bind_int64(insert, 5, 600 + i % 60);
        sqlite3_bind_int64(insert, 6, 1000000 + i);
        sqlite3_bind_int64(insert, 7, i);
        bindText(insert, 8, nameOf(i));
        bindText(insert, 9, pathOf(i));
        sqlite3_bind_int64(insert, 10, 0);
        sqlite3_bind_int64(insert, 11, (i + kPage - 1) / kPage);
        bindText(insert, 12, QStringLiteral("%1_4").arg(i));
        sqlite3_bind_double(insert, 13, 1.7e9);
        ok = sqlite3_step(insert) == SQLITE_DONE && ok;
        sqlite3_reset(insert);
      }
      sqlite3_exec(db, ok ? "commit transaction" : "rollback transaction", nullptr, nullptr, nullptr);
      if (!ok) state.SkipWithError("insert failed");
    }
    sqlite3_finalize(insert);

    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, kSelect, -1, &select, nullptr);
    qint64 total = 0;
    for (int pageNum = 1; pageNum <= kRows / kPage; ++pageNum) {
      std::vector<Section> sections;
      sections.reserve(kPage);
      sqlite3_bind_int64(select, 1, kBook);
      sqlite3_bind_int64(select, 2, pageNum);
      while (sqlite3_step(select) == SQLITE_ROW) {
        sections.push_back({sqlite3_column_int64(select, 0), sqlite3_column_int(select, 1),
                            sqlite3_column_int(select, 2), sqlite3_column_int64(select, 3), columnText(select, 4),
                            columnText(select, 5), columnText(select, 6), sqlite3_column_double(select, 7)});
      }
      sqlite3_reset(select);
      total += qint64(sections.size());
    }
    sqlite3_finalize(select);
    sqlite3_close_v2(db);
    if (total != kRows) state.SkipWithError("rows missing");
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kRows * 2);
}

// Real time: the runners' work happens on the queues' threads.
BENCHMARK(BM_Runners)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_BareSqlite)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double ours = reporter.time("BM_Runners");
  const double floor = reporter.time("BM_BareSqlite");
  if (ours > 0 && floor > 0) std::printf("runners / bare sqlite3: %.3f\n", ours / floor);
  benchmark::Shutdown();
  return 0;
}
