// The store home page's first load at app start from warm caches: the page opened, its
// stored advert list and stored gateway reply read from the JSON cache and parsed, the
// nine results composed into the page, and the table's first frame drawn. The floor reads
// the same two entries bare through sqlite3 (a connection and a statement made once, as
// the app's are), parses the reply, its eight result texts and the advert list with
// QJsonDocument into plain records, and draws the same visible rows (carousel, entry
// buttons, gaps, daily picks, section titles and grids, with the same pictures) with
// QPainter.
//
// A second pair shows the view layer's own cost: the loaded page's table reloaded from the
// records it holds, laid out and drawn, against the same screen drawn with QPainter
// straight from those records.
//
// Both entries are seeded from the local service's demo catalogue replies, and both pairs
// first draw the same screen.
#include "support/CacheEntryReader.h"
#include "support/FirstShowLoop.h"
#include "support/FloorFrame.h"
#include "support/FrameDump.h"
#include "support/HomeRecordsOf.h"
#include "support/MainLoopTurn.h"
#include "support/SameScreen.h"
#include "support/ViewBenchMain.h"
#include "API/ZQBatchOperationApi.h"
#include "API/ZQRequest.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQEntity.h"
#include "models/ZQRecommend.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Paths.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "store/ui/home/ZQListenBarRecommendVC.h"
#include "store/ui/home/ZQListenBarRecommendVM.h"
#include "CatalogueService.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <variant>

namespace {

using namespace zq;
using bench::HomeItem;
using bench::HomePick;
using bench::HomeRecords;
using bench::HomeSection;
using bench::drawHome;
using bench::recordsOf;

constexpr double kScale = 2;

// The local service's reply to one request, named as its fixtures are
// ("<service>/<action>.<key>-<value>....json"): the demo catalogue's answer when it gives
// one, else the fixture file; its base address emptied so that no picture is fetched
// during the run.
QString fixture(const char* name) {
  static zqs::CatalogueService* catalogue = [] {
    QString error;
    auto records = zqs::demo::Catalogue::load(QStringLiteral(ZQ_DEMO_CATALOGUE), &error);
    if (!records) std::fprintf(stderr, "%s\n", qPrintable(error));
    static zqs::Ledger ledger;
    return records ? new zqs::CatalogueService(std::move(*records), std::filesystem::path(), ledger) : nullptr;
  }();
  const QString path = QLatin1String(name);
  QStringList parts = path.section(QLatin1Char('/'), 1).chopped(5).split(QLatin1Char('.'));
  const std::string service = path.section(QLatin1Char('/'), 0, 0).toStdString(), action = parts.takeFirst().toStdString();
  zqs::Params params;
  for (const QString& pair : parts)
    params.emplace(pair.section(QLatin1Char('-'), 0, 0).toStdString(), pair.section(QLatin1Char('-'), 1).toStdString());
  QString text;
  if (auto answer = catalogue ? catalogue->answer(service, action, params) : std::nullopt)
    text = QString::fromStdString(*answer);
  QFile file(QStringLiteral(ZQ_FIXTURES_DIR "/") + path);
  if (text.isEmpty() && file.open(QIODevice::ReadOnly)) text = QString::fromUtf8(file.readAll());
  return text.replace(QStringLiteral("${BASE_URL}"), QString());
}

// The files answering the page's eight requests, in the gateway's order.
constexpr const char* kPageFixtures[] = {
    "bookclient/ClientGetTopicByType.type-12.json",    "bookclient/getRecommend.type-1.json",
    "advertclient/getBizAdvertList.json",              "bookclient/getRecommendTypes.type-3.typeId-0.json",
    "bookclient/getRecommendTypes.type-4.typeId-0.json", "bookclient/ClientGetTopicList.isTop-1.json",
    "bookclient/getRecommend.type-2.json",             "bookclient/getRecommendTypes.type-1.typeId-0.json",
};
constexpr const char* kAdFixture = "advertclient/ClientAdvertList.type-4.json";

struct Root {
  Root() {
    Paths::setRoot(dir.path());
    ZQListenBarRecommendVM vm;
    QJsonArray items;
    for (int i = 0; i < 8; ++i) {
      const QString result = fixture(kPageFixtures[i]);
      if (result.isEmpty()) error = QStringLiteral("missing reply %1").arg(QLatin1String(kPageFixtures[i]));
      items.append(QJsonObject{{"name", ZQBatchOperationApi::operationText(*vm.apiArray().at(i))}, {"result", result}});
    }
    vm.cacheDataWithJsonObject(QJsonObject{{"status", 0}, {"msg", "成功"}, {"list", items}});
    const QJsonDocument ads = QJsonDocument::fromJson(fixture(kAdFixture).toUtf8());
    if (!ads.isObject()) error = QStringLiteral("missing advert list");
    vm.cacheDataWithJsonObject(ads.object(), vm.adBannerCacheKey());
    pageKey = vm.cacheKey();
    adKey = vm.adBannerCacheKey();
    // Both entries must be fresh, or the load would ask the server as well.
    if (!vm.checkCacheValid() || !vm.checkAdBannerCacheValid()) error = QStringLiteral("the seeded caches are not fresh");
  }
  QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/zq-bench-XXXXXX")};
  QString pageKey, adKey, error;
};

Root& root() {
  static Root r;
  return r;
}

// Rows whose cells the first frame holds, by the table's own record.
int visibleRows(ZQListenBarRecommendVC& page) { return int(page.contentTV()->visibleCells().size()); }

// One timed first load: the page opened (both entries read, parsed and composed) and its
// first frame drawn. Each side's timed work is one function of its own, which an
// instruction count (callgrind's --toggle-collect) can take apart from the untimed work
// around it.
[[gnu::noinline]] ZQListenBarRecommendVC* firstLoad(QImage* frame) {
  auto* page = new ZQListenBarRecommendVC;
  *frame = ui::renderView(page->view(), kScale, true);
  return page;
}

void BM_Home_FirstLoadFromCache(benchmark::State& state) {
  const Root& r = root();
  if (!r.error.isEmpty()) {
    state.SkipWithError(r.error.toStdString().c_str());
    return;
  }
  for (auto _ : state) {
    QImage frame;
    ZQListenBarRecommendVC* page = firstLoad(&frame);
    const ZQListenBarRecommendVM& vm = *page->vcModel();
    // Built from the cache: the demo page's 7 sections and two picks, rows on screen.
    if (vm.recommends().size() != 7 || vm.perDayRecommends().size() != 2 || vm.recommendBanners().isEmpty() ||
        page->contentTV()->numberOfSections() != 9 || visibleRows(*page) < 7) {
      std::fprintf(stderr, "%d sections, %d picks, %d table sections, %d rows on screen\n", int(vm.recommends().size()),
                   int(vm.perDayRecommends().size()), int(page->contentTV()->numberOfSections()), visibleRows(*page));
      state.SkipWithError("the page was not built from the cache");
      delete page;
      break;
    }
    benchmark::DoNotOptimize(frame.constBits());
    // Closing the page is not part of its first load. The main loop's turn after it runs
    // too, untimed: the page's picture requests finish there (their addresses lead
    // nowhere), and without it every load's requests were kept, a gigabyte in a minute.
    state.PauseTiming();
    delete page;
    frame = QImage();
    bench::mainLoopTurn();
    state.ResumeTiming();
  }
}

// ---- the floor ----

HomeItem itemOf(const QJsonObject& o) {
  return {QString::number(o.value("id").toInteger()), o.value("name").toString(), o.value("cover").toString()};
}

// The two stored entries, read through one connection and statement.
class FloorReader {
 public:
  HomeRecords read(const Root& r) {
    const QJsonArray ads = storedObject(entry(r.adKey)).value("list").toArray();
    const QJsonArray items = storedObject(entry(r.pageKey)).value("list").toArray();
    QJsonArray results[8];
    for (int i = 0; i < items.size() && i < 8; ++i)
      results[i] = QJsonDocument::fromJson(items[i].toObject().value("result").toString().toUtf8())
                       .object()
                       .value("list")
                       .toArray();
    HomeRecords out;
    // The topic banners, and the adverts whose showing time holds now.
    out.banners = int(results[0].size());
    const double now = double(QDateTime::currentMSecsSinceEpoch());
    for (const QJsonValue& ad : ads) {
      const QJsonObject o = ad.toObject();
      if (o.value("startTime").toDouble() <= now && o.value("endTime").toDouble() >= now) ++out.banners;
    }
    // The business advert's first section: its picture, under its first item's name.
    const QJsonObject business = results[2].at(0).toObject();
    out.third = business.value("list").toArray().at(0).toObject().value("name").toString();
    out.thirdCover = business.value("cover").toString();
    // Daily picks: a book to the front, a programme to the end.
    for (int i = 0; i < results[1].size() && i < 2; ++i) {
      const QJsonObject o = results[1].at(i).toObject();
      const HomePick pick{o.value("name").toString(), o.value("reason").toString(), o.value("type").toInt()};
      if (pick.type == 0) out.picks.prepend(pick);
      else if (pick.type == 2) out.picks.append(pick);
    }
    // The sections in page order: order 0 of the last request, then the third request's last.
    QList<QJsonObject> sections;
    for (const QJsonValue& section : results[7])
      if (section.toObject().value("order").toInt(-1) == 0) sections.append(section.toObject());
    if (!results[3].isEmpty()) sections.append(results[3].last().toObject());
    for (const QJsonObject& section : sections) {
      HomeSection s{section.value("name").toString(), {}, section.value("type").toInteger()};
      for (const QJsonValue& item : section.value("list").toArray()) s.items << itemOf(item.toObject());
      out.sections << s;
    }
    return out;
  }

 private:
  QByteArray entry(const QString& key) { return m_entries.entry(key); }
  static QJsonObject storedObject(const QByteArray& stored) { return bench::CacheEntryReader::storedObject(stored); }
  bench::CacheEntryReader m_entries;
};

// The pictures the page shows, the app's own art (a missing picture draws nothing, on both
// sides).
using HomeArt = bench::HomeArtOf<ui::Image>;
HomeArt homeArt() { return bench::homeArt<ui::Image>(&ui::ImageStore::named, bench::appFont); }

QImage floorHome(FloorReader& reader, const Root& r, const HomeArt& art, int* rows) {
  const HomeRecords page = reader.read(r);
  const QSizeF screen(Device::profile().width, Device::profile().height);
  QImage frame = bench::floorFrame(screen, kScale);
  QPainter painter(&frame);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
  painter.scale(kScale, kScale);
  *rows = !page.sections.isEmpty() && page.picks.size() == 2 && page.banners > 0
              ? drawHome(painter, page, art, screen.width(), screen.height())
              : -1;
  return frame;
}

// The floor's timed work, as firstLoad() is ours.
[[gnu::noinline]] QImage floorFirstLoad(FloorReader& reader, const Root& r, const HomeArt& art, int* rows) {
  return floorHome(reader, r, art, rows);
}

void BM_Home_BareFloor(benchmark::State& state) {
  const Root& r = root();
  FloorReader reader;
  const HomeArt art = homeArt();
  // The same span as ours: its frame goes untimed, with a turn of the main loop.
  bench::timeFloorFirstShows(
      state,
      [&] {
        int rows = 0;
        const QImage frame = floorFirstLoad(reader, r, art, &rows);
        return rows < 0 ? QImage() : frame;
      },
      "the stored entries were not read");
}

// ---- the view layer against QPainter, from the same records ----

// The page, loaded once; a frame is its table reloaded from what it holds and drawn.
struct LoadedHome {
  LoadedHome() : page(new ZQListenBarRecommendVC) { page->view(); }
  ~LoadedHome() { delete page; }
  QImage frame() {
    page->contentTV()->reloadData();
    return ui::renderView(page->view(), kScale, true);
  }
  ZQListenBarRecommendVC* page;
};

// The pair's timed frames, one function each (as firstLoad()).
[[gnu::noinline]] QImage viewLayerFrame(LoadedHome& home) { return home.frame(); }

void BM_HomeFrame_ViewLayer(benchmark::State& state) {
  root();
  LoadedHome home;
  for (auto _ : state) benchmark::DoNotOptimize(viewLayerFrame(home).constBits());
}

QImage paintedHome(const ZQListenBarRecommendVM& vm, const HomeArt& art) {
  const QSizeF screen(Device::profile().width, Device::profile().height);
  QImage frame = bench::floorFrame(screen, kScale);
  QPainter painter(&frame);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
  painter.scale(kScale, kScale);
  drawHome(painter, recordsOf(vm), art, screen.width(), screen.height());
  return frame;
}

[[gnu::noinline]] QImage paintedFrame(const ZQListenBarRecommendVM& vm, const HomeArt& art) {
  return paintedHome(vm, art);
}

void BM_HomeFrame_BareQt(benchmark::State& state) {
  root();
  LoadedHome home;
  const HomeArt art = homeArt();
  for (auto _ : state) benchmark::DoNotOptimize(paintedFrame(*home.page->vcModel(), art).constBits());
}

// Both pairs draw the same screen, and the first load's timed side draws it too.
bool sameScreens() {
  const Root& r = root();
  QImage loaded;
  ZQListenBarRecommendVC* first = firstLoad(&loaded);
  const int loadedRows = visibleRows(*first);
  delete first;
  bench::mainLoopTurn();
  LoadedHome home;
  const QImage ours = home.frame();
  FloorReader reader;
  const HomeArt art = homeArt();
  int rows = 0;
  const QImage floor = floorHome(reader, r, art, &rows);
  const QImage painted = paintedHome(*home.page->vcModel(), art);
  bench::keepFrame("home-ours", ours);
  bench::keepFrame("home-floor", floor);
  bench::keepFrame("home-painted", painted);
  std::printf("rows in the first frame: ours %d, floor %d; banners: ours %d, floor %d\n", visibleRows(*home.page), rows,
              int(home.page->vcModel()->recommendBanners().size()), FloorReader().read(r).banners);
  const bool a = bench::sameScreen("home page from the stored entries", ours, floor);
  const bool b = bench::sameScreen("home page from the model's records", ours, painted);
  const bool c = bench::sameScreen("home page's first load from the stored entries", loaded, floor);
  return a && b && c && rows == visibleRows(*home.page) && rows == loadedRows;
}

BENCHMARK(BM_Home_FirstLoadFromCache)->Unit(benchmark::kMicrosecond)->Repetitions(9);
BENCHMARK(BM_Home_BareFloor)->Unit(benchmark::kMicrosecond)->Repetitions(9);
BENCHMARK(BM_HomeFrame_ViewLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HomeFrame_BareQt)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  zq::Device::setProfile(zq::DeviceProfile::phone375x667());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!root().error.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(root().error));
    return 1;
  }
  if (!sameScreens()) {
    std::fprintf(stderr, "a floor did not draw the same screen: its ratio would not compare like with like\n");
    return 1;
  }
  return zq::bench::runAndCompare(
      argc, argv,
      {{"home first load from cache / bare sqlite3 + QJsonDocument + QPainter", "BM_Home_FirstLoadFromCache",
        "BM_Home_BareFloor"},
       {"home frame from its records, view layer / QPainter", "BM_HomeFrame_ViewLayer", "BM_HomeFrame_BareQt"}});
}
