// Switching a category's book list to an order whose first page is cached, as a tap on a
// filter does: the list empties, the new filter's key is made (MD5), its cached reply is
// read and parsed into 20 book records, the 20 rows are rebuilt and the shown table
// reloads and lays its rows out, and a turn of the main loop; the fresh cache means no
// request. Beside the bare floor, the same visible work done directly with Qt: the key
// made with QCryptographicHash, the entry read through sqlite3, parsed with QJsonDocument
// into 20 records of every field the rows show, the 20 rows' texts composed (title, tag,
// author line, description, readers), the rows on screen laid out with
// QTextLayout as they show (title on one line, description in two lines 5 points apart,
// cut at the end) and a turn of the event loop. Before timing, both sides show the hot
// order's page once: they must read the same 20 books, and the rows on screen must show
// the same texts (every label of our cells against the floor's composed texts); the
// floor then lays out as many rows as ours shows.
#include <QApplication>
#include <QCryptographicHash>
#include <QImage>
#include <QTextLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

#include "base/FormatNumber.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSimpleDBCache.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Paths.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextMetrics.h"
#include "reader/store/ui/ZQRCategoryBookListVC.h"
#include "reader/store/ui/ZQRCategoryBookListVM.h"
#include "reader/store/ui/ZQRGeneralBookListVC.h"
#include "reader/store/ui/ZQRGeneralBookListVM.h"
#include "support/FloorFrame.h"
#include "support/MainLoopTurn.h"
#include "support/NavigationStage.h"
#include "support/PairedRuns.h"

namespace {

using namespace zq;

constexpr qint64 kCategory = 9110;
constexpr int kBooks = 20;
constexpr int kIds = 45;

QString seedOf(quint64 sort) { return QStringLiteral("ZQRCategoryBookListVM_%1_%2_0_0").arg(kCategory).arg(sort); }

// The service's first page of the order: 20 books of 45 ids, as the category list gets it.
QString firstPage(quint64 sort) {
  QJsonArray list, ids;
  for (int i = 0; i < kIds; ++i) ids.append(700 + i);
  for (int i = 0; i < kBooks; ++i) {
    const int id = sort == 1 ? 700 + i : 744 - i;
    list.append(QJsonObject{{"id", id},
                            {"name", QStringLiteral("雾中来信·第%1部").arg(id - 699)},
                            {"author", i % 2 ? QStringLiteral("林默，白露") : QStringLiteral("周屿")},
                            {"desc", QStringLiteral("一桩旧案，一座小城，一个不肯说出的秘密。第%1部。").arg(id - 699)},
                            {"cover", ""},
                            {"contentState", i % 3 + 1},
                            {"readers", 1200 + id * 37},
                            {"adTags", i == 0 ? QStringLiteral("独家,新书") : QString()},
                            {"type", QStringLiteral("悬疑,推理")}});
  }
  return QString::fromUtf8(
      QJsonDocument(QJsonObject{{"status", 0}, {"msg", "成功"}, {"list", list}, {"idList", ids}}).toJson(QJsonDocument::Compact));
}

std::unique_ptr<QTemporaryDir>& root() {
  static std::unique_ptr<QTemporaryDir> dir;
  return dir;
}

// The two orders' first pages, written on the clock the screen reads (the driver's).
void cacheBothOrders() {
  for (quint64 sort : {1, 2})
    ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey(ZQSimpleDBCache::buildCacheKeyWithSeed(seedOf(sort)), firstPage(sort));
}

// The rows on screen (ours lays out what its table shows; the floor as many), known
// before either side is timed.
int g_visibleRows = 0;

// Our category list, shown on a stage with both orders cached.
struct OurList {
  OurList() {
    cacheBothOrders();
    stage.nav->pushViewController(screen, false);
    stage.driver.settle();
    table = screen->bookListVC()->tableView();
  }
  // Switches to `sort`'s page as a tap on its filter does; false when the cached page did
  // not show or a request went out.
  bool show(quint64 sort) {
    vm->setSort(sort);
    table->layoutIfNeeded();
    bench::mainLoopTurn();
    return !vm->requestRemoteDataCommand()->isExecuting() && vm->datas().size() == kBooks;
  }
  bench::NavigationStage stage{true};
  std::shared_ptr<ZQRCategoryBookListVM> vm = ZQRViewModel::create<ZQRCategoryBookListVM>(
      nullptr, QVariantMap{{kZQRViewModelTypeKey, 0}, {kZQRDataIdKey, kCategory}, {kZQRViewModelTitleKey, "悬疑"}});
  ZQRCategoryBookListVC* screen = new ZQRCategoryBookListVC(vm);
  ui::TableView* table = nullptr;
};

void BM_FilterSwitch_Ours(benchmark::State& state) {
  OurList list;
  quint64 sort = 1;
  for (auto _ : state) {
    sort = sort == 1 ? 2 : 1;
    if (!list.show(sort)) {
      state.SkipWithError("the cached page did not show, or a request went out");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kBooks);
}

// The floor's record of a book: every field the row shows.
struct FloorBook {
  qint64 id = 0, state = 0, readers = 0;
  QString name, author, desc, cover, tags, category;
};

// Lays `text` out at `width` in at most `lines` lines `spacing` apart; the height.
double floorLayOut(const QString& text, const QFont& font, double width, int lines, double spacing) {
  QTextLayout layout(text, font, zq::bench::floorMeasuringDevice());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setUseDesignMetrics(true);
  layout.setTextOption(option);
  layout.beginLayout();
  double y = 0;
  for (int n = 0; n < lines; ++n) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    if (n > 0) y += spacing;
    line.setPosition(QPointF(0, y));
    y += line.ascent() + line.descent();
  }
  layout.endLayout();
  return y;
}

struct FloorFonts {
  const QFont title = ui::TextMetrics::shared().font(17);
  const QFont small = ui::TextMetrics::shared().font(12);
  const QFont desc = ui::TextMetrics::shared().font(13);
};

// The floor's list: the cache read through sqlite3, the records parsed with QJsonDocument,
// the rows' texts composed and the rows on screen laid out with QTextLayout.
struct FloorList {
  FloorList() {
    const QByteArray file = ZQDBOperation::defaultDBFilePath().toUtf8();
    ok = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db, "SELECT json FROM KeyValueStore WHERE id = ? LIMIT 1", -1, &stmt, nullptr) == SQLITE_OK;
  }
  ~FloorList() {
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
  }
  void show(quint64 sort) {
    const QByteArray key =
        QCryptographicHash::hash((QStringLiteral("kv") + seedOf(sort) + QStringLiteral("store")).toUtf8(),
                                 QCryptographicHash::Md5)
            .toHex();
    books.clear();
    rows.clear();
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, key.constData(), int(key.size()), SQLITE_STATIC);
    if (sqlite3_step(stmt) != SQLITE_ROW) return;
    const QByteArray row(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), sqlite3_column_bytes(stmt, 0));
    const QString text = QJsonDocument::fromJson(row).array().at(0).toString();
    const QJsonObject reply = QJsonDocument::fromJson(text.toUtf8()).object();
    if (reply.value(QLatin1String("status")).toInteger(-1) != 0) return;
    for (const QJsonValue& value : reply.value(QLatin1String("list")).toArray()) {
      const QJsonObject o = value.toObject();
      books.push_back({o.value(QLatin1String("id")).toInteger(), o.value(QLatin1String("contentState")).toInteger(),
                       o.value(QLatin1String("readers")).toInteger(), o.value(QLatin1String("name")).toString(),
                       o.value(QLatin1String("author")).toString(), o.value(QLatin1String("desc")).toString(),
                       o.value(QLatin1String("cover")).toString(), o.value(QLatin1String("adTags")).toString(),
                       o.value(QLatin1String("type")).toString()});
    }
    // The rows' texts, as the rows show them in reading order, and the rows on screen laid out.
    int shown = 0;
    for (const FloorBook& b : books) {
      const QStringList authors = b.author.split(QStringLiteral("，"));
      // A category's own list names no category: the line is the author's.
      const QString line =
          QStringLiteral("%1 著").arg(authors.first() + (authors.size() >= 2 ? QStringLiteral("等") : QString()));
      QString desc = b.desc;
      desc.remove(QLatin1Char(' ')).remove(QChar(0x3000));
      const QString tag = b.tags.section(QLatin1Char(','), 0, 0);
      const QString readers = QStringLiteral("%1人读").arg(formatStringWithNumber(b.readers, false));
      QStringList texts{b.name};
      if (!tag.isEmpty()) texts << tag;
      texts << line << desc << readers;
      rows << texts.join(QLatin1Char(' '));
      if (shown++ >= g_visibleRows) continue;
      double height = floorLayOut(b.name, fonts.title, textWidth - (b.tags.isEmpty() ? 0 : 40), 1, 0);
      height += floorLayOut(line, fonts.small, textWidth, 1, 0);
      height += floorLayOut(desc, fonts.desc, textWidth, 2, 5);
      height += floorLayOut(readers, fonts.small, textWidth, 1, 0);
      benchmark::DoNotOptimize(height);
    }
  }
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  bool ok = false;
  const FloorFonts fonts;
  const double textWidth = Device::profile().width - 99 - 12;
  std::vector<FloorBook> books;
  QStringList rows;  // each row's texts in reading order
};

void BM_FilterSwitch_BareFloor(benchmark::State& state) {
  FloorList list;
  if (!list.ok) {
    state.SkipWithError("cannot read the cache table");
    return;
  }
  quint64 sort = 1;
  for (auto _ : state) {
    sort = sort == 1 ? 2 : 1;
    list.show(sort);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(list.rows.data());
  }
  state.SetItemsProcessed(state.iterations() * kBooks);
}

// Both sides on the hot order's page, before timing: the same books, and the rows on
// screen showing the same texts. Sets the number of rows the floor lays out.
bool sameRows() {
  QStringList ours, oursShown;
  {
    OurList list;
    if (!list.show(2) || !list.show(1)) {
      std::fprintf(stderr, "our list did not show the cached page\n");
      return false;
    }
    for (const auto& book : list.vm->datas()) ours << book->title;
    for (ui::TableViewCell* cell : list.table->visibleCells()) oursShown << cell->contentView()->textOfSubviews();
    if (list.table->numberOfSections() != 1 || list.table->numberOfRowsInSection(0) != kBooks) {
      std::fprintf(stderr, "the table does not show the 20 rows\n");
      return false;
    }
  }
  g_visibleRows = int(oursShown.size());
  FloorList floor;
  if (!floor.ok) return false;
  floor.show(1);
  QStringList floorTitles;
  for (const FloorBook& b : floor.books) floorTitles << b.name;
  const QStringList floorShown = floor.rows.mid(0, g_visibleRows);
  std::printf("rows on screen: %d\n", g_visibleRows);
  if (ours.size() != kBooks || ours != floorTitles || g_visibleRows < 1 || oursShown != floorShown) {
    std::fprintf(stderr, "the two sides show different rows (%lld books against %lld)\n", qint64(ours.size()),
                 qint64(floorTitles.size()));
    for (qsizetype i = 0; i < std::max(oursShown.size(), floorShown.size()); ++i)
      if (oursShown.value(i) != floorShown.value(i))
        std::fprintf(stderr, "row %lld:\n  ours  %s\n  floor %s\n", qint64(i), qPrintable(oursShown.value(i)),
                     qPrintable(floorShown.value(i)));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Device::setProfile(DeviceProfile::phone375x667());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  root() = std::make_unique<QTemporaryDir>(bench::scratchRoot());
  Paths::setRoot(root()->path());
  // The floor's first runs may come before ours: the entries are written here.
  if (!sameRows()) return 1;
  benchmark::Initialize(&argc, argv);
  bench::registerRealTimeRuns({{"BM_FilterSwitch_Ours", BM_FilterSwitch_Ours},
                               {"BM_FilterSwitch_BareFloor", BM_FilterSwitch_BareFloor}},
                              bench::kSteadyRepetitions);
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  bench::printPairs(reporter, {{"filter switch to a cached first page (20 rows)", "BM_FilterSwitch_Ours",
                                "BM_FilterSwitch_BareFloor"}});
  benchmark::Shutdown();
  return 0;
}
