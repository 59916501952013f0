// The mine tab's first show on a fresh install (nobody signed in, nothing downloaded or
// listened to yet): the screen made, its model reading the download count, the three
// newest listens and the own collections from the database (the default collection shown
// the database holds from its making), its table filled and the screen drawn at scale 2; against the same
// reads done bare through sqlite3 (a connection made once, as the app's is) and the same
// frame painted with QPainter: the green bar with its title and search button, the three
// entries with their pictures and lines, the section head and the default collection's
// row (the floor). Both sides first draw the same frame.
#include "support/FirstShowLoop.h"
#include "support/FloorFrame.h"
#include "support/FrameDump.h"
#include "support/MainLoopTurn.h"
#include "support/SameScreen.h"
#include "support/ScratchDatabase.h"
#include "support/ViewBenchMain.h"
#include "base/Date.h"
#include "mine/ui/ZQMineVC.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Render.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TableView.h"

#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace zq;

constexpr double kScale = 2;

std::unique_ptr<bench::ScratchDatabase>& database() {
  static std::unique_ptr<bench::ScratchDatabase> db = bench::makeScratchDatabase([](sqlite3*) { return true; });
  return db;
}

// ---- ours ----

[[gnu::noinline]] ZQMineVC* firstShow(QImage* frame) {
  auto* screen = new ZQMineVC;
  *frame = ui::renderView(screen->view(), kScale, true);
  return screen;
}

bool built(ZQMineVC& screen) { return screen.contentTV() && screen.contentTV()->numberOfSections() == 3; }

void BM_MineTab_FirstShow(benchmark::State& state) {
  bench::timeFirstShows<ZQMineVC>(state, database() ? QString() : QStringLiteral("no database"), firstShow, built,
                                  "the tab was not built");
}

// ---- the floor ----

struct FloorReads {
  qint64 downloads = 0;
  int listens = 0;
  int collections = 0;
  QString name = QStringLiteral("我喜欢的书籍（默认收藏）");  // the default when there is none
  qint64 folderId = 0;
  qint64 items = 0;
  qint64 collected = 0;
  double updated = 0;
};

class Floor {
 public:
  Floor() {
    sqlite3_open_v2(database()->file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    for (const char* name : {"mine_download", "uploading_program", "collect_ listen"}) m_entries << ui::ImageStore::named(QString::fromLatin1(name));
  }
  ~Floor() { sqlite3_close_v2(m_db); }

  qint64 count(const char* sql, qint64 bind = 0, bool bound = false) const {
    sqlite3_stmt* stmt = nullptr;
    qint64 n = 0;
    if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
      if (bound) sqlite3_bind_int64(stmt, 1, bind);
      while (sqlite3_step(stmt) == SQLITE_ROW) n = bound || std::string_view(sql).starts_with("select count") ? sqlite3_column_int64(stmt, 0) : n + 1;
    }
    sqlite3_finalize(stmt);
    return n;
  }

  // What the tab reads: downloads, the newest listens, the own collections and, for the
  // first, its books and its cover.
  FloorReads read() const {
    FloorReads r;
    r.downloads = count("select count(distinct d_entityId) from Download where d_downloadState = 4");
    r.listens = int(count("select * from HistoryPlay where h_recordState != -1 order by h_updateTime desc, h_id desc limit 3"));
    // The own collections, the first (the default one) read in full.
    sqlite3_stmt* stmt = nullptr;
    r.updated = Clock::current()->nowSeconds();
    if (sqlite3_prepare_v2(m_db, "select * from listenCollection where lc_type = 1 and lc_state = 0 order by lc_id desc", -1,
                           &stmt, nullptr) == SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        if (r.collections++ > 0) continue;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
          const std::string_view column = sqlite3_column_name(stmt, c);
          if (column == "lc_name") r.name = bench::columnText(stmt, c);
          else if (column == "lc_id") r.folderId = sqlite3_column_int64(stmt, c);
          else if (column == "lc_collectedCount") r.collected = sqlite3_column_int64(stmt, c);
          else if (column == "lc_updateTime") r.updated = sqlite3_column_double(stmt, c);
        }
      }
    }
    sqlite3_finalize(stmt);
    r.items = count("select count(*) from (select 1 from Collection where c_listenCollect_id = ? and c_recordState != -1 and "
                    "c_updateState < 2 limit 100)", r.folderId, true);
    count("select c_cover from Collection where c_listenCollect_id = ? and c_recordState = 0 and c_updateState < 2 "
          "order by c_updateTime asc limit 1", r.folderId, true);
    return r;
  }

  [[gnu::noinline]] QImage firstShow() const {
    const FloorReads reads = read();
    const double w = Device::profile().width, h = Device::profile().height;
    QImage frame = bench::floorFrame(QSizeF(w, h), kScale, QColor(0xee, 0xee, 0xee));
    QPainter p(&frame);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    p.scale(kScale, kScale);
    // The three entries.
    static const char* const titles[] = {"我的下载", "我上传的节目", "我收藏的听单"};
    p.setFont(m_body);
    for (int i = 0; i < 3; ++i) {
      const double y = 64 + 50 * i;
      p.fillRect(QRectF(0, y, w, 50), Qt::white);
      const QSizeF icon = m_entries.at(i).size();
      m_entries.at(i).draw(p, QRectF(QPointF(13, y + (50 - icon.height()) / 2), icon));
      p.setPen(QColor(0x1f, 0x1f, 0x1f));
      p.drawText(QRectF(58, y, 202, 50), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(titles[i]));
      p.fillRect(QRectF(i < 2 ? 50 : 0, y + 49.5, i < 2 ? w - 50 : w, 0.5), QColor(0xe4, 0xe4, 0xea));
    }
    // The own collections' head and the default collection.
    p.setFont(m_head);
    p.setPen(QColor(0x87, 0x87, 0x87));
    p.drawText(QRectF(12, 234, 305, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("我创建的听单"));
    {
      p.fillRect(QRectF(0, 259, w, 70), Qt::white);
      m_love.draw(p, QRectF(10, 269, 57, 57));
      p.setFont(m_body);
      p.setPen(QColor(0x1f, 0x1f, 0x1f));
      p.drawText(QRectF(77, 276, 200, 18), Qt::AlignLeft | Qt::AlignVCenter, reads.name);
      p.setFont(m_small);
      p.setPen(QColor(0x99, 0x99, 0x99));
      p.drawText(QRectF(77, 304, 288, 14), Qt::AlignLeft | Qt::AlignVCenter,
                 QStringLiteral("书籍：%1       被收藏：%2       更新：%3")
                     .arg(reads.items)
                     .arg(reads.collected)
                     .arg(autoBeforeTimeStringFormatFromSeconds(reads.updated)));
    }
    // The bar, reaching up under the status bar, with its title and search button.
    p.fillRect(QRectF(0, 0, w, 64), QColor(0x1b, 0xbc, 0x9b));
    p.fillRect(QRectF(0, 63.5, w, 0.5), QColor(0, 0, 0, 77));
    p.setFont(m_title);
    p.setPen(Qt::white);
    p.drawText(QRectF(62.5, 20, 250, 44), Qt::AlignCenter, QStringLiteral("我的"));
    m_search.draw(p, QRectF(344.5, 32.5, 19, 19));
    (void)h;
    return frame;
  }

 private:
  sqlite3* m_db = nullptr;
  QList<ui::Image> m_entries;
  const ui::Image m_love = ui::ImageStore::named(QStringLiteral("mine_love_book"));
  const ui::Image m_search = ui::ImageStore::named(QStringLiteral("search"));
  const QFont m_body = ui::TextMetrics::shared().font(15), m_head = ui::TextMetrics::shared().font(13),
              m_small = ui::TextMetrics::shared().font(11), m_title = ui::TextMetrics::shared().font(18, true);
};

void BM_MineTab_Floor(benchmark::State& state) {
  if (!database()) {
    state.SkipWithError("no database");
    return;
  }
  const Floor floor;
  bench::timeFloorFirstShows(state, [&] { return floor.firstShow(); }, "the floor drew nothing");
}

BENCHMARK(BM_MineTab_FirstShow)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_MineTab_Floor)->Unit(benchmark::kMicrosecond)->Repetitions(5);

QString check() {
  if (!database()) return QStringLiteral("the scratch database could not be made");
  // Both frames are drawn at one moment: the default collection's "updated" text counts
  // from the time each side draws, and a slow run (under callgrind, or a busy machine) put
  // a second between them (刚刚 on one frame, 1秒前 on the other).
  const std::shared_ptr<Clock> running = Clock::current();
  Clock::install(std::make_shared<VirtualClock>(running->now()));
  struct Restore {
    std::shared_ptr<Clock> clock;
    ~Restore() { Clock::install(clock); }
  } restoreClock{running};
  QImage ours;
  ZQMineVC* screen = firstShow(&ours);
  const bool ok = built(*screen);
  delete screen;
  bench::mainLoopTurn();
  if (!ok) return QStringLiteral("the tab was not built");
  const FloorReads reads = Floor().read();
  std::printf("reads: %lld downloads, %d listens, %d collections, %lld items\n", static_cast<long long>(reads.downloads), reads.listens, reads.collections, static_cast<long long>(reads.items));
  const QImage floor = Floor().firstShow();
  bench::keepFrame("mine-tab-ours", ours);
  bench::keepFrame("mine-tab-floor", floor);
  if (!bench::sameScreen("mine tab", ours, floor, 0.0002))
    return QStringLiteral("the floor did not draw the same tab: the ratio would not compare like with like");
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  return zq::bench::runCheckedViewBenchmarks(
      argc, argv, check,
      {{"mine tab first show (fresh install) / sqlite3 + QPainter", "BM_MineTab_FirstShow", "BM_MineTab_Floor"}});
}
