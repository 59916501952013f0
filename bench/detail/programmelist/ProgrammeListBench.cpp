// The programme audio list's online load of a 2,000-audio programme: the reply's bytes
// parsed into records, the stored rows replaced in one transaction and read back with
// their download states, and the first screenful of rows drawn; against the same bytes
// parsed with QJsonDocument into plain records, the same statements (prepared once, their
// columns read by place) run bare through sqlite3 in one transaction, and the same texts
// drawn with QPainter. Both sides first draw the same rows.
#include "API/ZQProgramAudiosApi.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "detail/ui/ZQLProgrammeContentListVC.h"
#include "detail/ui/ZQLProgrammeContentListVCModel.h"
#include "detail/ui/ZQSectionlistCell.h"
#include "models/ZQProgramme.h"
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
#include "support/PairedRuns.h"
#include "support/SameScreen.h"
#include "support/ViewBenchMain.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

using namespace zq;

// Both sides work from one Stage, which holds the temporary database, the shown list page and the
// reply's bytes. onlineLoad goes through the page's model and table, while FloorLoad uses its own
// sqlite3 connection to the same database file. A load replaces the programme's stored rows, so
// the two sides can run in turn and repeatedly without rows piling up. The Stage has to exist
// before a FloorLoad, because it creates the tables that the floor's statements are prepared
// against. main compares one frame from each side and starts the timing only if they match.
constexpr qint64 kProgramme = 8801;
constexpr int kAudios = 2000;
constexpr double kWidth = 375, kScale = 2;

QByteArray replyBytes() {
  QJsonArray list;
  for (int i = 1; i <= kAudios; ++i) {
    // Ids run from 88010001 to 88012000. The factor of 10000 leaves room for the index, so the ids
    // stay unique within the programme.
    list.append(QJsonObject{{"audioId", kProgramme * 10000 + i},
                            {"name", QStringLiteral("第%1期 夜里的电台").arg(i)},
                            {"path", QStringLiteral("http://127.0.0.1:1/files/audio/tone-440.mp3")},
                            {"length", 180 + i % 60},
                            {"size", 1200000 + i * 250},
                            {"section", i}});
  }
  return QJsonDocument(QJsonObject{{"status", 0}, {"msg", QStringLiteral("成功")}, {"list", list}}).toJson(
      QJsonDocument::Compact);
}

struct Stage {
  Stage() {
    // The root is set before the database is created, and the database before the page, which
    // needs its tables.
    Paths::setRoot(root.path());
    ZQDBManager& db = ZQDBManager::shareDBManager();
    db.dbOperation().createOrUpdateDatabase();
    programme->pId = kProgramme;
    programme->sections = kAudios;
    programme->name = QStringLiteral("基准节目");
    db.updateProgrammeDetail(programme.get());
    FakeStreamEngine::installFactory();
    AudioSession::install(std::make_shared<FakeAudioSession>());
    setScreensPlayManager(&manager);
    host = new ui::ViewController;
    stage.nav->pushViewController(host, false);
    // Settled before the page is made, so that the host's bounds are those of the shown screen
    // when the page takes them as its frame.
    stage.driver.settle();
    page = new ZQLProgrammeContentListVC(programme, host);
    host->addChildViewController(page);
    page->view()->setFrame(host->view()->bounds());
    host->view()->addSubview(page->view());
    page->didMoveToParentViewController(host);
    stage.driver.settle();
    // The list shows its table once a load has delivered rows; every load here does.
    page->tableView()->setHidden(false);
  }
  ~Stage() { setScreensPlayManager(nullptr); }
  int visibleRows() const { return int(page->tableView()->indexPathsForVisibleRows().size()); }

  QTemporaryDir root{bench::scratchRoot()};
  std::shared_ptr<ZQProgramme> programme = std::make_shared<ZQProgramme>();
  ZQAudioPlayManager manager;
  bench::NavigationStage stage;
  ui::ViewController* host = nullptr;
  ZQLProgrammeContentListVC* page = nullptr;
  // Serialised once with the stage, so building the reply is in neither side's time; parsing it is
  // in both.
  const QByteArray bytes = replyBytes();
};

Stage& stage() {
  // Made on the first call, once main's QApplication exists. The object is never destroyed, so no
  // view is torn down at exit after the QApplication has gone.
  static Stage* s = new Stage;  // lives for the run
  return *s;
}

// One online load: parsed, stored, read back and the first screen drawn.
QImage onlineLoad(Stage& s) {
  ZQProgramAudiosApi api(QVariantMap{});
  api.parseResponseWithJSONObject(QJsonDocument::fromJson(s.bytes).object());
  s.page->vcModel()->storeServerList(api.audioList);
  s.page->refreshContentListTable();
  // Back to the top, since the floor paints from row 0.
  s.page->tableView()->setContentOffset(QPointF(0, 0));
  s.page->tableView()->layoutIfNeeded();
  return ui::renderView(s.page->tableView(), kScale, true);
}

void BM_OnlineLoad_List(benchmark::State& state) {
  // Fetched before the loop, so that a first call's set-up is not timed.
  Stage& s = stage();
  for (auto _ : state) benchmark::DoNotOptimize(onlineLoad(s));
  state.counters["rows"] = double(s.page->vcModel()->audioCount());
}

// An audio as the floor holds it, from the reply and from the stored rows.
struct Row {
  qint64 id = 0, section = 0, length = 0, size = 0;
  QString name, url;
  // Left at 0 when filled from the reply; only the select sets these two. An audio without a
  // download row gives NULL there, which sqlite3 reads as 0.
  qint64 state = 0;
  double progress = 0;
};

// The floor: the statements prepared once on one connection.
class FloorLoad {
 public:
  FloorLoad() {
    // Opened without the create flag, so the database file must already be there.
    sqlite3_open_v2(ZQDBOperation::defaultDBFilePath().toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    // The app's own connections use the same file; a lock held by one of them is waited for, up to
    // 5 seconds, instead of failing the statement at once.
    sqlite3_busy_timeout(m_db, 5000);
    // The app's connections sync a write-ahead log at checkpoints only, not at every commit.
    sqlite3_exec(m_db, "pragma synchronous = normal", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(m_db, "delete from ProgrammeAudios where pa_programmeId = ?", -1, &m_delete, nullptr);
    sqlite3_prepare_v2(m_db,
                       "insert or replace into ProgrammeAudios (pa_id, pa_programmeId, pa_name, pa_section, pa_length, "
                       "pa_size, pa_url, pa_insertDBTime, pa_fakeEntityId, pa_cover) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &m_insert, nullptr);
    // The left join keeps audios that have no download row. load reads these columns by position,
    // so a change of their order must be made there too.
    sqlite3_prepare_v2(m_db,
                       "select a.pa_id, a.pa_name, a.pa_section, a.pa_length, a.pa_size, a.pa_url, d.d_downloadState, "
                       "d.d_downloadProgress from ProgrammeAudios a left join Download d on d.d_fakeEntityId = "
                       "a.pa_fakeEntityId where a.pa_programmeId = ? order by a.pa_section desc",
                       -1, &m_select, nullptr);
  }
  ~FloorLoad() {
    // Statements go before the connection: sqlite3_close refuses to close one that still has
    // unfinalized statements.
    for (sqlite3_stmt* st : {m_delete, m_insert, m_select}) sqlite3_finalize(st);
    sqlite3_close(m_db);
  }
  // A copy would finalize the same statements and close the same connection a second time.
  FloorLoad(const FloorLoad&) = delete;
  FloorLoad& operator=(const FloorLoad&) = delete;

  QImage load(const QByteArray& bytes, const QSizeF& table) {
    std::vector<Row> parsed;
    // A reply without a "list" array gives an empty one: the stored rows would still be deleted
    // and nothing inserted.
    for (const QJsonValue& v : QJsonDocument::fromJson(bytes).object().value(QLatin1String("list")).toArray()) {
      const QJsonObject o = v.toObject();
      Row r;
      r.id = o.value(QLatin1String("audioId")).toInteger();
      r.name = o.value(QLatin1String("name")).toString();
      r.url = o.value(QLatin1String("path")).toString();
      r.length = o.value(QLatin1String("length")).toInteger();
      r.size = o.value(QLatin1String("size")).toInteger();
      r.section = o.value(QLatin1String("section")).toInteger();
      parsed.push_back(r);
    }
    // One transaction round the delete and all the inserts, so there is a single commit instead of
    // 2,001, and other connections never see the programme half replaced.
    sqlite3_exec(m_db, "begin", nullptr, nullptr, nullptr);
    // A statement that has been stepped must be reset before it can be bound again; on the first
    // load this does nothing.
    sqlite3_reset(m_delete);
    sqlite3_bind_int64(m_delete, 1, kProgramme);
    sqlite3_step(m_delete);
    for (const Row& r : parsed) {
      const QByteArray name = r.name.toUtf8();
      const QByteArray url = r.url.toUtf8();
      // The key the select joins downloads on, for example "88010001_2" for the first audio.
      const QByteArray fake = QByteArray::number(r.id) + "_2";
      sqlite3_reset(m_insert);
      sqlite3_bind_int64(m_insert, 1, r.id);
      sqlite3_bind_int64(m_insert, 2, kProgramme);
      // The length is in UTF-8 bytes, not characters. SQLite takes its own copy, as the binding
      // outlasts this pass's byte array.
      sqlite3_bind_text(m_insert, 3, name.constData(), int(name.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int64(m_insert, 4, r.section);
      sqlite3_bind_int64(m_insert, 5, r.length);
      sqlite3_bind_int64(m_insert, 6, r.size);
      sqlite3_bind_text(m_insert, 7, url.constData(), int(url.size()), SQLITE_TRANSIENT);
      // The select does not read this column back, so a fixed value leaves the drawn rows
      // unchanged.
      sqlite3_bind_double(m_insert, 8, 1.0);
      sqlite3_bind_text(m_insert, 9, fake.constData(), int(fake.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(m_insert, 10, "", 0, SQLITE_STATIC);
      sqlite3_step(m_insert);
    }
    sqlite3_exec(m_db, "commit", nullptr, nullptr, nullptr);
    sqlite3_reset(m_select);
    sqlite3_bind_int64(m_select, 1, kProgramme);
    QList<Row> rows;
    const auto text = [this](int c) {
      // fromUtf8 copies the text, because SQLite's pointer is valid only until the next step.
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_select, c)), sqlite3_column_bytes(m_select, c));
    };
    // Stepping past the last row also ends the statement's read of the database, so it holds no
    // old snapshot when the next load writes.
    while (sqlite3_step(m_select) == SQLITE_ROW) {
      Row r;
      r.id = sqlite3_column_int64(m_select, 0);
      r.name = text(1);
      r.section = sqlite3_column_int64(m_select, 2);
      r.length = sqlite3_column_int64(m_select, 3);
      r.size = sqlite3_column_int64(m_select, 4);
      r.url = text(5);
      r.state = sqlite3_column_int64(m_select, 6);
      r.progress = sqlite3_column_double(m_select, 7);
      rows << r;
    }
    return paint(rows, table);
  }

 private:
  QImage paint(const QList<Row>& rows, const QSizeF& table) const {
    const double height = ZQLProgrammeContentListVC::kRowHeight;
    QImage screen = bench::floorFrame(table, kScale);
    QPainter painter(&screen);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    painter.scale(kScale, kScale);
    // Stops at the first row that starts at or below the table's bottom; a row cut by the edge is
    // still painted. With 50-point rows and a 120-point table, rows 0, 1 and 2 (tops at 0, 50 and
    // 100) are drawn and row 3 is not.
    for (int i = 0; i < rows.size() && i * height < table.height(); ++i) {
      // The row's content is centred in it: a 50-point row's, pushed down by half the rest.
      const double y = i * height + (height - 50) / 2;
      painter.fillRect(QRectF(0, i * height, kWidth, height), Qt::white);
      // Half a point is one pixel at scale 2. The line comes after the white ground, which would
      // otherwise cover it.
      painter.fillRect(QRectF(10, (i + 1) * height - 0.5, kWidth - 10, 0.5), QColor(228, 228, 234));
      painter.setFont(m_nameFont);
      painter.setPen(QColor(31, 31, 31));
      // Across the 375 points the name takes 10 to 285, the size text 299 to 339 and the icon 339
      // to 361.
      painter.drawText(QRectF(10, y + 14, kWidth - 100, 18), Qt::AlignLeft | Qt::AlignVCenter, rows[i].name);
      painter.setFont(m_sizeFont);
      painter.setPen(QColor(135, 135, 135));
      painter.drawText(QRectF(kWidth - 76, y + 16.5, 40, 17), Qt::AlignLeft | Qt::AlignVCenter,
                       ZQSectionlistCell::transformedValue(rows[i].size));
      // This program stores no downloads, so one icon does for every row.
      painter.drawImage(QRectF(kWidth - 36, y + 14, 22, 22), m_icon);
    }
    return screen;
  }
  sqlite3* m_db = nullptr;
  sqlite3_stmt *m_delete = nullptr, *m_insert = nullptr, *m_select = nullptr;
  // Fonts and icon are fetched when the object is made, outside the timed loop.
  const QFont m_nameFont = ui::TextMetrics::shared().font(16);
  const QFont m_sizeFont = ui::TextMetrics::shared().font(12);
  const QImage m_icon = ui::ImageStore::named(QStringLiteral("download_start_cycle")).pixels();
};

void BM_OnlineLoad_Floor(benchmark::State& state) {
  Stage& s = stage();
  // Only the size is taken from the page, so that both images have the same dimensions.
  const QSizeF table = s.page->tableView()->bounds().size();
  FloorLoad floor;
  for (auto _ : state) benchmark::DoNotOptimize(floor.load(s.bytes, table));
}

// Both sides draw the same first rows.
bool sameRows() {
  Stage& s = stage();
  const QImage ours = onlineLoad(s);
  // The floor deletes what our side has just stored and reads back its own rows, so each frame
  // shows that side's own storing. The temporary closes its connection at the end of this
  // statement.
  const QImage floor = FloorLoad().load(s.bytes, s.page->tableView()->bounds().size());
  // Both frames are handed over before the comparison, so this happens even when they differ.
  bench::keepFrame("programme-list-ours", ours);
  bench::keepFrame("programme-list-floor", floor);
  return bench::sameScreen("programme list", ours, floor);
}

BENCHMARK(BM_OnlineLoad_List)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnlineLoad_Floor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  zq::Device::setProfile(zq::DeviceProfile::phone375x667());
  // Has to come before the QApplication, which picks its platform plugin when constructed. A value
  // set by the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!sameRows()) {
    std::fprintf(stderr, "the floor did not draw the same rows: the ratio would not compare like with like\n");
    return 1;
  }
  // The last two strings must match the function names registered with BENCHMARK above.
  return zq::bench::runAndCompare(
      argc, argv, {{"online load of 2000 audios / json + sqlite3 + painter", "BM_OnlineLoad_List", "BM_OnlineLoad_Floor"}});
}
