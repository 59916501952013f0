// The VIP zone's first display from its cache, run at every start of the listen tab: the
// cached batch reply read from the JSON cache, its five results handed to their requests
// and parsed into banners and books, and the book sections built. The floor reads the same
// row bare through sqlite3 (a connection and a statement made once, as the app's are),
// parses the reply and each of its five result texts with QJsonDocument into plain records
// (banners, books, e-books; every field the app's records read) and builds the same four
// sections. Both sides first build the same sections.
#include "support/ViewBenchMain.h"
#include "API/ZQBatchOperationApi.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQEntity.h"
#include "models/ZQRecommend.h"
#include "pay/ui/ZQListenBarVipVM.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Paths.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>
#include <utility>
#include <vector>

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

// The floor's records: every field of the reply the app reads into its own.
struct FloorBanner {
  QString url, name, cover;
  int publishType = 0;
};
struct FloorBook {
  qint64 id = 0, hot = 0;
  QString name, cover, author, announcer, desc;
  int state = 0, payType = 0, strategy = 0;
};
struct FloorReadBook {
  qint64 id = 0, readers = 0;
  QString name, author, type, desc, tags;
  int contentState = 0;
};
// A section: its title and what it shows (id, name).
struct FloorSection {
  QString title;
  QList<std::pair<QString, QString>> entries;
  bool operator==(const FloorSection&) const = default;
};

class FloorZone {
 public:
  FloorZone() {
    sqlite3_open_v2(ZQDBOperation::defaultDBFilePath().toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray sql = QByteArray("select json from ") + ZQSimpleDBCache::kTableName + " where id = ?";
    sqlite3_prepare_v2(m_db, sql.constData(), -1, &m_statement, nullptr);
  }
  ~FloorZone() {
    sqlite3_finalize(m_statement);
    sqlite3_close(m_db);
  }
  FloorZone(const FloorZone&) = delete;
  FloorZone& operator=(const FloorZone&) = delete;

  // The sections built from the stored reply; `banners` gets the banners' count.
  QList<FloorSection> build(int* banners) {
    const QByteArray key = root().key.toUtf8();
    sqlite3_reset(m_statement);
    sqlite3_bind_text(m_statement, 1, key.constData(), int(key.size()), SQLITE_STATIC);
    QByteArray stored;
    if (sqlite3_step(m_statement) == SQLITE_ROW)
      stored = QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, 0)), sqlite3_column_bytes(m_statement, 0));
    const QJsonDocument document = QJsonDocument::fromJson(stored);
    QJsonValue reply = document.isArray() ? document.array().at(0) : QJsonValue(document.object());
    if (reply.isString()) reply = QJsonDocument::fromJson(reply.toString().toUtf8()).object();
    QList<QJsonArray> lists;
    for (const QJsonValue& item : reply.toObject().value("list").toArray())
      lists << QJsonDocument::fromJson(item.toObject().value("result").toString().toUtf8()).object().value("list").toArray();
    if (lists.size() != 5) return {};
    std::vector<FloorBanner> bannerRecords;
    for (const QJsonValue& v : lists[0]) {
      const QJsonObject o = v.toObject();
      bannerRecords.push_back({o.value("url").toString(), o.value("name").toString(), o.value("cover").toString(),
                               o.value("publishType").toInt()});
    }
    *banners = int(bannerRecords.size());
    std::vector<FloorBook> books[3];
    for (int l = 0; l < 3; ++l)
      for (const QJsonValue& v : lists[l + 1]) {
        const QJsonObject o = v.toObject();
        books[l].push_back({o.value("id").toInteger(), o.value("hot").toInteger(), o.value("name").toString(),
                            o.value("cover").toString(), o.value("author").toString(), o.value("announcer").toString(),
                            o.value("desc").toString(), o.value("state").toInt(), o.value("payType").toInt(),
                            o.value("strategy").toInt()});
      }
    std::vector<FloorReadBook> reads;
    for (const QJsonValue& v : lists[4]) {
      const QJsonObject o = v.toObject();
      reads.push_back({o.value("id").toInteger(), o.value("readers").toInteger(), o.value("name").toString(),
                       o.value("author").toString(), o.value("type").toString(), o.value("desc").toString(),
                       o.value("adTags").toString(), o.value("contentState").toInt()});
    }
    const int cols = Device::profile().width > 320 ? 4 : 3;
    QList<FloorSection> sections;
    const auto section = [&](const QString& title, const auto& records, int count) {
      FloorSection out{title, {}};
      for (int i = 0; i < count && i < int(records.size()); ++i)
        out.entries << std::pair(QString::number(records[size_t(i)].id), records[size_t(i)].name);
      if (!out.entries.isEmpty()) sections << out;
    };
    section(QStringLiteral("会员书库"), books[0], int(books[0].size()) >= 2 * cols ? 2 * cols : cols);
    section(QStringLiteral("会员抢先听"), books[1], cols);
    section(QStringLiteral("会员限免听"), books[2], cols);
    section(QStringLiteral("会员限免读"), reads, cols);
    return sections;
  }

 private:
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_statement = nullptr;
};

void BM_VipZone_BareFloor(benchmark::State& state) {
  root();
  FloorZone zone;
  for (auto _ : state) {
    int banners = 0;
    const QList<FloorSection> sections = zone.build(&banners);
    if (sections.size() != 4 || banners != 5) {
      state.SkipWithError("the stored reply was not read");
      break;
    }
    benchmark::DoNotOptimize(sections);
  }
}

// Both sides build the same sections and banners.
bool sameSections() {
  root();
  ZQListenBarVipVM vm;
  vm.loadDataWithSuccessBlock([](const QVariant&) {}, nullptr, false);
  QList<FloorSection> ours;
  if (vm.recommends())
    for (const auto& r : *vm.recommends()) {
      FloorSection s{r->recommendEntity ? r->recommendEntity->et_name : QString(), {}};
      for (const auto& e : r->entityList) s.entries << std::pair(e->et_id, e->et_name);
      ours << s;
    }
  int banners = 0;
  const QList<FloorSection> floor = FloorZone().build(&banners);
  const int ourBanners = vm.recommendBanners() ? int(vm.recommendBanners()->size()) : 0;
  std::printf("VIP zone: ours %d sections and %d banners, floor %d sections and %d banners\n", int(ours.size()),
              ourBanners, int(floor.size()), banners);
  return !ours.isEmpty() && ours == floor && ourBanners == banners;
}

BENCHMARK(BM_VipZone_FirstDisplayFromCache)->Unit(benchmark::kMicrosecond)->Repetitions(9);
BENCHMARK(BM_VipZone_BareFloor)->Unit(benchmark::kMicrosecond)->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
  zq::Device::setProfile(zq::DeviceProfile::phone375x667());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!sameSections()) {
    std::fprintf(stderr, "the two sides built different sections: the ratio would not compare like with like\n");
    return 1;
  }
  return zq::bench::runAndCompare(argc, argv,
                                  {{"VIP zone first display from cache / bare sqlite3 + QJsonDocument",
                                    "BM_VipZone_FirstDisplayFromCache", "BM_VipZone_BareFloor"}});
}
