// Lookup of a strategy by mark in a stored type row of 40 strategies: through the strategy
// store (map lookup, the database's read queue, JSON decode, records, ordering), and the
// same select, decode, filter and ordering done bare with sqlite3 and Qt's JSON. Prints the
// ratio of the two.
#include "app/ZQStrategyStore.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "platform/foundation/Paths.h"
#include "support/RatioReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int kRowSize = 40;

zq::ZQStrategyList rowOfType4() {
  zq::ZQStrategyList list;
  for (int i = 0; i < kRowSize; ++i) {
    auto s = std::make_shared<zq::ZQStrategy>();
    s->strategyMark = i % 4 == 0 ? QStringLiteral("ios_freeAdvert") : QStringLiteral("filler%1").arg(i);
    s->type = 4;
    s->quantity = (kRowSize - i) * 30;
    s->incDecValue = QString::number(i * 3);
    s->name = QStringLiteral("会员套餐 %1").arg(i);
    list << s;
  }
  return list;
}

void BM_Store(benchmark::State& state) {
  auto& store = zq::ZQStrategyStore::shareStrategyStore();
  qint64 found = 0;
  for (auto _ : state) found += store.quaryStrategyWithStrategyMark(QStringLiteral("ios_freeAdvert")).size();
  if (found != state.iterations() * (kRowSize / 4)) state.SkipWithError("wrong result");
}

void BM_Bare(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2((zq::Paths::documents() + QStringLiteral("/quarlo")).toUtf8().constData(), &db,
                  SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "select json from STRATEGY_TABLE where id = ?", -1, &stmt, nullptr);
  const QString mark = QStringLiteral("ios_freeAdvert");
  qint64 found = 0;
  for (auto _ : state) {
    sqlite3_bind_text(stmt, 1, "4", 1, SQLITE_STATIC);
    QByteArray json;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      json = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), sqlite3_column_bytes(stmt, 0));
    }
    sqlite3_reset(stmt);
    zq::ZQStrategyList matches;
    for (const QJsonValue& v : QJsonDocument::fromJson(json).array()) {
      const QJsonObject o = v.toObject();
      if (o.value(QLatin1String("strategyMark")).toString() != mark) continue;
      auto s = std::make_shared<zq::ZQStrategy>();
      s->name = o.value(QLatin1String("name")).toString();
      s->incDecValue = o.value(QLatin1String("incDecValue")).toString();
      s->quantity = o.value(QLatin1String("quantity")).toInteger();
      s->strategyMark = o.value(QLatin1String("strategyMark")).toString();
      s->type = o.value(QLatin1String("type")).toInteger();
      matches << s;
    }
    std::stable_sort(matches.begin(), matches.end(), [](const auto& a, const auto& b) { return a->quantity < b->quantity; });
    found += matches.size();
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  if (found != state.iterations() * (kRowSize / 4)) state.SkipWithError("wrong result");
}

// Real time: the store's read runs on the database's read queue.
BENCHMARK(BM_Store)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_Bare)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir root(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/zq-bench-XXXXXX")
                                                               : QDir::tempPath() + QStringLiteral("/zq-bench-XXXXXX"));
  zq::Paths::setRoot(root.path());
  if (!zq::ZQStrategyStore::shareStrategyStore().saveWithStrategies(rowOfType4(), 4)) {
    std::fprintf(stderr, "could not store the row\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("strategy store / bare sqlite3 + JSON", "BM_Store", "BM_Bare");
  benchmark::Shutdown();
  return 0;
}
