// The chapter list page. First load: from loadSectionlistData on a fresh stored page (the
// loader answers from the database) to its visible rows drawn, against the same page
// statement run bare through sqlite3 and the same rows drawn with QPainter. Chapter
// change: a new current chapter reloads the table and the visible rows are drawn, with 1
// and with 20 pages loaded, against the same rows drawn with QPainter; the cost must not
// grow with the loaded pages. The floor draws the rows into a picture of the view layer's
// resolution, and both sides first draw the same rows.
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "detail/ui/ZQBookSectionListVC.h"
#include "detail/ui/ZQBookSectionListVM.h"
#include "detail/ui/ZQSectionlistCell.h"
#include "models/ZQBookDetail.h"
#include "models/ZQSection.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Paths.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "support/FloorFrame.h"
#include "support/FrameDump.h"
#include "support/NavigationStage.h"
#include "support/SameScreen.h"
#include "support/ViewBenchMain.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

using namespace zq;

constexpr qint64 kBook = 7001;
constexpr int kPages = 20;
constexpr int kPage = 50;
constexpr double kWidth = 375, kScale = 2;

constexpr const char* kPageRead =
    "select s.BS_section_id, s.BS_section_index, s.BS_name, s.BS_server_path, s.BS_local_path, "
    "s.BS_duration, s.BS_file_size, s.BS_download_price, s.BS_listen_price, s.BS_free_type, "
    "s.BS_section_hasBuy, s.BS_lyric, s.BS_strategy, d.d_downloadState, d.d_downloadProgress "
    "from T_book_sections s left join Download d on d.d_fakeEntityId = s.BS_fakeEntityId "
    "where s.BS_book_id = ? and s.PageNum = ? order by s.BS_section_index asc";

std::shared_ptr<ZQSection> makeSection(int index) {
  auto s = std::make_shared<ZQSection>();
  s->sId = kBook * 10000 + index;
  s->sBookId = kBook;
  s->section = index;
  s->name = QStringLiteral("第%1章 雾中的灯").arg(index);
  s->size = 1200000 + index * 250;
  s->payType = index % 3 == 0 ? 2 : 0;
  return s;
}

// A root with the book's detail and its 20 pages stored fresh, a play manager on the fake
// engine, and the chapter list page shown in a pushed screen.
struct Stage {
  Stage() {
    Paths::setRoot(root.path());
    auto& db = ZQDBManager::shareDBManager();
    db.dbOperation().createOrUpdateDatabase();
    detail->bId = kBook;
    detail->sections = kPages * kPage;
    detail->sort = 0;
    detail->setName(QStringLiteral("基准的书"));
    detail->commentMean = QStringLiteral("4.0");
    db.saveBookDetailInfoToDatabase(*detail);
    db.updateBookLastUpdateTimeByBookId(kBook);
    for (int p = 1; p <= kPages; ++p) {
      ZQList<ZQSection> page;
      for (int i = 1; i <= kPage; ++i) page << makeSection((p - 1) * kPage + i);
      db.savebookSectionToDatabase(page, kBook, p);
    }
    FakeStreamEngine::installFactory();
    AudioSession::install(std::make_shared<FakeAudioSession>());
    setScreensPlayManager(&manager);
    host = new ui::ViewController;
    stage.nav->pushViewController(host, false);
    stage.driver.settle();
    list = new ZQBookSectionListVC(detail, host);
    host->addChildViewController(list);
    list->view()->setFrame(host->view()->bounds());
    host->view()->addSubview(list->view());
    list->didMoveToParentViewController(host);
    stage.driver.settle();
    list->changeSectionlistDisplayWithOption(1);
  }
  ~Stage() { setScreensPlayManager(nullptr); }
  void loadPages(int pages) {
    ZQList<ZQSection> all;
    for (int i = 1; i <= pages * kPage; ++i) all << makeSection(i);
    list->ownerVM()->setBookSections(all);
    list->tableView()->reloadData();
    list->tableView()->layoutIfNeeded();
  }
  int visibleRows() const {
    list->tableView()->layoutIfNeeded();
    return int(list->tableView()->indexPathsForVisibleRows().size());
  }

  QTemporaryDir root{QDir::tempPath() + QStringLiteral("/zq-bench-list-XXXXXX")};
  std::shared_ptr<ZQBookDetail> detail = std::make_shared<ZQBookDetail>();
  ZQAudioPlayManager manager;
  bench::NavigationStage stage;
  ui::ViewController* host = nullptr;
  ZQBookSectionListVC* list = nullptr;
};

Stage& stage() {
  static Stage* s = new Stage;  // lives for the run
  return *s;
}

// The rows as the floor draws them into a picture of the table's size: white ground,
// name, size text, icon.
QImage paintRows(const ZQList<ZQSection>& sections, int rows, double height) {
  static const QFont nameFont = ui::TextMetrics::shared().font(16);
  static const QFont sizeFont = ui::TextMetrics::shared().font(12);
  static const QImage start = ui::ImageStore::named(QStringLiteral("download_start_cycle")).pixels();
  static const QImage buy = ui::ImageStore::named(QStringLiteral("details_list_icon_buy")).pixels();
  static const QColor line(228, 228, 234);
  QImage screen = bench::floorFrame(stage().list->tableView()->bounds().size(), kScale);
  QPainter painter(&screen);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(kScale, kScale);
  for (int i = 0; i < rows && i < sections.size(); ++i) {
    const std::shared_ptr<ZQSection>& s = sections.at(i);
    const double y = i * height;
    painter.fillRect(QRectF(0, y, kWidth, height), Qt::white);
    painter.setFont(nameFont);
    painter.setPen(QColor(31, 31, 31));
    // Centred in the row, the name 2 points up; the hairline under it from 10 points in.
    painter.drawText(QRectF(10, y + (height - 18) / 2 - 2, kWidth - 100, 18), Qt::AlignLeft | Qt::AlignVCenter, s->name);
    painter.setFont(sizeFont);
    painter.setPen(QColor(135, 135, 135));
    painter.drawText(QRectF(kWidth - 76, y + (height - 17) / 2, 40, 17), Qt::AlignLeft | Qt::AlignVCenter,
                     ZQSectionlistCell::transformedValue(s->size));
    painter.drawImage(QRectF(kWidth - 36, y + (height - 22) / 2, 22, 22), s->payType ? buy : start);
    painter.fillRect(QRectF(10, y + height - 0.5, kWidth - 10, 0.5), line);
  }
  painter.end();
  return screen;
}

// The rows the floor draws at a chapter change: the page the list holds.
const ZQList<ZQSection>& firstPage() {
  static const ZQList<ZQSection> page = [] {
    ZQList<ZQSection> out;
    for (int i = 1; i <= kPage; ++i) out << makeSection(i);
    return out;
  }();
  return page;
}

void BM_FirstLoad_List(benchmark::State& state) {
  Stage& s = stage();
  for (auto _ : state) {
    s.list->loadSectionlistData();
    s.stage.driver.settle();  // the queued reloads and scroll
    benchmark::DoNotOptimize(ui::renderView(s.list->tableView(), kScale, true));
  }
}

void BM_FirstLoad_Floor(benchmark::State& state) {
  Stage& s = stage();
  s.list->loadSectionlistData();
  s.stage.driver.settle();
  const int rows = s.visibleRows();
  if (rows == 0) {
    state.SkipWithError("no rows on screen");
    return;
  }
  sqlite3* db = nullptr;
  sqlite3_open_v2(ZQDBOperation::defaultDBFilePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  // One connection and statement, as the app keeps its own.
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, kPageRead, -1, &st, nullptr);
  for (auto _ : state) {
    sqlite3_reset(st);
    sqlite3_bind_int64(st, 1, kBook);
    sqlite3_bind_int64(st, 2, 1);
    ZQList<ZQSection> page;
    while (sqlite3_step(st) == SQLITE_ROW) {
      auto sec = std::make_shared<ZQSection>();
      sec->sId = sqlite3_column_int64(st, 0);
      sec->section = sqlite3_column_int64(st, 1);
      sec->name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
      sec->path = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
      sec->length = sqlite3_column_int64(st, 5);
      sec->size = sqlite3_column_int64(st, 6);
      sec->payType = sqlite3_column_int64(st, 9);
      sec->hasBuy = sqlite3_column_int64(st, 10);
      sec->strategy = sqlite3_column_int64(st, 12);
      sec->downloadStatus = sqlite3_column_int64(st, 13);
      sec->downloadProgress = sqlite3_column_double(st, 14);
      page << sec;
    }
    benchmark::DoNotOptimize(paintRows(page, rows, ZQBookSectionListVC::kRowHeight).constBits());
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
}

void BM_ChapterChange_List(benchmark::State& state) {
  Stage& s = stage();
  s.loadPages(int(state.range(0)));
  s.list->tableView()->setContentOffset(QPointF(0, 0));
  qint64 next = 1;
  for (auto _ : state) {
    s.manager.apm_subEntityId().set(kBook * 10000 + (next++ % 10) + 1);  // one reload
    s.list->tableView()->layoutIfNeeded();
    benchmark::DoNotOptimize(ui::renderView(s.list->tableView(), kScale, true));
  }
}

void BM_ChapterChange_Floor(benchmark::State& state) {
  Stage& s = stage();
  s.loadPages(int(state.range(0)));
  const int rows = s.visibleRows();
  for (auto _ : state) benchmark::DoNotOptimize(paintRows(firstPage(), rows, ZQBookSectionListVC::kRowHeight).constBits());
}

BENCHMARK(BM_FirstLoad_List)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstLoad_Floor)->Unit(benchmark::kMicrosecond);
// Separate names per page count: the reporter keys its times by function name.
void BM_ChapterChange1_List(benchmark::State& state) { BM_ChapterChange_List(state); }
void BM_ChapterChange1_Floor(benchmark::State& state) { BM_ChapterChange_Floor(state); }
void BM_ChapterChange20_List(benchmark::State& state) { BM_ChapterChange_List(state); }
void BM_ChapterChange20_Floor(benchmark::State& state) { BM_ChapterChange_Floor(state); }
BENCHMARK(BM_ChapterChange1_List)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChapterChange1_Floor)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChapterChange20_List)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChapterChange20_Floor)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

// Both sides draw the same rows, loaded and after a chapter change (the manager plays
// nothing here, so no row is the playing one on either side: the change costs its reload).
bool sameRows() {
  Stage& s = stage();
  s.list->loadSectionlistData();
  s.stage.driver.settle();
  const int rows = s.visibleRows();
  const QImage loaded = ui::renderView(s.list->tableView(), kScale, true);
  const QImage loadedFloor = paintRows(firstPage(), rows, ZQBookSectionListVC::kRowHeight);
  s.manager.apm_subEntityId().set(kBook * 10000 + 3);
  s.list->tableView()->layoutIfNeeded();
  const QImage current = ui::renderView(s.list->tableView(), kScale, true);
  const QImage currentFloor = paintRows(firstPage(), rows, ZQBookSectionListVC::kRowHeight);
  s.manager.apm_subEntityId().set(0);
  bench::keepFrame("chapter-list-ours", loaded);
  bench::keepFrame("chapter-list-floor", loadedFloor);
  bench::keepFrame("chapter-list-current-ours", current);
  bench::keepFrame("chapter-list-current-floor", currentFloor);
  const bool a = bench::sameScreen("chapter list", loaded, loadedFloor);
  const bool b = bench::sameScreen("chapter list after a chapter change", current, currentFloor);
  return a && b;
}

int main(int argc, char** argv) {
  zq::Device::setProfile(zq::DeviceProfile::phone375x667());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!sameRows()) {
    std::fprintf(stderr, "the floor did not draw the same rows: the ratio would not compare like with like\n");
    return 1;
  }
  return zq::bench::runAndCompare(argc, argv,
                                      {{"first load / sqlite3 + painter", "BM_FirstLoad_List", "BM_FirstLoad_Floor"},
                                       {"chapter change, 1 page / painter", "BM_ChapterChange1_List", "BM_ChapterChange1_Floor"},
                                       {"chapter change, 20 pages / painter", "BM_ChapterChange20_List", "BM_ChapterChange20_Floor"}});
}
