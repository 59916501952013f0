// Switching a category's book list to an order whose first page is cached, as a tap on a
// filter does: the list empties, the new filter's key is made (MD5), its cached reply is
// read and parsed into 20 book records, the 20 rows are rebuilt and the shown table
// reloads; the fresh cache means no request. Beside the bare floor: the same entry read
// through sqlite3 and parsed with QJsonDocument. Both sides must read the same 20 books.
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

#include "data/ZQDBOperation.h"
#include "data/ZQSimpleDBCache.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Paths.h"
#include "platform/ui/TableView.h"
#include "reader/store/ui/ZQRCategoryBookListVC.h"
#include "reader/store/ui/ZQRCategoryBookListVM.h"
#include "reader/store/ui/ZQRGeneralBookListVC.h"
#include "reader/store/ui/ZQRGeneralBookListVM.h"
#include "support/MainLoopTurn.h"
#include "support/NavigationStage.h"
#include "support/PairedRuns.h"

namespace {

using namespace zq;

constexpr qint64 kCategory = 9110;
constexpr int kBooks = 20;
constexpr int kIds = 45;

QString seedOf(quint64 sort) { return QStringLiteral("ZQRCategoryBookListVM_%1_%2_0_0").arg(kCategory).arg(sort); }

// The service's first page of the order: 20 books of 45 ids, as the category list gets it.
QString firstPage(quint64 sort) {
  QJsonArray list, ids;
  for (int i = 0; i < kIds; ++i) ids.append(700 + i);
  for (int i = 0; i < kBooks; ++i) {
    const int id = sort == 1 ? 700 + i : 744 - i;
    list.append(QJsonObject{{"id", id},
                            {"name", QStringLiteral("雾中来信·第%1部").arg(id - 699)},
                            {"author", i % 2 ? QStringLiteral("林默，白露") : QStringLiteral("周屿")},
                            {"desc", QStringLiteral("一桩旧案，一座小城，一个不肯说出的秘密。第%1部。").arg(id - 699)},
                            {"cover", ""},
                            {"contentState", i % 3 + 1},
                            {"readers", 1200 + id * 37},
                            {"adTags", i == 0 ? QStringLiteral("独家,新书") : QString()},
                            {"type", QStringLiteral("悬疑,推理")}});
  }
  return QString::fromUtf8(
      QJsonDocument(QJsonObject{{"status", 0}, {"msg", "成功"}, {"list", list}, {"idList", ids}}).toJson(QJsonDocument::Compact));
}

std::unique_ptr<QTemporaryDir>& root() {
  static std::unique_ptr<QTemporaryDir> dir;
  return dir;
}

// The two orders' first pages, written on the clock the screen reads (the driver's).
void cacheBothOrders() {
  for (quint64 sort : {1, 2})
    ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey(ZQSimpleDBCache::buildCacheKeyWithSeed(seedOf(sort)), firstPage(sort));
}

QStringList g_ourTitles, g_floorTitles;

void BM_FilterSwitch_Ours(benchmark::State& state) {
  bench::NavigationStage stage(true);
  cacheBothOrders();
  auto vm = ZQRViewModel::create<ZQRCategoryBookListVM>(
      nullptr, QVariantMap{{kZQRViewModelTypeKey, 0}, {kZQRDataIdKey, kCategory}, {kZQRViewModelTitleKey, "悬疑"}});
  auto* screen = new ZQRCategoryBookListVC(vm);
  stage.nav->pushViewController(screen, false);
  stage.driver.settle();
  ui::TableView* table = screen->bookListVC()->tableView();
  quint64 sort = 1;
  for (auto _ : state) {
    sort = sort == 1 ? 2 : 1;
    vm->setSort(sort);
    table->layoutIfNeeded();
    bench::mainLoopTurn();
    if (vm->requestRemoteDataCommand()->isExecuting() || vm->datas().size() != kBooks) {
      state.SkipWithError("the cached page did not show, or a request went out");
      break;
    }
  }
  // Compared on the hot order's page.
  if (sort != 1) vm->setSort(1);
  g_ourTitles.clear();
  for (const auto& book : vm->datas()) g_ourTitles << book->title;
  if (table->numberOfSections() != 1 || table->numberOfRowsInSection(0) != kBooks)
    state.SkipWithError("the table does not show the 20 rows");
  state.SetItemsProcessed(state.iterations() * kBooks);
}

void BM_FilterSwitch_BareFloor(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  const QByteArray file = ZQDBOperation::defaultDBFilePath().toUtf8();
  if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, "SELECT json FROM KeyValueStore WHERE id = ? LIMIT 1", -1, &stmt, nullptr) != SQLITE_OK) {
    state.SkipWithError("cannot read the cache table");
    sqlite3_close_v2(db);
    return;
  }
  const QByteArray keys[2] = {ZQSimpleDBCache::buildCacheKeyWithSeed(seedOf(1)).toUtf8(),
                              ZQSimpleDBCache::buildCacheKeyWithSeed(seedOf(2)).toUtf8()};
  QStringList titles;
  const auto read = [&](int which) {
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, keys[which].constData(), int(keys[which].size()), SQLITE_STATIC);
    titles.clear();
    if (sqlite3_step(stmt) != SQLITE_ROW) return;
    const QByteArray row(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), sqlite3_column_bytes(stmt, 0));
    const QString text = QJsonDocument::fromJson(row).array().at(0).toString();
    const QJsonObject reply = QJsonDocument::fromJson(text.toUtf8()).object();
    for (const QJsonValue& book : reply.value(QLatin1String("list")).toArray())
      titles << book.toObject().value(QLatin1String("name")).toString();
  };
  int which = 0;
  for (auto _ : state) {
    which = 1 - which;
    read(which);
    benchmark::DoNotOptimize(titles.data());
  }
  // Compared on the hot order's page.
  read(0);
  g_floorTitles = titles;
  sqlite3_finalize(stmt);
  sqlite3_close_v2(db);
  state.SetItemsProcessed(state.iterations() * kBooks);
}

}  // namespace

int main(int argc, char** argv) {
  Device::setProfile(DeviceProfile::phone375x667());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  root() = std::make_unique<QTemporaryDir>(bench::scratchRoot());
  Paths::setRoot(root()->path());
  {
    // The floor's first runs may come before ours has written the entries.
    bench::NavigationStage stage(true);
    cacheBothOrders();
  }
  benchmark::Initialize(&argc, argv);
  bench::registerRealTimeRuns({{"BM_FilterSwitch_Ours", BM_FilterSwitch_Ours},
                               {"BM_FilterSwitch_BareFloor", BM_FilterSwitch_BareFloor}},
                              3);
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (g_ourTitles.size() != kBooks || g_ourTitles != g_floorTitles) {
    std::fprintf(stderr, "the two sides read different books (%lld against %lld)\n", qint64(g_ourTitles.size()),
                 qint64(g_floorTitles.size()));
    return 1;
  }
  bench::printPairs(reporter, {{"filter switch to a cached first page (20 rows)", "BM_FilterSwitch_Ours",
                                "BM_FilterSwitch_BareFloor"}});
  benchmark::Shutdown();
  return 0;
}
