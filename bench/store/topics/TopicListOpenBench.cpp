// Opening a 500-book topic ranking list whose reply is in the JSON cache, up to the first
// drawn screen: the screen is made and pushed, reads and parses the stored reply, lays out
// its table and the window is rendered. The floor reads the same row bare through
// sqlite3, parses it with QJsonDocument and paints the visible rows (cover box, name,
// author) with QPainter at the same scale.
#include "support/NavigationStage.h"
#include "support/ViewBenchMain.h"
#include "data/Cache.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQCustomCategory.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Paths.h"
#include "platform/ui/Render.h"
#include "platform/ui/TextMetrics.h"
#include "store/ui/rankings/ZQRanklistVCModel.h"
#include "store/ui/rankings/ZQRanklistViewController.h"

#include <QDir>
#include <QImage>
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

constexpr int kBooks = 500;
constexpr double kScale = 2;
constexpr double kRowHeight = 118;

QJsonObject topicReply() {
  QJsonArray list;
  for (int i = 0; i < kBooks; ++i)
    list.append(QJsonObject{{"id", 50001 + i}, {"name", QStringLiteral("专题书%1").arg(i + 1)}, {"author", "林晚舟"},
                            {"announcer", "白露"}, {"cover", ""}, {"hot", 1000 + i}, {"state", 1}, {"sections", 30},
                            {"desc", QStringLiteral("第%1本书的简介，一条老街上的三段往事。").arg(i + 1)}});
  return QJsonObject{{"status", 0}, {"msg", "成功"}, {"id", 37}, {"name", "热播榜"}, {"list", list}};
}

std::shared_ptr<ZQCustomCategory> category() {
  auto c = std::make_shared<ZQCustomCategory>();
  c->ccType = 2;
  c->ccOther = 37;
  c->cName = QStringLiteral("热播榜");
  return c;
}

struct Root {
  Root() {
    Paths::setRoot(dir.path());
    ZQRanklistVCModel model(category(), 1);
    model.cacheDataWithJsonObject(topicReply());
    key = model.cacheKey();
  }
  QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/zq-bench-XXXXXX")};
  QString key;
};

Root& root() {
  static Root r;
  return r;
}

void BM_TopicList_OpenFromCache(benchmark::State& state) {
  root();
  bench::NavigationStage stage(true);
  for (auto _ : state) {
    auto* list = new ZQRanklistViewController(category(), 1);
    stage.nav->pushViewController(list, false);
    stage.driver.settle();
    benchmark::DoNotOptimize(ui::renderScreen(kScale, false).constBits());
    if (list->ranklistTableView()->numberOfRowsInSection(0) != kBooks) state.SkipWithError("the list is not shown");
    stage.nav->popViewController(false);
    stage.driver.settle();
  }
}

void BM_TopicList_BareFloor(benchmark::State& state) {
  const Root& r = root();
  const QString path = ZQDBOperation::defaultDBFilePath();
  const DeviceProfile screen = Device::profile();
  const QFont nameFont = ui::TextMetrics::shared().font(16);
  const QFont authorFont = ui::TextMetrics::shared().font(13);
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    const QByteArray sql = QByteArray("select json from ") + ZQSimpleDBCache::kTableName + " where id = ?";
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    const QByteArray key = r.key.toUtf8();
    sqlite3_bind_text(statement, 1, key.constData(), int(key.size()), SQLITE_STATIC);
    QByteArray text;
    if (sqlite3_step(statement) == SQLITE_ROW)
      text = QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, 0)), sqlite3_column_bytes(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    const QJsonDocument document = QJsonDocument::fromJson(text);
    QJsonValue reply = document.isArray() ? document.array().at(0) : QJsonValue(document.object());
    if (reply.isString()) reply = QJsonDocument::fromJson(reply.toString().toUtf8()).object();
    const QJsonArray list = reply.toObject().value("list").toArray();
    if (list.size() != kBooks) state.SkipWithError("the stored reply was not read");
    QImage image(int(screen.width * kScale), int(screen.height * kScale), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(238, 238, 238));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale, kScale);
    const double top = 64;
    for (int i = 0; i < list.size() && top + i * kRowHeight < screen.height; ++i) {
      const QJsonObject book = list.at(i).toObject();
      const double y = top + i * kRowHeight;
      painter.fillRect(QRectF(0, y, screen.width, kRowHeight), Qt::white);
      painter.fillRect(QRectF(10, y + 10, 70, 98), QColor(225, 225, 225));
      painter.setFont(nameFont);
      painter.drawText(QRectF(90, y + 12, screen.width - 100, 20), book.value("name").toString());
      painter.setFont(authorFont);
      painter.drawText(QRectF(90, y + 40, screen.width - 100, 16), book.value("author").toString());
      painter.drawText(QRectF(90, y + 62, screen.width - 100, 32), book.value("desc").toString());
      painter.fillRect(QRectF(90, y + kRowHeight - 0.5, screen.width - 90, 0.5), QColor(228, 228, 234));
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

BENCHMARK(BM_TopicList_OpenFromCache)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_TopicList_BareFloor)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  zq::Device::setProfile(zq::DeviceProfile::phone375x667());
  return zq::bench::runViewBenchmarks(
      argc, argv, {{"topic list open from cache / bare sqlite3 + QPainter", "BM_TopicList_OpenFromCache", "BM_TopicList_BareFloor"}});
}
