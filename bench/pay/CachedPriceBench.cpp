// The purchase sheet's cached price load (ZQPurchaseViewModel::getCachedPriceByBookId: the
// freshness check, the stored row, the parse of its range texts, the unbought sections and
// the purchase choices) for a book of 5,000 chapters of which 1,000 are bought, against the
// same row read bare through sqlite3 on one connection with its two range texts split with
// QString into integers. Prints the ratio: the median of the repetitions and their range.
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQListenPriceModel.h"
#include "pay/ui/ZQPurchaseViewModel.h"
#include "platform/foundation/Paths.h"
#include "support/RatioReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr qint64 kBook = 7001;
constexpr qint64 kSections = 5000;
constexpr qint64 kTapped = 12;
constexpr int kRepetitions = 12;

QString scratchRoot() {
  return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/zq-bench-XXXXXX")
                                                   : QDir::tempPath() + QStringLiteral("/zq-bench-XXXXXX");
}

struct Fixture {
  std::unique_ptr<QTemporaryDir> root;
  QString file;
  bool ok = false;
};

// Chapters 1-10 free; every fifth chapter bought (1,000 of them, so 1,000 pieces of text).
const Fixture& fixture() {
  static Fixture f = [] {
    Fixture made;
    made.root = std::make_unique<QTemporaryDir>(scratchRoot());
    zq::Paths::setRoot(made.root->path());
    made.file = zq::ZQDBOperation::defaultDBFilePath();
    {
      zq::ZQDBOperation setup(made.file);
      if (!setup.createOrUpdateDatabase()) return made;
    }
    zq::ZQListenPriceModel price;
    price.entityId = kBook;
    price.sectionCount = kSections;
    price.payType = 2;
    price.price = 10;
    QStringList bought;
    for (qint64 i = 5; i <= kSections; i += 5) bought << QString::number(i);
    price.setFreeSectionsStr(QStringLiteral("1-10"));
    price.setBuySectionsStr(bought.join(QLatin1Char(',')));
    made.ok = zq::ZQDBManager::shareDBManager().saveOneBookPriceInfoToDatabase(price);
    return made;
  }();
  return f;
}

void appCachedLoad(benchmark::State& state) {
  const Fixture& f = fixture();
  if (!f.ok) {
    state.SkipWithError("fixture failed");
    return;
  }
  zq::Paths::setRoot(f.root->path());
  for (auto _ : state) {
    auto vm = zq::ZQPurchaseViewModel::initWithIndex(kTapped);
    auto price = vm->getCachedPriceByBookId(kBook);
    if (!price || vm->buyModels().size() != 4 || !price->unbuySectionIndexs ||
        price->unbuySectionIndexs->size() != kSections - 10 - 1000 + 2) {
      state.SkipWithError("load incomplete");
      break;
    }
    benchmark::DoNotOptimize(price);
  }
}

// Splits range text into its integers, as a bare reader of the row would.
QList<qint64> split(const QString& text) {
  QList<qint64> out;
  for (const QString& piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const qsizetype dash = piece.indexOf(QLatin1Char('-'));
    if (dash < 0) {
      out << piece.toLongLong();
      continue;
    }
    const qint64 a = piece.left(dash).toLongLong(), b = piece.mid(dash + 1).toLongLong();
    for (qint64 i = a; i <= b; ++i) out << i;
  }
  return out;
}

void bareRowRead(benchmark::State& state) {
  const Fixture& f = fixture();
  if (!f.ok) {
    state.SkipWithError("fixture failed");
    return;
  }
  sqlite3* db = nullptr;
  sqlite3_open_v2(f.file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db,
                         "select BL_section_count, BL_pay_type, BL_section_price, BL_free_sections, BL_buy_sections, "
                         "BL_discount_info, BL_add_time from T_BOOK_PRICE_LIST where BL_book_id = ?",
                         -1, &stmt, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(db));
    sqlite3_close_v2(db);
    return;
  }
  for (auto _ : state) {
    sqlite3_bind_int64(stmt, 1, kBook);
    QList<qint64> frees, buys;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      frees = split(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)),
                                      sqlite3_column_bytes(stmt, 3)));
      buys = split(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 4)),
                                     sqlite3_column_bytes(stmt, 4)));
    }
    sqlite3_reset(stmt);
    if (frees.size() != 10 || buys.size() != 1000) {
      state.SkipWithError("row incomplete");
      break;
    }
    benchmark::DoNotOptimize(frees);
    benchmark::DoNotOptimize(buys);
  }
  sqlite3_finalize(stmt);
  sqlite3_close_v2(db);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Real time: the app's reads run on the database's read queue.
  benchmark::RegisterBenchmark("BM_AppCachedPriceLoad", appCachedLoad)
      ->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(kRepetitions)->UseRealTime();
  benchmark::RegisterBenchmark("BM_BarePriceRowRead", bareRowRead)
      ->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(kRepetitions)->UseRealTime();
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double ours = reporter.time("BM_AppCachedPriceLoad");
  const double floor = reporter.time("BM_BarePriceRowRead");
  if (ours > 0 && floor > 0) {
    const auto [lo, hi] = reporter.range("BM_AppCachedPriceLoad", "BM_BarePriceRowRead");
    std::printf("cached price load of 5000 chapters, 1000 bought: app %.1f us, bare sqlite3 %.1f us, ratio %.3f "
                "(range %.3f-%.3f)\n",
                ours, floor, ours / floor, lo, hi);
  }
  benchmark::Shutdown();
  return 0;
}
