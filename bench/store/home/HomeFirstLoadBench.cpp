// The store home page's first load at app start from warm caches: the page opened, its
// stored advert list and stored gateway reply read from the JSON cache and parsed, the
// nine results composed into the page, and the table's first frame drawn. The floor reads
// the same two entries bare through sqlite3, parses the reply, its eight result texts and
// the advert list with QJsonDocument, and draws the same visible rows (carousel, entry
// buttons, gaps, daily picks, first section title and grid) with QPainter.
//
// Both entries are seeded from the local service's demo catalogue replies.
#include "support/ViewBenchMain.h"
#include "API/ZQBatchOperationApi.h"
#include "API/ZQRequest.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQRecommend.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Paths.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "store/ui/home/ZQListenBarRecommendVC.h"
#include "store/ui/home/ZQListenBarRecommendVM.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

using namespace zq;

constexpr double kScale = 2;

// The demo catalogue's reply to one request, its base address emptied so that no picture
// is fetched during the run.
QString fixture(const char* name) {
  QFile file(QStringLiteral(ZQ_FIXTURES_DIR "/") + QLatin1String(name));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).replace(QStringLiteral("${BASE_URL}"), QString());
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

int g_ourRows = -1;

void BM_Home_FirstLoadFromCache(benchmark::State& state) {
  const Root& r = root();
  if (!r.error.isEmpty()) {
    state.SkipWithError(r.error.toStdString().c_str());
    return;
  }
  for (auto _ : state) {
    auto* page = new ZQListenBarRecommendVC;
    ui::View* view = page->view();  // loads the page: both entries read, parsed and composed
    const QImage frame = ui::renderView(view, kScale, true);
    const ZQListenBarRecommendVM& vm = *page->vcModel();
    // Built from the cache: the demo page's 16 sections and two picks, rows on screen.
    if (vm.recommends().size() != 16 || vm.perDayRecommends().size() != 2 || vm.recommendBanners().isEmpty() ||
        page->contentTV()->numberOfSections() != 18 || visibleRows(*page) < 7) {
      state.SkipWithError("the page was not built from the cache");
      delete page;
      break;
    }
    g_ourRows = visibleRows(*page);
    benchmark::DoNotOptimize(frame.constBits());
    // Closing the page is not part of its first load.
    state.PauseTiming();
    delete page;
    state.ResumeTiming();
  }
}

// ---- the floor ----

QByteArray readEntry(sqlite3* db, const QString& key) {
  sqlite3_stmt* statement = nullptr;
  const QByteArray sql = QByteArray("select json from ") + ZQSimpleDBCache::kTableName + " where id = ?";
  sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
  const QByteArray k = key.toUtf8();
  sqlite3_bind_text(statement, 1, k.constData(), int(k.size()), SQLITE_STATIC);
  QByteArray stored;
  if (sqlite3_step(statement) == SQLITE_ROW)
    stored = QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, 0)), sqlite3_column_bytes(statement, 0));
  sqlite3_finalize(statement);
  return stored;
}

QJsonObject storedObject(const QByteArray& stored) {
  const QJsonDocument document = QJsonDocument::fromJson(stored);
  QJsonValue value = document.isArray() ? document.array().at(0) : QJsonValue(document.object());
  if (value.isString()) value = QJsonDocument::fromJson(value.toString().toUtf8()).object();
  return value.toObject();
}

struct FloorPage {
  QJsonArray results[8];
  QJsonArray ads;
};

FloorPage readFloorPage(const Root& r) {
  FloorPage page;
  sqlite3* db = nullptr;
  sqlite3_open_v2(ZQDBOperation::defaultDBFilePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  page.ads = storedObject(readEntry(db, r.adKey)).value("list").toArray();
  const QJsonArray items = storedObject(readEntry(db, r.pageKey)).value("list").toArray();
  sqlite3_close(db);
  for (int i = 0; i < items.size() && i < 8; ++i)
    page.results[i] = QJsonDocument::fromJson(items[i].toObject().value("result").toString().toUtf8())
                          .object()
                          .value("list")
                          .toArray();
  return page;
}

// Draws the visible rows top down until the screen is full; returns the rows drawn (the
// carousel, a table header, not counted).
int drawFloorPage(QPainter& p, const FloorPage& page, double width, double height) {
  const QFont small = ui::TextMetrics::shared().font(12);
  const QFont body = ui::TextMetrics::shared().font(13);
  const QFont title = ui::TextMetrics::shared().font(16);
  const QColor grey(238, 238, 238), white(251, 251, 251), dark(51, 51, 51), light(153, 153, 153);
  p.fillRect(QRectF(0, 0, width, height), grey);

  // Carousel: the first banner's picture, its tag and the page dots.
  double y = 0;
  const double banner = width * 174 / 375;
  p.fillRect(QRectF(0, y, width, banner), QColor(226, 226, 230));
  p.setFont(small);
  p.drawText(QRectF(width - 26, banner - 29, 26, 18), Qt::AlignCenter, QStringLiteral("书籍"));
  const int dots = int(page.results[0].size() + page.ads.size());
  for (int i = 0; i < dots; ++i) p.drawRect(QRectF(width / 2 - dots * 8 + i * 16, banner - 15, 6, 6));
  y += banner;

  int rows = 0;
  const auto gap = [&] {
    p.fillRect(QRectF(0, y, width, 10), grey);
    y += 10;
    ++rows;
  };
  // Entry buttons.
  p.fillRect(QRectF(0, y, width, 80), white);
  const QString names[] = {"节目", "精品", page.results[2].at(0).toObject().value("list").toArray().at(0).toObject().value("name").toString(),
                           "阅读", "听单"};
  p.setFont(body);
  for (int i = 0; i < 5; ++i) {
    const double x = width / 5 * i;
    p.fillRect(QRectF(x + width / 10 - 18, y + 12, 36, 36), QColor(90, 140, 200));
    p.setPen(dark);
    p.drawText(QRectF(x, y + 52, width / 5, 20), Qt::AlignCenter, names[i]);
  }
  y += 80;
  ++rows;
  gap();

  // Daily picks: a book to the front, a programme to the end.
  QList<QJsonObject> picks;
  for (int i = 0; i < page.results[1].size() && i < 2; ++i) {
    const QJsonObject item = page.results[1].at(i).toObject();
    if (item.value("type").toInt() == 0) picks.prepend(item);
    else if (item.value("type").toInt() == 2) picks.append(item);
  }
  for (int i = 0; i < picks.size(); ++i) {
    p.fillRect(QRectF(0, y, width, 60), white);
    p.setPen(Qt::NoPen);
    p.setBrush(i == 0 ? QColor(245, 160, 30) : QColor(130, 150, 230));
    p.drawEllipse(QRectF(10, y + 9, 42, 42));
    p.setPen(Qt::white);
    p.setFont(small);
    p.drawText(QRectF(10, y + 9, 42, 42), Qt::AlignCenter, i == 0 ? "每日\n荐书" : "节目\n推荐");
    p.setPen(dark);
    p.setFont(title);
    p.drawText(QRectF(64, y + 8, width - 74, 22), Qt::AlignLeft | Qt::AlignVCenter, picks[i].value("name").toString());
    p.setPen(light);
    p.setFont(body);
    p.drawText(QRectF(64, y + 34, width - 74, 18), Qt::AlignLeft | Qt::AlignVCenter, picks[i].value("reason").toString());
    if (i + 1 < picks.size()) p.fillRect(QRectF(0, y + 59.5, width, 0.5), grey);
    y += 60;
    ++rows;
  }
  gap();

  // The sections in page order (order 0 of the last request, then the third request's
  // last) while the screen has room: title, grid, attached links (a row of no height
  // here) and the gap under them.
  QList<QJsonObject> sections;
  for (const QJsonValue& section : page.results[7])
    if (section.toObject().value("order").toInt(-1) == 0) sections.append(section.toObject());
  if (!page.results[3].isEmpty()) sections.append(page.results[3].last().toObject());
  for (const QJsonObject& section : sections) {
    if (y >= height) break;
    p.fillRect(QRectF(0, y, width, 50), white);
    p.fillRect(QRectF(10, y + 17, 3, 16), QColor(245, 160, 30));
    p.setPen(dark);
    p.setFont(title);
    p.drawText(QRectF(20, y, width - 100, 50), Qt::AlignLeft | Qt::AlignVCenter, section.value("name").toString());
    p.setPen(light);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(width - 50, y + 15, 40, 20), 10, 10);
    p.setFont(small);
    p.drawText(QRectF(width - 50, y + 15, 40, 20), Qt::AlignCenter, QStringLiteral("更多"));
    y += 50;
    ++rows;
    if (y >= height) break;
    const QJsonArray items = section.value("list").toArray();
    const int shown = int(items.size());
    const double itemWidth = (width - 50) / 4, itemHeight = itemWidth * 1.42;
    const double gridHeight = ((shown + 3) / 4) * (itemHeight + 40);
    p.fillRect(QRectF(0, y, width, gridHeight), white);
    p.setFont(body);
    p.setPen(dark);
    for (int i = 0; i < shown; ++i) {
      const QRectF cover(10 + (i % 4) * (itemWidth + 10), y + (i / 4) * (itemHeight + 40), itemWidth, itemHeight);
      if (cover.top() >= height) break;  // below the screen: not drawn
      p.fillRect(cover, QColor(120 + 20 * (i % 4), 90, 140));
      p.drawText(QRectF(cover.left(), cover.bottom() + 6, itemWidth, 36), Qt::AlignLeft | Qt::TextWordWrap,
                 items.at(i).toObject().value("name").toString());
    }
    y += gridHeight;
    ++rows;
    if (y >= height) break;
    ++rows;  // the attached links' row, empty
    gap();
  }
  return rows;
}

int g_floorRows = -1;

void BM_Home_BareFloor(benchmark::State& state) {
  const Root& r = root();
  const QSizeF screen(Device::profile().width, Device::profile().height);
  for (auto _ : state) {
    const FloorPage page = readFloorPage(r);
    if (page.results[7].size() != 14 || page.results[1].size() != 2 || page.ads.isEmpty()) {
      state.SkipWithError("the stored entries were not read");
      break;
    }
    QImage frame(int(screen.width() * kScale), int(screen.height() * kScale), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::white);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale, kScale);
    g_floorRows = drawFloorPage(painter, page, screen.width(), screen.height());
    painter.end();
    benchmark::DoNotOptimize(frame.constBits());
  }
}

BENCHMARK(BM_Home_FirstLoadFromCache)->Unit(benchmark::kMicrosecond)->Repetitions(9);
BENCHMARK(BM_Home_BareFloor)->Unit(benchmark::kMicrosecond)->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
  zq::Device::setProfile(zq::DeviceProfile::phone375x667());
  const int status = zq::bench::runViewBenchmarks(
      argc, argv, {{"home first load from cache / bare sqlite3 + QJsonDocument + QPainter", "BM_Home_FirstLoadFromCache",
                    "BM_Home_BareFloor"}});
  if (g_ourRows >= 0 && g_floorRows >= 0) {
    std::printf("rows in the first frame: ours %d, floor %d\n", g_ourRows, g_floorRows);
    if (g_ourRows != g_floorRows) {
      std::printf("the floor drew a different number of rows: the ratio does not compare like with like\n");
      return 1;
    }
  }
  return status;
}
