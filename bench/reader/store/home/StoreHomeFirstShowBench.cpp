// The reader store home's first show from a warm cache: the home's screen made on its view
// model, its view loaded (the stored gateway reply read from the JSON cache, its four
// results parsed by their own parsers, the sections and the banner composed) and its
// first frame drawn. The floor reads the same entry bare through sqlite3 (a connection
// and a statement made once, as the app's are), parses the reply and its four result
// texts with QJsonDocument into plain records, composes the same sections and draws the
// same visible rows (the refresh header's picture, the banner page, the entry row, the
// first section's title and book rows with their tag boxes) with QPainter, with the same
// pictures and fonts. The header's picture is the default backdrop scaled to the screen's
// width and blurred, once per first show on both sides (the floor's blur written directly
// on QImage). Before timing, both first frames must be the same screen.
//
// The stored reply is made from the local service's fixtures of the home's four calls,
// their addresses emptied so that no picture is fetched during the run.
#include "support/CacheEntryReader.h"
#include "support/FirstShowLoop.h"
#include "support/FloorBlur.h"
#include "support/FloorFrame.h"
#include "support/FrameDump.h"
#include "support/MainLoopTurn.h"
#include "support/SameScreen.h"
#include "support/ViewBenchMain.h"
#include "base/BlurCover.h"
#include "base/ImageBlur.h"
#include "data/ZQSimpleDBCache.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Paths.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/appearance/ZQRTagColorManager.h"
#include "reader/framework/network/ZQRBatchOperationParser.h"
#include "reader/framework/ui/views/ZQRHeaderRefreshView.h"
#include "reader/store/ui/ZQRBookStoreViewController.h"
#include "reader/store/ui/ZQRBookStoreViewModel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QTextLayout>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using namespace zq;

constexpr double kScale = 2;
constexpr int kHomeSections = 8;

// The fixtures answering the home's four calls, in the batch's order.
constexpr const char* kHomeFixtures[] = {
    "read/bookRecommendList.types-[15,16,17,18,19].token-tok-rhome.json",
    "read/rankingsList.rankTypes--1.token-tok-rhome.json",
    "read/bookFolderList.type--1.token-tok-rhome.json",
    "read/authorList.id--1.token-tok-rhome.json",
};

QString fixture(const char* name) {
  QFile file(QStringLiteral(ZQ_FIXTURES_DIR "/") + QLatin1String(name));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).replace(QStringLiteral("${BASE_URL}"), QString());
}

struct Root {
  Root() {
    Paths::setRoot(dir.path());
    const auto vm = ZQRViewModel::create<ZQRBookStoreViewModel>(nullptr);
    QJsonArray items;
    for (int i = 0; i < 4; ++i) {
      const QString result = fixture(kHomeFixtures[i]);
      if (result.isEmpty()) error = QStringLiteral("missing reply %1").arg(QLatin1String(kHomeFixtures[i]));
      const QString name = ZQRBatchOperationParser::operationName(*vm->roughtApi().at(i));
      names << name;
      items.append(QJsonObject{{"name", name}, {"result", result}});
    }
    const QJsonObject reply{{"status", 0}, {"msg", "成功"}, {"list", items}};
    ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey(
        vm->cacheKey(), QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
    key = vm->cacheKey();
    if (!vm->checkCacheValid()) error = QStringLiteral("the stored reply is not fresh");
  }
  QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/zq-bench-XXXXXX")};
  QString key, error;
  QStringList names;
};

Root& root() {
  static Root r;
  return r;
}

// ---- ours ----

[[gnu::noinline]] ZQRBookStoreViewController* firstShow(QImage* frame) {
  auto* screen = new ZQRBookStoreViewController(ZQRViewModel::create<ZQRBookStoreViewModel>(nullptr));
  *frame = ui::renderView(screen->view(), kScale, true);
  return screen;
}

bool builtFromCache(ZQRBookStoreViewController& screen) {
  const auto vm = screen.model();
  return vm->dataSourceValue().size() == kHomeSections && vm->bannerBooksValue() && vm->bannerBooksValue()->size() == 3 &&
         screen.tableView()->numberOfSections() == kHomeSections + 1;
}

void BM_StoreHome_FirstShowFromCache(benchmark::State& state) {
  bench::timeFirstShows<ZQRBookStoreViewController>(state, root().error, firstShow, builtFromCache,
                                                    "the home was not built from the cache");
}

// ---- the floor ----

struct FloorBook {
  qint64 id = 0, type = 0, readers = 0;
  QString name, author, desc, category, tags;
};
struct FloorSection {
  QString name;
  qint64 slot = 0;  // 0 for a ranking, a book list or the authors
  QList<FloorBook> books;
  int items = 0;  // grid items
};
struct FloorHome {
  QList<FloorBook> banner;
  QList<FloorSection> sections;
};

FloorBook floorBookOf(const QJsonObject& o) {
  FloorBook b;
  b.id = o.value("id").toInteger();
  b.type = o.value("reType").toInteger();
  b.readers = o.value("readers").toInteger();
  b.name = o.value("name").toString();
  b.author = o.value("author").toString();
  b.desc = o.value("desc").toString();
  b.category = o.value("type").toString();
  b.tags = o.value("adTags").toString();
  return b;
}

// The stored reply read bare and turned into the home's records.
FloorHome readHome(bench::CacheEntryReader& reader, const Root& r) {
  const QJsonObject stored = bench::CacheEntryReader::storedObject(reader.entry(r.key));
  QJsonArray results[4];
  for (const QJsonValue& item : stored.value("list").toArray()) {
    const int at = int(r.names.indexOf(item.toObject().value("name").toString()));
    if (at < 0) continue;
    results[at] =
        QJsonDocument::fromJson(item.toObject().value("result").toString().toUtf8()).object().value("list").toArray();
  }
  QList<FloorBook> slots[5];
  for (const QJsonValue& book : results[0]) {
    const FloorBook b = floorBookOf(book.toObject());
    if (b.type >= 15 && b.type <= 19) slots[b.type - 15] << b;
  }
  FloorHome home;
  home.banner = slots[0];
  const auto slot = [&](int type, const char* name, int shown) {
    if (!slots[type - 15].isEmpty()) home.sections << FloorSection{QString::fromUtf8(name), type, slots[type - 15].mid(0, shown), 0};
  };
  slot(17, "热书推荐", 3);
  for (const QJsonValue& rank : results[1]) {
    const QJsonArray books = rank.toObject().value("bookList").toArray();
    if (!books.isEmpty()) home.sections << FloorSection{rank.toObject().value("name").toString(), 0, {}, int(books.size())};
  }
  slot(16, "新书抢鲜", 3);
  if (!results[2].isEmpty()) {
    const QJsonObject folder = results[2].at(0).toObject();
    home.sections << FloorSection{folder.value("name").toString(), 0, {}, int(folder.value("list").toArray().size())};
  }
  slot(18, "限时免费", 6);
  if (!results[2].isEmpty() && results[3].size() > 3) home.sections << FloorSection{QStringLiteral("作者专栏"), 0, {}, 4};
  slot(19, "听友推荐", 8);
  return home;
}

// The pictures and fonts the first screen shows (a floor keeps them as ours keeps its
// image cache).
struct FloorArt {
  const QImage headerSource = ui::ImageStore::named(QStringLiteral("background@2x.jpg")).uprightPixels();
  const ui::Image backdrop = ui::ImageStore::named(QStringLiteral("defaultbook"));
  const ui::Image cover = ui::ImageStore::named(QStringLiteral("loading_cover"));
  const ui::Image dot = ui::ImageStore::named(QStringLiteral("page_index_gray"));
  const ui::Image currentDot = ui::ImageStore::named(QStringLiteral("page_index_white"));
  const ui::Image entries[5] = {
      ui::ImageStore::named(QStringLiteral("classification")), ui::ImageStore::named(QStringLiteral("ranking")),
      ui::ImageStore::named(QStringLiteral("boy")), ui::ImageStore::named(QStringLiteral("girl")),
      ui::ImageStore::named(QStringLiteral("free"))};
  const ui::Image hot = ui::ImageStore::named(QStringLiteral("hotbook"));
  const QFont bannerTitle = ui::TextMetrics::shared().font(24);
  const QFont bannerDesc = ui::TextMetrics::shared().font(14);
  const QFont small = ui::TextMetrics::shared().font(12);
  const QFont sectionTitle = ui::TextMetrics::shared().font(16, true);
  const QFont bookTitle = ui::TextMetrics::shared().font(17);
  const QFont bookDesc = ui::TextMetrics::shared().font(13);
  const QFont label = ui::TextMetrics::shared().font(10);
  const QTextOption wrap = [] {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    return option;
  }();
};

// The header's picture: the backdrop scaled to the screen's width, blurred and tinted.
QImage floorHeaderPicture(const FloorArt& art, double width) {
  const int w = int(std::lround(width * kScale));
  const int h = int(std::lround(double(art.headerSource.height()) * w / art.headerSource.width()));
  const QImage scaled = art.headerSource.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return bench::floorCoverBlur(scaled, blurBoxSize(coverBlurRadius() * kScale), kDefaultSaturationDeltaFactor,
                               QColor::fromRgbF(0.04f, 0.04f, 0.04f, 0.5f));
}

// Draws the visible rows from the top until the screen is full; returns the book rows drawn.
int drawHome(QPainter& p, const FloorHome& home, const FloorArt& art, double width, double height) {
  const QColor grey(0xee, 0xee, 0xee), dark(31, 31, 31), light(153, 153, 153), author(135, 135, 135);
  p.fillRect(QRectF(0, 0, width, height), grey);
  {
    // Filling the header's frame, centred, cut at its edges.
    const QImage header = floorHeaderPicture(art, width);
    const QRectF frame(0, 0, width, ZQRBookStoreViewController::kRefreshHeaderHeight);
    const QSizeF points(header.width() / kScale, header.height() / kScale);
    const double fill = std::max(frame.width() / points.width(), frame.height() / points.height());
    const QSizeF shown = points * fill;
    p.save();
    p.setClipRect(frame);
    p.drawImage(QRectF(QPointF((frame.width() - shown.width()) / 2, (frame.height() - shown.height()) / 2), shown), header);
    p.restore();
  }
  // The banner page of the first book, under the 64-point bar's place.
  double y = 64;
  if (!home.banner.isEmpty()) {
    const FloorBook& book = home.banner.first();
    const QRectF back(width - 15 - 90, y + 168 - 23 - 125, 90, 125);
    art.backdrop.draw(p, back);
    art.cover.draw(p, QRectF(back.topLeft(), QSizeF(84.5, 116.5)));
    const double textWidth = back.left() - 20 - 15;
    const double title = bench::floorLineHeight(p, art.bannerTitle), authorLine = bench::floorLineHeight(p, art.small);
    const double block = title + 8 + 18 + 12 + 0.5 + 5 + authorLine;
    double top = back.top() + 116.5 / 2 - block / 2;
    p.setPen(Qt::white);
    p.setFont(art.bannerTitle);
    p.drawText(QRectF(15, top, textWidth, title), Qt::AlignLeft | Qt::AlignVCenter, book.name);
    top += title + 8;
    p.setOpacity(0.85);
    p.setFont(art.bannerDesc);
    p.drawText(QRectF(15, top, textWidth, 18), Qt::AlignLeft | Qt::AlignVCenter, book.desc);
    top += 18 + 12;
    p.fillRect(QRectF(15, top, textWidth, 0.5), QColor(0xe4, 0xe4, 0xea));
    top += 0.5 + 5;
    p.setFont(art.small);
    p.drawText(QRectF(15, top, textWidth, authorLine), Qt::AlignLeft | Qt::AlignVCenter,
               book.author.section(QStringLiteral("，"), 0, 0) + QStringLiteral("/著"));
    p.setOpacity(1);
    for (int i = 0; i < home.banner.size(); ++i)
      (i == 0 ? art.currentDot : art.dot).draw(p, QRectF(20 + i * 16.0 + 0.5, y + 168 - 14 - 6, 6, 6));
  }
  y += 168;
  // The five entries, each a 56 × 70 button spread evenly across the row.
  p.fillRect(QRectF(0, y, width, 92), Qt::white);
  const QString names[] = {QStringLiteral("分类"), QStringLiteral("排行"), QStringLiteral("男生"), QStringLiteral("女生"),
                           QStringLiteral("限免")};
  const double gap = (width - 5 * 56) / 6;
  p.setFont(art.small);
  p.setPen(QColor(85, 85, 85));
  for (int i = 0; i < 5; ++i) {
    const QRectF button(gap + i * (56 + gap), y + 11, 56, 70);
    // The picture in the upper 0.7 less 7 points (42 × 42), the title in the lower 0.3.
    art.entries[i].draw(p, QRectF(button.center().x() - 21, button.top(), 42, 42));
    p.drawText(QRectF(button.left(), button.top() + 49, 56, 21), Qt::AlignCenter, names[i]);
  }
  y += 92;
  int rows = 0;
  if (home.sections.isEmpty()) return rows;
  // The first section: its title row, then its book rows while the screen has room.
  const FloorSection& first = home.sections.first();
  p.fillRect(QRectF(0, y, width, 37), Qt::white);
  // The icon and the title's 22-point line (from 2 points above the icon) where the
  // screen draws them, 13.75 points down the row.
  art.hot.draw(p, QRectF(12, y + 13.75, 18, 18));
  p.setPen(dark);
  p.setFont(art.sectionTitle);
  p.drawText(QRectF(36, y + 13.75 - 2, width - 48, 22), Qt::AlignLeft | Qt::AlignVCenter, first.name);
  y += 37;
  for (const FloorBook& book : first.books) {
    if (y >= height) break;
    p.fillRect(QRectF(0, y, width, 133), Qt::white);
    // The cover's shadow (3 points down, a fifth of black), then the cover.
    p.fillRect(QRectF(12, y + 16 + 3, 75, 100), QColor(0, 0, 0, 51));
    art.cover.draw(p, QRectF(12, y + 16, 75, 100));
    p.setPen(dark);
    p.setFont(art.bookTitle);
    const double titleWidth =
        std::min(width - 99 - (book.tags.isEmpty() ? 2 : 38), QFontMetricsF(art.bookTitle, p.device()).horizontalAdvance(book.name));
    p.drawText(QRectF(99, y + 18, titleWidth, 17), Qt::AlignLeft | Qt::AlignVCenter, book.name);
    if (!book.tags.isEmpty()) {
      // The first tag in a rounded box of its colour after the title.
      const QString tag = book.tags.section(QLatin1Char(','), 0, 0);
      const QRectF box(99 + titleWidth + 3, y + 18, 28, 17);
      QPainterPath rounded;
      rounded.addRoundedRect(box, 4, 4);
      p.fillPath(rounded, ZQRTagColorManager::shareInstance().bookTagColorForString(tag).value_or(
                              ZQRTagColorManager::defaultColor()));
      p.setPen(Qt::white);
      p.setFont(art.label);
      p.drawText(box, Qt::AlignCenter, tag);
    }
    p.setPen(light);
    p.setFont(art.bookDesc);
    // The description (its spaces left out) in up to two lines from 44 points down, the
    // second 5 below the first; the last line shown ends in "…" when more is left.
    QString desc = book.desc;
    desc.remove(QLatin1Char(' ')).remove(QChar(0x3000));
    const double descWidth = width - 99 - 12;
    QTextLayout layout(desc, art.bookDesc, p.device());
    layout.setTextOption(art.wrap);
    layout.beginLayout();
    QTextLine firstLine = layout.createLine();
    if (firstLine.isValid()) firstLine.setLineWidth(descWidth);
    QTextLine secondLine = layout.createLine();
    if (secondLine.isValid()) secondLine.setLineWidth(descWidth);
    layout.endLayout();
    if (firstLine.isValid()) {
      const bool both = secondLine.isValid();
      const double top = y + 44;
      if (both) p.drawText(QPointF(99, top + firstLine.ascent()), desc.mid(firstLine.textStart(), firstLine.textLength()));
      const QTextLine& last = both ? secondLine : firstLine;
      const QString rest = desc.mid(last.textStart());
      p.drawText(QPointF(99, top + (both ? firstLine.ascent() + firstLine.descent() + 5 : 0) + last.ascent()),
                 both ? QFontMetricsF(art.bookDesc, p.device()).elidedText(rest, Qt::ElideRight, descWidth) : rest);
    }
    p.setPen(author);
    p.setFont(art.small);
    p.drawText(QRectF(99, y + 116 - 17, 120, 17), Qt::AlignLeft | Qt::AlignVCenter, book.author);
    p.setFont(art.label);
    const QString readers = book.readers >= 10000 ? QString::asprintf("%.0f", double(book.readers) / 10000) + QStringLiteral("万人读")
                                                  : QStringLiteral("%1人读").arg(book.readers);
    const double w = QFontMetricsF(art.label, p.device()).horizontalAdvance(readers) + 4;
    const QRectF tag(width - 12 - w, y + 116 - 17, w, 17);
    p.setPen(QPen(QColor(0xF5, 0xAB, 0x44), 0.5));
    p.drawRoundedRect(tag, 2, 2);
    p.drawText(tag, Qt::AlignCenter, readers);
    // The first category beside it.
    const QString category = book.category.section(QLatin1Char(','), 0, 0);
    if (!category.isEmpty()) {
      const double cw = QFontMetricsF(art.label, p.device()).horizontalAdvance(category) + 4;
      const QRectF box(tag.left() - 5 - cw, tag.top(), cw, 17);
      p.setPen(QPen(QColor(0xA3, 0xB8, 0xCC), 0.5));
      p.drawRoundedRect(box, 2, 2);
      p.drawText(box, Qt::AlignCenter, category);
    }
    p.fillRect(QRectF(99, y + 132.5, width - 99, 0.5), QColor(0xe4, 0xe4, 0xea));
    y += 133;
    ++rows;
  }
  return rows;
}

QImage floorHome(bench::CacheEntryReader& reader, const Root& r, const FloorArt& art, int* rows) {
  const FloorHome home = readHome(reader, r);
  const QSizeF screen(Device::profile().width, Device::profile().height);
  QImage frame = bench::floorFrame(screen, kScale);
  QPainter painter(&frame);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
  painter.scale(kScale, kScale);
  *rows = home.sections.size() == kHomeSections && home.banner.size() == 3
              ? drawHome(painter, home, art, screen.width(), screen.height())
              : -1;
  return frame;
}

[[gnu::noinline]] QImage floorFirstShow(bench::CacheEntryReader& reader, const Root& r, const FloorArt& art, int* rows) {
  return floorHome(reader, r, art, rows);
}

void BM_StoreHome_BareFloor(benchmark::State& state) {
  const Root& r = root();
  bench::CacheEntryReader reader;
  const FloorArt art;
  bench::timeFloorFirstShows(
      state,
      [&] {
        int rows = 0;
        const QImage frame = floorFirstShow(reader, r, art, &rows);
        return rows < 0 ? QImage() : frame;
      },
      "the stored reply was not read");
}

// Both sides draw the home's first screen; how alike the two frames are is printed.
bool sameHome() {
  const Root& r = root();
  QImage ours;
  ZQRBookStoreViewController* screen = firstShow(&ours);
  const bool built = builtFromCache(*screen);
  delete screen;
  bench::mainLoopTurn();
  bench::CacheEntryReader reader;
  const FloorArt art;
  int rows = 0;
  const QImage floor = floorHome(reader, r, art, &rows);
  bench::keepFrame("reader-store-home-ours", ours);
  bench::keepFrame("reader-store-home-floor", floor);
  std::printf("book rows in the floor's first frame: %d\n", rows);
  // The two frames differ in a third of a percent of their blocks (glyph edges, the covers'
  // shadows); the category boxes left out, or a description cut to one line, add more than
  // that again.
  const bool same = bench::sameScreen("reader store home's first screen", ours, floor, 0.005);
  return built && rows > 0 && same;
}

BENCHMARK(BM_StoreHome_FirstShowFromCache)->Unit(benchmark::kMicrosecond)->Repetitions(9);
BENCHMARK(BM_StoreHome_BareFloor)->Unit(benchmark::kMicrosecond)->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
  return zq::bench::runCheckedViewBenchmarks(
      argc, argv,
      [] {
        if (!root().error.isEmpty()) return root().error;
        return sameHome() ? QString()
                          : QStringLiteral("a side did not draw the home from the stored reply, or the two first "
                                           "frames differ: the ratio would not compare like with like");
      },
      {{"reader store home first show from cache / bare sqlite3 + QJsonDocument + QPainter",
        "BM_StoreHome_FirstShowFromCache", "BM_StoreHome_BareFloor"}});
}
