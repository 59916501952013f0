// The VIP zone's first display from its cache, run at every start of the listen tab: the
// cached batch reply read from the JSON cache, its five results handed to their requests
// and parsed into banners and books, and the book sections built. The floor reads the same
// row bare through sqlite3 and parses the reply and each of its five result texts with
// QJsonDocument.
#include "support/ViewBenchMain.h"
#include "API/ZQBatchOperationApi.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQRecommend.h"
#include "pay/ui/ZQListenBarVipVM.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Paths.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using namespace zq;

QJsonObject vipBook(qint64 id) {
  return QJsonObject{{"id", id},        {"name", QStringLiteral("会员书%1").arg(id)},
                     {"cover", ""},     {"author", "林岚"},
                     {"announcer", "白露"}, {"hot", 12000 + id},
                     {"state", 1},      {"desc", QStringLiteral("第%1本会员书的简介，一条老街上的三段往事。").arg(id)},
                     {"payType", 0},    {"strategy", 2}};
}

QString text(const QJsonObject& object) { return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)); }

// The gateway's reply to the zone's batch: banners, three audiobook lists, the e-books.
QJsonObject zoneReply(ZQListenBarVipVM& vm) {
  QJsonArray banners, store, first, free, read;
  for (int i = 0; i < 5; ++i)
    banners.append(QJsonObject{{"url", QString::number(2501 + i)}, {"name", "会员新书"}, {"cover", ""}, {"publishType", 0}});
  for (int i = 0; i < 8; ++i) store.append(vipBook(2501 + i));
  for (int i = 0; i < 4; ++i) first.append(vipBook(2511 + i));
  for (int i = 0; i < 4; ++i) free.append(vipBook(2521 + i));
  for (int i = 0; i < 20; ++i)
    read.append(QJsonObject{{"id", 42 + i}, {"name", "限免读"}, {"author", "周屿"}, {"type", "散文"}, {"desc", "短文集"},
                            {"contentState", 1}, {"readers", 12345}, {"adTags", "限免,热门"}});
  const QJsonObject results[] = {
      {{"status", 0}, {"list", banners}},
      {{"status", 0}, {"ids", QJsonArray()}, {"list", store}},
      {{"status", 0}, {"ids", QJsonArray()}, {"list", first}},
      {{"status", 0}, {"ids", QJsonArray()}, {"list", free}},
      {{"status", 0}, {"idList", QJsonArray()}, {"list", read}},
  };
  QJsonArray items;
  for (int i = 0; i < 5; ++i)
    items.append(QJsonObject{{"name", ZQBatchOperationApi::operationText(*vm.apiArray().at(i))}, {"result", text(results[i])}});
  return QJsonObject{{"status", 0}, {"msg", "成功"}, {"list", items}};
}

struct Root {
  Root() {
    Paths::setRoot(dir.path());
    ZQListenBarVipVM vm;
    vm.cacheDataWithJsonObject(zoneReply(vm));
    key = vm.cacheKey();
  }
  QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/zq-bench-XXXXXX")};
  QString key;
};

Root& root() {
  static Root r;
  return r;
}

void BM_VipZone_FirstDisplayFromCache(benchmark::State& state) {
  root();
  for (auto _ : state) {
    ZQListenBarVipVM vm;
    int successes = 0;
    vm.loadDataWithSuccessBlock([&successes](const QVariant&) { ++successes; }, nullptr, false);
    if (successes != 1 || !vm.recommends() || vm.recommends()->size() != 4 || vm.recommendBanners()->size() != 5) {
      state.SkipWithError("the zone was not built from the cache");
      break;
    }
    benchmark::DoNotOptimize(vm.recommends());
  }
}

void BM_VipZone_BareFloor(benchmark::State& state) {
  const Root& r = root();
  const QString path = ZQDBOperation::defaultDBFilePath();
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = QByteArray("select json from ") + ZQSimpleDBCache::kTableName + " where id = ?";
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    const QByteArray key = r.key.toUtf8();
    sqlite3_bind_text(statement, 1, key.constData(), int(key.size()), SQLITE_STATIC);
    QByteArray stored;
    if (sqlite3_step(statement) == SQLITE_ROW)
      stored = QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, 0)), sqlite3_column_bytes(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    const QJsonDocument document = QJsonDocument::fromJson(stored);
    QJsonValue reply = document.isArray() ? document.array().at(0) : QJsonValue(document.object());
    if (reply.isString()) reply = QJsonDocument::fromJson(reply.toString().toUtf8()).object();
    int records = 0;
    for (const QJsonValue& item : reply.toObject().value("list").toArray()) {
      const QJsonObject result =
          QJsonDocument::fromJson(item.toObject().value("result").toString().toUtf8()).object();
      records += int(result.value("list").toArray().size());
    }
    if (records != 41) {
      state.SkipWithError("the stored reply was not read");
      break;
    }
    benchmark::DoNotOptimize(records);
  }
}

BENCHMARK(BM_VipZone_FirstDisplayFromCache)->Unit(benchmark::kMicrosecond)->Repetitions(9);
BENCHMARK(BM_VipZone_BareFloor)->Unit(benchmark::kMicrosecond)->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
  zq::Device::setProfile(zq::DeviceProfile::phone375x667());
  return zq::bench::runViewBenchmarks(argc, argv,
                                      {{"VIP zone first display from cache / bare sqlite3 + QJsonDocument",
                                        "BM_VipZone_FirstDisplayFromCache", "BM_VipZone_BareFloor"}});
}
