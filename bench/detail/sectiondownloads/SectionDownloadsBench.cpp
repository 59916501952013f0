// Downloads on the chapter list page. Progress: one progress event of the download
// manager for a chapter of a 500-row list, until that row is drawn again, against one bare
// sqlite3 lookup of the chapter's download row and the same row drawn with QPainter (both
// rows first drawn alike at three points of the download). Batch
// delete: 200 checked downloaded chapters deleted in one go (on the main thread, while the
// user waits), against the same statements run bare through sqlite3 for each chapter (its
// book looked up, its chapter row's file cleared and its download row deleted in one
// transaction, the book's downloads counted) and the same files removed. Both sides
// first leave the same rows and files.
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "detail/ui/ZQBookSectionListVC.h"
#include "detail/ui/ZQBookSectionListVM.h"
#include "detail/ui/ZQSectionlistCell.h"
#include "download/DownloadFiles.h"
#include "models/ZQBookDetail.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQSection.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Paths.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "support/FloorFrame.h"
#include "support/FrameDump.h"
#include "support/NavigationStage.h"
#include "support/RowCanvas.h"
#include "support/SameScreen.h"
#include "support/ViewBenchMain.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>
#include <sqlite3.h>

namespace {

using namespace zq;

constexpr qint64 kBook = 7101;
constexpr int kRows = 500;
constexpr int kRow = 250;
constexpr int kDeleted = 200;
constexpr double kWidth = 375, kScale = 2;

std::shared_ptr<ZQSection> makeSection(int index) {
  auto s = std::make_shared<ZQSection>();
  s->sId = kBook * 10000 + index;
  s->sBookId = kBook;
  s->section = index;
  s->name = QStringLiteral("第%1章 雾中的灯").arg(index);
  s->size = 1200000 + index * 250;
  return s;
}

void storeDownload(const std::shared_ptr<ZQBookDetail>& book, const std::shared_ptr<ZQSection>& s, qint64 state) {
  auto item = s->convertToDownloadItem();
  item->dEntityId = book->bId;
  item->belong = book;
  item->entityType = 4;
  item->downloadStatus = state;
  ZQDBManager::shareDBManager().insertDownloadTaskToDatabaseWithDonwloadItem(*item);
  if (state == 4) {
    QFile f(getDownAudioFilePathWithEntityId(s->sId, 4));
    if (f.open(QIODevice::WriteOnly)) f.write(QByteArray(4096, 'a'));
  }
}

// A root with the book, a play manager on the fake engine, and the chapter list page
// shown in a pushed screen.
struct Stage {
  Stage() {
    Paths::setRoot(root.path());
    ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase();
    detail->bId = kBook;
    detail->sections = kRows;
    detail->setName(QStringLiteral("基准的书"));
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
  void show(const ZQList<ZQSection>& sections) {
    list->ownerVM()->setBookSections(sections);
    list->tableView()->reloadData();
    list->tableView()->layoutIfNeeded();
  }

  QTemporaryDir root{QDir::tempPath() + QStringLiteral("/zq-bench-downloads-XXXXXX")};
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

// The chapter row of the progress events, scrolled to the middle of the shown 500.
struct ProgressRow {
  explicit ProgressRow(Stage& s) : stage(s) {
    for (int i = 1; i <= kRows; ++i) all << makeSection(i);
    s.show(all);
    storeDownload(s.detail, all[kRow], 2);
    s.list->tableView()->scrollToRowAtIndexPath(ui::IndexPath(0, kRow), ui::TableViewScrollPosition::Middle, false);
    s.stage.driver.settle();
  }
  // One progress event, until the row is drawn again (kept as a call, so that its
  // instructions can be counted apart from the set-up).
  [[gnu::noinline]] void event(double progress) {
    stage.list->downloadTaskProgressValueDidChanged(all[kRow]->sId, progress, 4);
    QCoreApplication::sendPostedEvents();  // the posted row reload
    stage.list->tableView()->layoutIfNeeded();
    canvas.drawPlaced(stage.list->tableView()->cellForRowAtIndexPath(ui::IndexPath(0, kRow)));
  }
  Stage& stage;
  ZQList<ZQSection> all;
  bench::RowCanvas canvas{kWidth, ZQBookSectionListVC::kRowHeight, kScale};
};

void BM_Progress_List(benchmark::State& state) {
  ProgressRow row(stage());
  int n = 0;
  for (auto _ : state) {
    row.event((n++ % 1000) / 1000.0);
    benchmark::DoNotOptimize(row.canvas.image.constBits());
  }
}

// The floor's row of a downloading chapter: its name, the percentage, the stop icon with
// the progress ring round it, and the line under it, drawn with QPainter.
struct FloorProgressRow {
  FloorProgressRow() {
    sqlite3_open_v2(ZQDBOperation::defaultDBFilePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_prepare_v2(db, "select d_entityId from Download where d_audioId = ? and d_entityType = ?", -1, &st, nullptr);
  }
  ~FloorProgressRow() {
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  FloorProgressRow(const FloorProgressRow&) = delete;
  FloorProgressRow& operator=(const FloorProgressRow&) = delete;

  [[gnu::noinline]] void event(const ZQSection& s, double progress) {
    sqlite3_reset(st);
    sqlite3_bind_int64(st, 1, s.sId);
    sqlite3_bind_int64(st, 2, 4);
    qint64 entity = 0;
    if (sqlite3_step(st) == SQLITE_ROW) entity = sqlite3_column_int64(st, 0);
    benchmark::DoNotOptimize(entity);
    const double h = ZQBookSectionListVC::kRowHeight;
    const QRectF icon(kWidth - 36, (h - 22) / 2, 22, 22);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.scale(kScale, kScale);
    painter.setFont(nameFont);
    painter.setPen(QColor(31, 31, 31));
    painter.drawText(QRectF(10, (h - 18) / 2 - 2, kWidth - 100, 18), Qt::AlignLeft | Qt::AlignVCenter, s.name);
    stop.draw(painter, icon);
    if (progress > 0 && progress < 1) {
      QPen ring(QColor(54, 204, 178), 2);
      ring.setCapStyle(Qt::FlatCap);
      painter.setPen(ring);
      painter.drawArc(icon, 90 * 16, -int(std::lround(progress * 360 * 16)));
    }
    const QRectF status(icon.left() - 40, (h - 17) / 2, 40, 17);
    painter.fillRect(status, Qt::white);
    painter.setFont(sizeFont);
    painter.setPen(QColor(135, 135, 135));
    painter.drawText(status, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("%1%").arg(int(progress * 100)));
    painter.fillRect(QRectF(10, h - 0.5, kWidth - 10, 0.5), QColor(228, 228, 234));
  }

  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  const QFont nameFont = ui::TextMetrics::shared().font(16);
  const QFont sizeFont = ui::TextMetrics::shared().font(12);
  const ui::Image stop = ui::ImageStore::named(QStringLiteral("download_stop_cycle"));
  QImage image = bench::floorFrame(QSizeF(kWidth, ZQBookSectionListVC::kRowHeight), kScale);
};

void BM_Progress_Floor(benchmark::State& state) {
  stage();
  FloorProgressRow row;
  // The chapter of ours's row.
  const std::shared_ptr<ZQSection> s = makeSection(kRow + 1);
  int n = 0;
  for (auto _ : state) {
    row.event(*s, (n++ % 1000) / 1000.0);
    benchmark::DoNotOptimize(row.image.constBits());
  }
}

// Both sides draw the same row at a few points of the download.
bool sameProgressRows() {
  ProgressRow ours(stage());
  FloorProgressRow floor;
  bool same = true;
  for (const double progress : {0.05, 0.375, 0.9}) {
    ours.event(progress);
    floor.event(*ours.all[kRow], progress);
    const QString label = QStringLiteral("progress row at %1%").arg(int(progress * 100));
    bench::keepFrame(qPrintable(label + QStringLiteral("-ours")), ours.canvas.image);
    bench::keepFrame(qPrintable(label + QStringLiteral("-floor")), floor.image);
    // Drawn alike to the pixel: a ring or a text left out is a fraction of a percent.
    same = bench::sameScreen(qPrintable(label), ours.canvas.image, floor.image, 0.002) && same;
  }
  return same;
}

// 200 downloaded chapters checked among 201 shown (the one left keeps the screen open).
ZQList<ZQSection> prepareDeletion(Stage& s, int round) {
  ZQList<ZQSection> shown;
  for (int i = 1; i <= kDeleted + 1; ++i) {
    auto c = makeSection(round * 1000 + i);
    storeDownload(s.detail, c, 4);
    shown << c;
  }
  s.list->setSectionListType(1);
  s.show(shown);
  s.list->clearSelectedIndexPaths();
  ObservableList<bool>& flags = s.list->selectedIndexPaths();
  for (int i = 0; i < kDeleted; ++i) flags.replace(i, true);
  return shown;
}

// Checks the chapters, deletes them through the screen (its confirmation answered) and
// clears what the deletion shows; false when the list was not left with one chapter.
// Only the confirmed deletion runs between `timed` begin and end.
template <typename Timed>
bool deleteThroughList(Stage& s, int round, Timed&& timed) {
  prepareDeletion(s, round);
  s.list->onBatchDeleteSection([] {});
  ZQAlertView* alert = s.stage.driver.findAll<ZQAlertView>(s.stage.window.get()).value(0);
  timed([&] {
    if (alert && alert->complete()) alert->complete()(1);
  });
  const bool deleted = s.list->ownerVM()->sectionCount() == 1;
  for (auto* overlay : s.stage.driver.findAll<ZQTranslucenceView>(s.stage.window.get())) {
    overlay->removeFromSuperview();
    overlay->deleteLater();
  }
  s.stage.driver.settle();
  ui::ProgressHud::dismiss();
  return deleted;
}

void BM_BatchDelete_List(benchmark::State& state) {
  Stage& s = stage();
  int round = 1;
  for (auto _ : state) {
    state.PauseTiming();
    const bool deleted = deleteThroughList(s, round++, [&](auto&& confirm) {
      state.ResumeTiming();
      confirm();
      state.PauseTiming();
    });
    if (!deleted) state.SkipWithError("not deleted");
    state.ResumeTiming();
  }
}

// The floor: the deletion's statements on a connection of the same durability as the
// app's (write-ahead log, normal sync), prepared once.
class FloorDeletion {
 public:
  FloorDeletion() {
    sqlite3_open_v2(ZQDBOperation::defaultDBFilePath().toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(m_db, "pragma synchronous = normal", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(m_db, 5000);
    sqlite3_prepare_v2(m_db, "select d_entityId from Download where d_audioId = ? and d_entityType = 4", -1, &m_entity,
                       nullptr);
    sqlite3_prepare_v2(m_db, "update T_book_sections set BS_local_path = null where BS_section_id = ?", -1, &m_clear,
                       nullptr);
    sqlite3_prepare_v2(m_db, "delete from Download where d_audioId = ? and d_entityType = 4", -1, &m_delete, nullptr);
    sqlite3_prepare_v2(m_db,
                       "select count(*) from Download where d_entityId = ? and d_entityType = 4 and d_downloadState = 4",
                       -1, &m_count, nullptr);
  }
  ~FloorDeletion() {
    for (sqlite3_stmt* st : {m_entity, m_clear, m_delete, m_count}) sqlite3_finalize(st);
    sqlite3_close(m_db);
  }
  FloorDeletion(const FloorDeletion&) = delete;
  FloorDeletion& operator=(const FloorDeletion&) = delete;

  // The last chapter first, as the screen deletes them (kept as a call, so that its
  // instructions can be counted apart from the set-up). False when a statement failed.
  [[gnu::noinline]] bool remove(const ZQList<ZQSection>& shown) {
    bool ok = true;
    for (int i = kDeleted - 1; i >= 0; --i) {
      const qint64 id = shown[i]->sId;
      const qint64 entity = value(m_entity, id);
      ok = sqlite3_exec(m_db, "begin exclusive", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
      ok = step(m_clear, id) == SQLITE_DONE && ok;
      ok = step(m_delete, id) == SQLITE_DONE && ok;
      ok = sqlite3_exec(m_db, "commit", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
      const qint64 left = value(m_count, entity);
      benchmark::DoNotOptimize(left);
      QFile::remove(getDownAudioFilePathWithEntityId(id, 4));
    }
    return ok;
  }

 private:
  static int step(sqlite3_stmt* st, qint64 value) {
    sqlite3_reset(st);
    sqlite3_bind_int64(st, 1, value);
    return sqlite3_step(st);
  }
  // The first column of the query's row, 0 without one. The query is reset at once: left
  // on its row it would hold its read of the file open, and the next writes, begun on
  // that old read, would fail.
  static qint64 value(sqlite3_stmt* st, qint64 key) {
    const qint64 out = step(st, key) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_reset(st);
    return out;
  }
  sqlite3* m_db = nullptr;
  sqlite3_stmt *m_entity = nullptr, *m_clear = nullptr, *m_delete = nullptr, *m_count = nullptr;
};

void BM_BatchDelete_Floor(benchmark::State& state) {
  Stage& s = stage();
  FloorDeletion floor;
  int round = 500;
  for (auto _ : state) {
    state.PauseTiming();
    const ZQList<ZQSection> shown = prepareDeletion(s, round++);
    state.ResumeTiming();
    if (!floor.remove(shown)) {
      state.SkipWithError("not deleted");
      break;
    }
  }
}

// What a deletion of round `round` leaves: download rows and files of its chapters.
std::pair<qint64, int> leftOf(int round) {
  qint64 rows = 0;
  int files = 0;
  for (int i = 1; i <= kDeleted + 1; ++i) {
    const auto c = makeSection(round * 1000 + i);
    rows += ZQDBManager::shareDBManager().queryAudioDownloadStatusWithByAudioId(c->sId, 4) != 0;
    files += QFile::exists(getDownAudioFilePathWithEntityId(c->sId, 4));
  }
  return {rows, files};
}

// Both sides leave the same: one chapter's row and file of the 201.
bool sameDeletion() {
  Stage& s = stage();
  const bool listed = deleteThroughList(s, 900, [](auto&& confirm) { confirm(); });
  {
    const ZQList<ZQSection> shown = prepareDeletion(s, 901);
    if (!FloorDeletion().remove(shown)) return false;
  }
  const auto ours = leftOf(900), floor = leftOf(901);
  std::printf("after a batch delete: ours %lld rows and %d files left, floor %lld rows and %d files left\n",
              static_cast<long long>(ours.first), ours.second, static_cast<long long>(floor.first), floor.second);
  return listed && ours == floor && ours == std::pair<qint64, int>(1, 1);
}

BENCHMARK(BM_Progress_List)->Iterations(1000)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Progress_Floor)->Iterations(1000)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BatchDelete_List)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchDelete_Floor)->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  zq::Device::setProfile(zq::DeviceProfile::phone375x667());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The progress rows first: the deletion leaves the list showing downloads only.
  if (!sameProgressRows()) {
    std::fprintf(stderr, "the floor did not draw the same row: the ratio would not compare like with like\n");
    return 1;
  }
  if (!sameDeletion()) {
    std::fprintf(stderr, "the two sides did not delete alike: the ratio would not compare like with like\n");
    return 1;
  }
  return zq::bench::runAndCompare(argc, argv,
                                  {{"progress event to row drawn / sqlite3 + painter", "BM_Progress_List",
                                    "BM_Progress_Floor"},
                                   {"batch delete of 200 / sqlite3 + file removal", "BM_BatchDelete_List",
                                    "BM_BatchDelete_Floor"}});
}
