// Opening a 500-book topic ranking list whose reply is in the JSON cache, up to the first
// drawn screen: the screen is made and pushed, reads and parses the stored reply into its
// records, lays out its table and the window is rendered. The floor reads the same row
// bare through sqlite3 (a connection and a statement prepared once, as the app's are),
// parses it with QJsonDocument into plain rows and paints what the screen shows (the bar
// with its title, each visible row's cover and state pictures, title, play count,
// announcer, two-line description and bottom line) with QPainter at the same scale.
// Closing the screen is not timed. Both sides first show that they draw the same rows.
#include "support/FloorFrame.h"
#include "support/FrameDump.h"
#include "support/NavigationStage.h"
#include "support/SameScreen.h"
#include "support/ViewBenchMain.h"
#include "base/FormatNumber.h"
#include "data/Cache.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQCustomCategory.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Paths.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "store/ui/rankings/ZQRanklistVCModel.h"
#include "store/ui/rankings/ZQNewBookListCell.h"
#include "store/ui/rankings/ZQRanklistViewController.h"

#include <QDir>
#include <algorithm>
#include <cstdio>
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
    // The app's schema, as at start-up: the screen also reads the play history.
    ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase();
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

// Pushes the list and draws the first frame; gives the titles of the rows the frame shows,
// top down (empty when the list is not shown), and leaves the list pushed.
QStringList openList(bench::NavigationStage& stage, QImage* frame) {
  auto* list = new ZQRanklistViewController(category(), 1);
  stage.nav->pushViewController(list, false);
  stage.driver.settle();
  *frame = ui::renderScreen(kScale, false);
  ui::TableView* table = list->ranklistTableView();
  if (table->numberOfRowsInSection(0) != kBooks) return {};
  QList<ui::TableViewCell*> cells = table->visibleCells();
  std::sort(cells.begin(), cells.end(), [](auto* a, auto* b) { return a->frame().top() < b->frame().top(); });
  QStringList titles;
  for (ui::TableViewCell* cell : cells)
    if (auto* row = qobject_cast<ZQNewBookListCell*>(cell))
      if (row->convertRectTo(row->bounds(), nullptr).top() < Device::profile().height) titles << row->titleLabel()->text();
  return titles;
}

void closeList(bench::NavigationStage& stage) {
  stage.nav->popViewController(false);
  stage.driver.settle();
}

void BM_TopicList_OpenFromCache(benchmark::State& state) {
  root();
  bench::NavigationStage stage(true);
  for (auto _ : state) {
    QImage frame;
    const bool shown = !openList(stage, &frame).isEmpty();
    benchmark::DoNotOptimize(frame.constBits());
    // Closing the screen is not part of opening it.
    state.PauseTiming();
    if (!shown) state.SkipWithError("the list is not shown");
    closeList(stage);
    state.ResumeTiming();
  }
}

// One book as the floor's rows hold it.
struct FloorBook {
  QString name, announcer, desc;
  qint64 hot = 0;
  int state = 0;
};

// The floor: the stored row read through a connection and statement made once.
class FloorList {
 public:
  FloorList() {
    sqlite3_open_v2(ZQDBOperation::defaultDBFilePath().toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray sql = QByteArray("select json from ") + ZQSimpleDBCache::kTableName + " where id = ?";
    sqlite3_prepare_v2(m_db, sql.constData(), -1, &m_statement, nullptr);
  }
  ~FloorList() {
    sqlite3_finalize(m_statement);
    sqlite3_close(m_db);
  }
  FloorList(const FloorList&) = delete;
  FloorList& operator=(const FloorList&) = delete;

  // Reads and draws the list into `image`; gives the titles drawn (empty when the stored
  // reply was not read).
  QStringList draw(QImage& image) {
    const QByteArray key = root().key.toUtf8();
    sqlite3_reset(m_statement);
    sqlite3_bind_text(m_statement, 1, key.constData(), int(key.size()), SQLITE_STATIC);
    QByteArray text;
    if (sqlite3_step(m_statement) == SQLITE_ROW)
      text = QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, 0)), sqlite3_column_bytes(m_statement, 0));
    const QJsonDocument document = QJsonDocument::fromJson(text);
    QJsonValue reply = document.isArray() ? document.array().at(0) : QJsonValue(document.object());
    if (reply.isString()) reply = QJsonDocument::fromJson(reply.toString().toUtf8()).object();
    const QJsonArray list = reply.toObject().value("list").toArray();
    std::vector<FloorBook> books;
    books.reserve(size_t(list.size()));
    for (const QJsonValue& v : list) {
      const QJsonObject o = v.toObject();
      books.push_back({o.value("name").toString(), o.value("announcer").toString(), o.value("desc").toString(),
                       o.value("hot").toInteger(), o.value("state").toInt()});
    }
    if (books.size() != size_t(kBooks)) return {};
    image = bench::floorFrame(QSizeF(m_screen.width, m_screen.height), kScale, QColor(238, 238, 238));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(kScale, kScale);
    QStringList titles;
    const double top = 64, lineWidth = 1.0 / m_screen.scale;
    for (size_t i = 0; i < books.size() && top + double(i) * kRowHeight < m_screen.height; ++i) {
      const FloorBook& book = books[i];
      const double y = top + double(i) * kRowHeight;
      painter.fillRect(QRectF(0, y, m_screen.width, kRowHeight), Qt::white);
      m_cover.draw(painter, QRectF(10, y + 12, 65, 92));
      if (book.state == 1) m_serial.draw(painter, QRectF(10, y + 12, 32, 28));
      painter.setPen(QColor(51, 51, 51));
      painter.setFont(m_titleFont);
      painter.drawText(QRectF(85, y + 16, m_screen.width - 95, 17), Qt::AlignLeft | Qt::AlignVCenter, book.name);
      painter.setPen(QColor(135, 135, 135));
      painter.setFont(m_detailFont);
      painter.drawText(QRectF(85, y + 43, 95, 17), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("播放：%1").arg(formatStringWithNumber(book.hot)));
      painter.drawText(QRectF(185, y + 43, m_screen.width - 195, 17), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("主播：%1").arg(book.announcer));
      painter.setPen(QColor(171, 171, 171));
      painter.drawText(QRectF(85, y + 70, m_screen.width - 95, 36), Qt::AlignLeft | Qt::TextWordWrap,
                       QString(book.desc).remove(QLatin1Char(' ')));
      painter.fillRect(QRectF(85, y + kRowHeight - lineWidth, m_screen.width - 85, lineWidth), QColor(228, 228, 234));
      titles << book.name;
    }
    // The bar over the list: theme green with its shadow line, the back arrow and the
    // list's name.
    painter.fillRect(QRectF(0, 0, m_screen.width, top), QColor(27, 188, 155));
    painter.fillRect(QRectF(0, top - 0.5, m_screen.width, 0.5), QColor(0, 0, 0, 77));
    m_back.draw(painter, QRectF(11, 31, 13, 22));
    painter.setPen(Qt::white);
    painter.setFont(m_barFont);
    painter.drawText(QRectF(0, 20, m_screen.width, top - 20), Qt::AlignCenter, category()->cName);
    return titles;
  }

 private:
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_statement = nullptr;
  const DeviceProfile m_screen = Device::profile();
  const QFont m_barFont = ui::TextMetrics::shared().font(18, true);
  const QFont m_titleFont = ui::TextMetrics::shared().font(17);
  const QFont m_detailFont = ui::TextMetrics::shared().font(12);
  const ui::Image m_cover = ui::ImageStore::named(QStringLiteral("loading_cover"));
  const ui::Image m_serial = ui::ImageStore::named(QStringLiteral("serialize"));
  const ui::Image m_back = ui::ImageStore::named(QStringLiteral("back_icon"));
};

void BM_TopicList_BareFloor(benchmark::State& state) {
  root();
  FloorList floor;
  for (auto _ : state) {
    QImage image;
    if (floor.draw(image).isEmpty()) state.SkipWithError("the stored reply was not read");
    benchmark::DoNotOptimize(image.constBits());
  }
}

// Both sides draw the same rows of the same list.
bool sameRows() {
  QImage ours, floor;
  QStringList ourTitles, floorTitles;
  {
    bench::NavigationStage stage(true);
    ourTitles = openList(stage, &ours);
    closeList(stage);
  }
  floorTitles = FloorList().draw(floor);
  bench::keepFrame("topic-list-ours", ours);
  bench::keepFrame("topic-list-floor", floor);
  std::printf("rows in the first frame: ours %d, floor %d\n", int(ourTitles.size()), int(floorTitles.size()));
  const bool sameFrame = bench::sameScreen("topic list frames", ours, floor);
  return !ourTitles.isEmpty() && ourTitles == floorTitles && sameFrame;
}

BENCHMARK(BM_TopicList_OpenFromCache)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_TopicList_BareFloor)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  zq::Device::setProfile(zq::DeviceProfile::phone375x667());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  root();
  if (!sameRows()) {
    std::fprintf(stderr, "the two sides did not draw the same rows: the ratio would not compare like with like\n");
    return 1;
  }
  return zq::bench::runAndCompare(
      argc, argv, {{"topic list open from cache / bare sqlite3 + QPainter", "BM_TopicList_OpenFromCache", "BM_TopicList_BareFloor"}});
}
