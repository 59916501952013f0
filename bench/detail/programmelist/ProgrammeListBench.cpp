// The programme audio list's online load of a 2,000-audio programme: the reply's bytes
// parsed into records, the stored rows replaced in one transaction and read back with
// their download states, and the first screenful of rows drawn; against the same bytes
// parsed with QJsonDocument, the same statements run bare through sqlite3 in one
// transaction, and the same texts drawn with QPainter.
#include "support/NavigationStage.h"
#include "support/ViewBenchMain.h"
#include "API/ZQProgramAudiosApi.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "app/ui/ZQNavigationBarItem.h"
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

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <sqlite3.h>

namespace {

using namespace zq;

constexpr qint64 kProgramme = 8801;
constexpr int kAudios = 2000;
constexpr double kWidth = 375, kScale = 2;

QByteArray replyBytes() {
  QJsonArray list;
  for (int i = 1; i <= kAudios; ++i) {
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
    stage.driver.settle();
    page = new ZQLProgrammeContentListVC(programme, host);
    host->addChildViewController(page);
    page->view()->setFrame(host->view()->bounds());
    host->view()->addSubview(page->view());
    page->didMoveToParentViewController(host);
    stage.driver.settle();
  }
  ~Stage() { setScreensPlayManager(nullptr); }
  int visibleRows() const { return int(page->tableView()->indexPathsForVisibleRows().size()); }

  QTemporaryDir root{QDir::tempPath() + QStringLiteral("/zq-bench-programme-XXXXXX")};
  std::shared_ptr<ZQProgramme> programme = std::make_shared<ZQProgramme>();
  ZQAudioPlayManager manager;
  bench::NavigationStage stage;
  ui::ViewController* host = nullptr;
  ZQLProgrammeContentListVC* page = nullptr;
  const QByteArray bytes = replyBytes();
};

Stage& stage() {
  static Stage* s = new Stage;  // lives for the run
  return *s;
}

void BM_OnlineLoad_List(benchmark::State& state) {
  Stage& s = stage();
  for (auto _ : state) {
    ZQProgramAudiosApi api(QVariantMap{});
    api.parseResponseWithJSONObject(QJsonDocument::fromJson(s.bytes).object());
    s.page->vcModel()->storeServerList(api.audioList);
    s.page->refreshContentListTable();
    s.page->tableView()->setContentOffset(QPointF(0, 0));
    s.page->tableView()->layoutIfNeeded();
    benchmark::DoNotOptimize(ui::renderView(s.page->tableView(), kScale, true));
  }
  state.counters["rows"] = double(s.page->vcModel()->audioCount());
}

struct Row {
  qint64 id, section, length, size;
  QString name, url;
  qint64 state;
  double progress;
};

void paintRows(const QList<Row>& rows, int count) {
  static const QFont nameFont = ui::TextMetrics::shared().font(16);
  static const QFont sizeFont = ui::TextMetrics::shared().font(12);
  static const QImage icon = ui::ImageStore::named(QStringLiteral("download_start_cycle")).pixels();
  const double height = ZQLProgrammeContentListVC::kRowHeight;
  QImage screen(int(kWidth * kScale), int(count * height * kScale), QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&screen);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(kScale, kScale);
  for (int i = 0; i < count && i < rows.size(); ++i) {
    const double y = i * height;
    painter.fillRect(QRectF(0, y, kWidth, height), Qt::white);
    painter.setFont(nameFont);
    painter.setPen(QColor(31, 31, 31));
    painter.drawText(QRectF(10, y + 14, kWidth - 100, 18), Qt::AlignLeft | Qt::AlignVCenter, rows[i].name);
    painter.setFont(sizeFont);
    painter.setPen(QColor(135, 135, 135));
    painter.drawText(QRectF(kWidth - 76, y + 16.5, 40, 17), Qt::AlignLeft | Qt::AlignVCenter,
                     ZQSectionlistCell::transformedValue(rows[i].size));
    painter.drawImage(QRectF(kWidth - 36, y + 14, 22, 22), icon);
  }
  painter.end();
  benchmark::DoNotOptimize(screen.constBits());
}

void BM_OnlineLoad_Floor(benchmark::State& state) {
  Stage& s = stage();
  const int visible = s.visibleRows();
  sqlite3* db = nullptr;
  sqlite3_open_v2(ZQDBOperation::defaultDBFilePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  for (auto _ : state) {
    const QJsonArray list = QJsonDocument::fromJson(s.bytes).object().value(QLatin1String("list")).toArray();
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt* del = nullptr;
    sqlite3_prepare_v2(db, "delete from ProgrammeAudios where pa_programmeId = ?", -1, &del, nullptr);
    sqlite3_bind_int64(del, 1, kProgramme);
    sqlite3_step(del);
    sqlite3_finalize(del);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db,
                       "insert or replace into ProgrammeAudios (pa_id, pa_programmeId, pa_name, pa_section, pa_length, "
                       "pa_size, pa_url, pa_insertDBTime, pa_fakeEntityId, pa_cover) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &ins, nullptr);
    for (const QJsonValue& v : list) {
      const QJsonObject o = v.toObject();
      const qint64 id = o.value(QLatin1String("audioId")).toInteger();
      const QByteArray name = o.value(QLatin1String("name")).toString().toUtf8();
      const QByteArray url = o.value(QLatin1String("path")).toString().toUtf8();
      const QByteArray fake = QByteArray::number(id) + "_2";
      sqlite3_bind_int64(ins, 1, id);
      sqlite3_bind_int64(ins, 2, kProgramme);
      sqlite3_bind_text(ins, 3, name.constData(), int(name.size()), SQLITE_TRANSIENT);
      sqlite3_bind_int64(ins, 4, o.value(QLatin1String("section")).toInteger());
      sqlite3_bind_int64(ins, 5, o.value(QLatin1String("length")).toInteger());
      sqlite3_bind_int64(ins, 6, o.value(QLatin1String("size")).toInteger());
      sqlite3_bind_text(ins, 7, url.constData(), int(url.size()), SQLITE_TRANSIENT);
      sqlite3_bind_double(ins, 8, 1.0);
      sqlite3_bind_text(ins, 9, fake.constData(), int(fake.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(ins, 10, "", 0, SQLITE_STATIC);
      sqlite3_step(ins);
      sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    sqlite3_stmt* sel = nullptr;
    sqlite3_prepare_v2(db,
                       "select a.*, d.d_downloadState, d.d_downloadProgress from ProgrammeAudios a left join Download d "
                       "on d.d_fakeEntityId = a.pa_fakeEntityId where a.pa_programmeId = ? order by a.pa_section desc",
                       -1, &sel, nullptr);
    sqlite3_bind_int64(sel, 1, kProgramme);
    QList<Row> rows;
    const int cols = sqlite3_column_count(sel);
    while (sqlite3_step(sel) == SQLITE_ROW) {
      Row r{};
      for (int c = 0; c < cols; ++c) {
        const char* col = sqlite3_column_name(sel, c);
        if (!qstrcmp(col, "pa_id")) r.id = sqlite3_column_int64(sel, c);
        else if (!qstrcmp(col, "pa_name")) r.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sel, c)));
        else if (!qstrcmp(col, "pa_section")) r.section = sqlite3_column_int64(sel, c);
        else if (!qstrcmp(col, "pa_length")) r.length = sqlite3_column_int64(sel, c);
        else if (!qstrcmp(col, "pa_size")) r.size = sqlite3_column_int64(sel, c);
        else if (!qstrcmp(col, "pa_url")) r.url = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sel, c)));
        else if (!qstrcmp(col, "d_downloadState")) r.state = sqlite3_column_int64(sel, c);
        else if (!qstrcmp(col, "d_downloadProgress")) r.progress = sqlite3_column_double(sel, c);
      }
      rows << r;
    }
    sqlite3_finalize(sel);
    paintRows(rows, visible);
  }
  sqlite3_close(db);
}

BENCHMARK(BM_OnlineLoad_List)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnlineLoad_Floor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  zq::Device::setProfile(zq::DeviceProfile::phone375x667());
  return zq::bench::runViewBenchmarks(
      argc, argv, {{"online load of 2000 audios / json + sqlite3 + painter", "BM_OnlineLoad_List", "BM_OnlineLoad_Floor"}});
}
