// The purchase sheet's cached price load (ZQPurchaseViewModel::getCachedPriceByBookId: the
// freshness check, the stored row, the parse of its range texts, the unbought sections and
// the purchase choices) for a book of 5,000 chapters of which 1,000 are bought, against the
// same work bare: the row read through sqlite3 on one connection, its time checked, its two
// range texts split with QString into integers, the unbought chapters marked out and the
// four choices made from the tapped chapter on. Both sides first give the same unbought
// chapters and choices. Prints the ratio: the median of the repetitions and their range.
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQListenPriceModel.h"
#include "pay/ZQListenBuyModel.h"
#include "pay/ui/ZQPurchaseViewModel.h"
#include "platform/foundation/Paths.h"
#include "support/RatioReporter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>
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

// A purchase choice as the floor makes it.
struct FloorChoice {
  QString title;
  qint64 coins = 0;
  QList<qint64> sections;
  bool operator==(const FloorChoice&) const = default;
};

struct FloorPrice {
  QList<qint64> unbought;
  QList<FloorChoice> choices;
};

// The row's statement, prepared once on one connection.
class FloorReader {
 public:
  explicit FloorReader(const QString& file) {
    sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    m_ok = sqlite3_prepare_v2(m_db,
                              "select BL_section_count, BL_pay_type, BL_section_price, BL_free_sections, "
                              "BL_buy_sections, BL_discount_info, BL_add_time from T_BOOK_PRICE_LIST where BL_book_id = ?",
                              -1, &m_stmt, nullptr) == SQLITE_OK;
  }
  ~FloorReader() {
    sqlite3_finalize(m_stmt);
    sqlite3_close_v2(m_db);
  }
  FloorReader(const FloorReader&) = delete;
  FloorReader& operator=(const FloorReader&) = delete;
  bool ok() const { return m_ok; }
  const char* error() const { return sqlite3_errmsg(m_db); }

  // Nothing when the row is missing or older than a day.
  std::optional<FloorPrice> read(qint64 book, qint64 tapped) {
    sqlite3_reset(m_stmt);
    sqlite3_bind_int64(m_stmt, 1, book);
    if (sqlite3_step(m_stmt) != SQLITE_ROW) return std::nullopt;
    const double age = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - sqlite3_column_double(m_stmt, 6);
    if (age <= 0 || age >= 86400) return std::nullopt;
    const qint64 count = sqlite3_column_int64(m_stmt, 0);
    const qint64 price = sqlite3_column_int64(m_stmt, 2);
    const auto text = [&](int column) {
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)),
                               sqlite3_column_bytes(m_stmt, column));
    };
    std::vector<bool> owned(size_t(count) + 1, false);
    for (const QList<qint64>& list : {split(text(3)), split(text(4))})
      for (qint64 i : list)
        if (i >= 1 && i <= count) owned[size_t(i)] = true;
    FloorPrice out;
    for (qint64 i = 1; i <= count; ++i)
      if (!owned[size_t(i)]) out.unbought << i;
    const auto from = std::lower_bound(out.unbought.begin(), out.unbought.end(), tapped);
    if (from == out.unbought.end() || *from != tapped) return out;
    const QList<qint64> rest(from, out.unbought.end());
    const qsizetype n = rest.size();
    out.choices << FloorChoice{QStringLiteral("购买本章"), price, {tapped}};
    if (n >= 10) out.choices << FloorChoice{QStringLiteral("后10章"), price * 10, rest.mid(0, 10)};
    if (n >= 50) out.choices << FloorChoice{QStringLiteral("后50章"), price * 50, rest.mid(0, 50)};
    if (n >= 51) out.choices << FloorChoice{QStringLiteral("自定义"), price * n, rest};
    return out;
  }

 private:
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_stmt = nullptr;
  bool m_ok = false;
};

void bareRowRead(benchmark::State& state) {
  const Fixture& f = fixture();
  if (!f.ok) {
    state.SkipWithError("fixture failed");
    return;
  }
  FloorReader reader(f.file);
  if (!reader.ok()) {
    state.SkipWithError(reader.error());
    return;
  }
  for (auto _ : state) {
    const auto price = reader.read(kBook, kTapped);
    if (!price || price->choices.size() != 4) {
      state.SkipWithError("row incomplete");
      break;
    }
    benchmark::DoNotOptimize(price);
  }
}

// Both sides give the same unbought chapters and choices.
bool samePrice() {
  const Fixture& f = fixture();
  if (!f.ok) return false;
  zq::Paths::setRoot(f.root->path());
  auto vm = zq::ZQPurchaseViewModel::initWithIndex(kTapped);
  const auto ours = vm->getCachedPriceByBookId(kBook);
  FloorReader reader(f.file);
  const auto floor = reader.read(kBook, kTapped);
  if (!ours || !ours->unbuySectionIndexs || !floor) {
    std::printf("cached price: ours %s, floor %s\n", ours && ours->unbuySectionIndexs ? "read" : "not read",
                floor ? "read" : "not read");
    return false;
  }
  QList<FloorChoice> choices;
  for (const auto& m : vm->buyModels())
    choices << FloorChoice{m->title, m->coinCount, m->sectionIndexs};
  std::printf("cached price: ours %d unbought and %d choices, floor %d unbought and %d choices\n",
              int(ours->unbuySectionIndexs->size()), int(choices.size()), int(floor->unbought.size()),
              int(floor->choices.size()));
  return *ours->unbuySectionIndexs == floor->unbought && choices == floor->choices;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (!samePrice()) {
    std::fprintf(stderr, "the two sides gave different prices: the ratio would not compare like with like\n");
    return 1;
  }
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
    zq::bench::reportPair("cached price load of 5000 chapters", ours / floor, zq::bench::kTimeAim, lo, hi,
                          "BM_AppCachedPriceLoad", "BM_BarePriceRowRead");
  }
  benchmark::Shutdown();
  return 0;
}
