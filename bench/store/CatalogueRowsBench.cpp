// Filling, laying out and drawing 1,000 cover-grid rows of eight items (books and
// programmes alternating, one reused row as a list keeps it) as a scrolling list fills
// them; and 1,000 rows cycling through grid, book, programme and e-book rows. Each pass
// starts with the rows' texts new to the text layout (its cache cleared). The floors paint
// the same rows with QPainter and QTextLayout: the grid's covers and their one or two title
// lines (the second line of items lower when a title of the first takes two), the list
// rows' cover with its serial-state badge, title, detail lines and description (two lines
// 3 apart for books, one for programmes, the last cut with "…") and the bottom line; their
// pictures are made once at the sizes they are shown. Before timing, every row shows the
// floor's texts, and the first rows of every kind and the last ones are drawn alike.
#include "support/FloorFrame.h"
#include "support/FloorPicture.h"
#include "support/FrameDump.h"
#include "support/RatioReporter.h"
#include "support/RowCanvas.h"
#include "support/MainLoopTurn.h"
#include "support/SameScreen.h"
#include "support/ViewBenchMain.h"
#include "base/FormatNumber.h"
#include "models/ZQBook.h"
#include "models/ZQBookDetail.h"
#include "models/ZQReadBook.h"
#include "models/ZQProgramme.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextMetrics.h"
#include "search/ui/ZQReadBookCell.h"
#include "search/ui/ZQSearchArt.h"
#include "store/ui/ZQStoreArt.h"
#include "store/ui/home/ZQGroupCell.h"
#include "store/ui/home/ZQGroupCellItemView.h"
#include "store/ui/rankings/ZQNewBookListCell.h"
#include "store/ui/rankings/ZQNewProgramListCell.h"
#include "widgets/ui/rows/ZQRTagView.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace zq;
using namespace zq::ui;

constexpr int kRows = 1000;
constexpr int kItems = 8;
constexpr double kWidth = 375, kScale = 2, kCanvasHeight = 330;

// Records of each row: books on even rows, programmes on odd ones; titles vary in length
// so that some rows take the two-line gap.
std::vector<ZQList<ZQBaseModel>> makeRows() {
  std::vector<ZQList<ZQBaseModel>> out;
  for (int r = 0; r < kRows; ++r) {
    ZQList<ZQBaseModel> row;
    for (int i = 0; i < kItems; ++i) {
      const QString name = QStringLiteral("第%1本%2").arg(r * kItems + i).arg(QString((r + i) % 7, QChar(0x4e66)));
      if (r % 2 == 0) {
        auto b = std::make_shared<ZQBook>();
        b->bId = r * kItems + i;
        b->setName(name);
        row.append(b);
      } else {
        auto p = std::make_shared<ZQProgramme>();
        p->pId = r * kItems + i;
        p->setName(name);
        row.append(p);
      }
    }
    out.push_back(row);
  }
  return out;
}

// The art tables the rows draw their pictures from, for both sides.
void registerPictures() {
  registerStoreArt();
  registerSearchArt();
}

// The type of grid row `r` (books on even rows, programmes on odd ones).
quint64 gridType(size_t r) { return r % 2 == 0 ? 1 : 2; }

// Fills the reused grid row with row `r` of `rows` as a list does: its height, then its model.
ZQGroupCell& fillGrid(ZQGroupCell& cell, const ZQList<ZQBaseModel>& row, quint64 type) {
  auto model = std::make_shared<ZQGroupCellModel>(row, type);
  model->groupTitle = QStringLiteral("推荐");
  cell.setFrame(QRectF(0, 0, kWidth, ZQGroupCell::caculateGroupCellHeightWithDataSource(row, type)));
  cell.setModel(model);
  cell.layoutIfNeeded();
  return cell;
}

[[gnu::noinline]] void oursGridPass(const std::vector<ZQList<ZQBaseModel>>& rows, ZQGroupCell& cell,
                                    bench::RowCanvas& canvas) {
  for (size_t r = 0; r < rows.size(); ++r) canvas.draw(&fillGrid(cell, rows[r], gridType(r)));
}

void BM_GridRows_Fill(benchmark::State& state) {
  registerPictures();
  const auto rows = makeRows();
  ZQGroupCell cell(TableViewCell::Style::Default, "group");
  bench::RowCanvas canvas(kWidth, kCanvasHeight, kScale);
  for (auto _ : state) {
    // The rows' texts are new to the list: none is laid out yet.
    state.PauseTiming();
    TextMetrics::shared().clearCache();
    state.ResumeTiming();
    oursGridPass(rows, cell, canvas);
    benchmark::DoNotOptimize(canvas.image.constBits());
    bench::mainLoopTurn();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// The titles of each grid row.
std::vector<QStringList> gridTitles(const std::vector<ZQList<ZQBaseModel>>& rows) {
  std::vector<QStringList> out;
  for (const auto& row : rows) {
    QStringList t;
    for (const auto& record : row) {
      if (auto b = std::dynamic_pointer_cast<ZQBook>(record)) t << b->name;
      else t << std::static_pointer_cast<ZQProgramme>(record)->name;
    }
    out.push_back(t);
  }
  return out;
}

// A text's lines as a label shows them: at most `lines` lines `spacing` apart in `width`,
// the last one shown cut with "…" when more is left; each line at its baseline from the
// text's top.
struct PaintedLine {
  QPointF baseline;
  QString text;
};
struct PaintedText {
  std::vector<PaintedLine> lines;
  double height = 0;
};

class PaintedTexts {
 public:
  PaintedTexts() {
    m_option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_option.setUseDesignMetrics(true);
  }
  PaintedText layOut(const QString& text, const QFont& font, double width, int lines, double spacing) const {
    PaintedText out;
    QTextLayout layout(text, font, bench::floorMeasuringDevice());
    layout.setTextOption(m_option);
    layout.beginLayout();
    std::vector<QTextLine> made;
    for (QTextLine line = layout.createLine(); line.isValid() && int(made.size()) <= lines; line = layout.createLine()) {
      line.setLineWidth(width);
      made.push_back(line);
    }
    layout.endLayout();
    const bool more = int(made.size()) > lines;
    const int shown = std::min<int>(lines, int(made.size()));
    const QFontMetricsF metrics(font, bench::floorMeasuringDevice());
    double y = 0;
    for (int i = 0; i < shown; ++i) {
      const QTextLine& line = made[size_t(i)];
      if (i > 0) y += spacing;
      const bool last = i + 1 == shown;
      QString part = last ? text.mid(line.textStart()) : text.mid(line.textStart(), line.textLength());
      if (last && more) part = metrics.elidedText(part, Qt::ElideRight, width);
      out.lines.push_back({QPointF(0, y + line.ascent()), part});
      y += line.ascent() + line.descent();
    }
    out.height = y;
    return out;
  }
  static void draw(QPainter& p, const PaintedText& text, const QPointF& topLeft) {
    for (const PaintedLine& line : text.lines) p.drawText(topLeft + line.baseline, line.text);
  }

 private:
  QTextOption m_option;
};

// The floor's grid row: the white row with its items' covers and titles and its bottom
// line. The second line of items stands 20 below the first when a title of the first
// takes two lines, else 5. The row is as high as the grid says: for books each line of
// items adds its own gap; programme titles are not measured for it, so their lines add 5.
class PaintedGridRow {
 public:
  PaintedGridRow()
      : m_itemW((kWidth - 10 * 5) / 4),
        m_bookCover(bench::floorPicture(ImageStore::named("loading_cover"), QSizeF(m_itemW, m_itemW * 1.4125), kScale)),
        m_squareCover(bench::floorPicture(ImageStore::named("square_default"), QSizeF(m_itemW, m_itemW), kScale)) {}

  // Paints the row; returns its height.
  double paint(QImage& canvas, const QStringList& titles, bool books) const {
    const double coverH = books ? m_itemW * 1.4125 : m_itemW, itemH = coverH + 36;
    PaintedText laid[kItems];
    bool firstTwoLines = false, secondTwoLines = false;
    for (int i = 0; i < kItems; ++i) {
      laid[i] = m_texts.layOut(titles[i], m_titleFont, m_itemW, 2, 0);
      (i < 4 ? firstTwoLines : secondTwoLines) |= laid[i].lines.size() > 1;
    }
    const double secondTop = itemH + (firstTwoLines ? 20 : 5);
    const double height = books ? secondTop + itemH + (secondTwoLines ? 20 : 5) : 2 * (itemH + 5);
    QPainter p(&canvas);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.scale(kScale, kScale);
    p.setClipRect(QRectF(0, 0, kWidth, height));
    p.fillRect(QRectF(0, 0, kWidth, height), Qt::white);
    const QImage& cover = books ? m_bookCover : m_squareCover;
    const QRectF coverPixels(0, 0, m_itemW * kScale, coverH * kScale);
    p.setFont(m_titleFont);
    p.setPen(QColor(0x1f, 0x1f, 0x1f));
    for (int i = 0; i < kItems; ++i) {
      const QPointF at(10 + (i % 4) * (m_itemW + 10), i < 4 ? 0 : secondTop);
      p.drawImage(QRectF(at, QSizeF(m_itemW, coverH)), cover, coverPixels);
      PaintedTexts::draw(p, laid[i], at + QPointF(0, coverH + 6));
    }
    p.fillRect(QRectF(15, height - 0.5, kWidth - 15, 0.5), QColor(0xc8, 0xc7, 0xcc));
    return height;
  }

 private:
  const double m_itemW;
  const QImage m_bookCover, m_squareCover;
  const QFont m_titleFont = TextMetrics::shared().font(13);
  const PaintedTexts m_texts;
};

[[gnu::noinline]] void floorGridPass(const std::vector<QStringList>& titles, const PaintedGridRow& painted,
                                     QImage& canvas) {
  for (size_t r = 0; r < titles.size(); ++r) painted.paint(canvas, titles[r], gridType(r) == 1);
}

void BM_GridRows_PainterFloor(benchmark::State& state) {
  registerPictures();
  const auto titles = gridTitles(makeRows());
  const PaintedGridRow painted;
  QImage canvas = bench::floorFrame(QSizeF(kWidth, kCanvasHeight), kScale);
  for (auto _ : state) {
    floorGridPass(titles, painted, canvas);
    benchmark::DoNotOptimize(canvas.constBits());
    bench::mainLoopTurn();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// ---- mixed rows ----

QString longText(int n) {
  return QStringLiteral("第%1条简介，讲一个关于海边小镇和一座灯塔的故事，%2").arg(n).arg(QString(n % 30, QChar(0x5b57)));
}

struct MixedRecords {
  std::vector<std::shared_ptr<ZQBookDetail>> books;
  std::vector<std::shared_ptr<ZQProgramme>> programmes;
  std::vector<std::shared_ptr<ZQReadBook>> ebooks;
  MixedRecords() {
    for (int r = 0; r < kRows; ++r) {
      auto b = std::make_shared<ZQBookDetail>();
      b->setName(QStringLiteral("有声书%1").arg(r));
      b->setAnnouncer(QStringLiteral("白露"));
      b->hot = r * 137;
      b->state = r % 3;
      b->setDesc(longText(r));
      books.push_back(b);
      auto p = std::make_shared<ZQProgramme>();
      p->name = QStringLiteral("节目%1").arg(r);
      p->playCount = r * 9001;
      p->nickName = QStringLiteral("阿木");
      p->desc = longText(r + 1);
      programmes.push_back(p);
      auto e = std::make_shared<ZQReadBook>();
      e->name = QStringLiteral("电子书%1").arg(r);
      e->type = QStringLiteral("悬疑");
      e->author = QStringLiteral("林晚舟");
      e->contentState = 1 + r % 2;
      e->desc = longText(r + 2);
      ebooks.push_back(e);
    }
  }
};

// The reused rows of the mixed list, one per kind.
struct MixedRows {
  MixedRows() {
    book.setFrame(QRectF(0, 0, kWidth, ZQNewBookListCell::cellHeight()));
    programme.setFrame(QRectF(0, 0, kWidth, ZQNewProgramListCell::cellHeight()));
    ebook.setFrame(QRectF(0, 0, kWidth, ZQReadBookCell::cellHeight()));
  }
  View* fill(int r, const std::vector<ZQList<ZQBaseModel>>& grids, const MixedRecords& records) {
    View* drawn = nullptr;
    switch (r % 4) {
      case 0: return &fillGrid(grid, grids[size_t(r)], 1);
      case 1:
        book.setDataSource(records.books[size_t(r)]);
        drawn = &book;
        break;
      case 2:
        programme.setUpCellWithData(records.programmes[size_t(r)]);
        programme.setShowWholeBottomLine(false);
        drawn = &programme;
        break;
      default:
        ebook.setDataSource(records.ebooks[size_t(r)]);
        ebook.setShowWholeBottomLine(false);
        drawn = &ebook;
    }
    drawn->layoutIfNeeded();
    return drawn;
  }
  ZQGroupCell grid{TableViewCell::Style::Default, "group"};
  ZQNewBookListCell book;
  ZQNewProgramListCell programme;
  ZQReadBookCell ebook;
};

[[gnu::noinline]] void oursMixedPass(const std::vector<ZQList<ZQBaseModel>>& grids, const MixedRecords& records,
                                     MixedRows& rows, bench::RowCanvas& canvas) {
  for (int r = 0; r < kRows; ++r) canvas.draw(rows.fill(r, grids, records));
}

void BM_MixedRows_Fill(benchmark::State& state) {
  registerPictures();
  const auto grids = makeRows();
  const MixedRecords records;
  MixedRows rows;
  bench::RowCanvas canvas(kWidth, kCanvasHeight, kScale);
  for (auto _ : state) {
    state.PauseTiming();
    TextMetrics::shared().clearCache();
    state.ResumeTiming();
    oursMixedPass(grids, records, rows, canvas);
    benchmark::DoNotOptimize(canvas.image.constBits());
    bench::mainLoopTurn();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// What a list row of the mixed run shows: its title, its two detail lines, its
// description and its serial state (1 serialising, 2 finished, else none).
struct ListTexts {
  QString title, first, second, desc;
  qint64 state = 0;
};

std::vector<ListTexts> mixedTexts(const MixedRecords& records) {
  std::vector<ListTexts> out;
  for (int r = 0; r < kRows; ++r) {
    const auto compact = [](QString text) { return text.remove(QLatin1Char(' ')).remove(QChar(0x3000)); };
    switch (r % 4) {
      case 1: {
        const ZQBookDetail& b = *records.books[size_t(r)];
        out.push_back({b.name, QStringLiteral("播放：%1").arg(formatStringWithNumber(b.hot)),
                       QStringLiteral("主播：%1").arg(b.announcer), compact(b.desc()), b.state});
        break;
      }
      case 2: {
        const ZQProgramme& p = *records.programmes[size_t(r)];
        out.push_back({p.name, QStringLiteral("播放: %1").arg(formatStringWithNumber(p.playCount)),
                       QStringLiteral("上传：%1").arg(p.nickName), p.desc, 0});
        break;
      }
      case 3: {
        const ZQReadBook& e = *records.ebooks[size_t(r)];
        out.push_back({e.name, QStringLiteral("分类：%1").arg(e.type), QStringLiteral("作者：%1").arg(e.author),
                       compact(e.desc), e.contentState});
        break;
      }
      default: out.push_back({});
    }
  }
  return out;
}

// The floor's list rows: white, the cover (with the serial-state badge of books and
// e-books), the 17-point title, the two 12-point detail lines side by side and the
// description below them, and the bottom line.
class PaintedListRows {
 public:
  PaintedListRows() {
    const Image cover = ImageStore::named("loading_cover");
    m_cover = bench::floorPicture(cover, QSizeF(65, 92), kScale);
    m_square = bench::floorPicture(ImageStore::named("square_default"), QSizeF(65, 65), kScale);
    m_serialize = bench::floorPicture(ImageStore::named("serialize"), QSizeF(32, 28), kScale);
    m_finish = bench::floorPicture(ImageStore::named("finish"), QSizeF(32, 28), kScale);
    m_ebookSerialize = bench::floorPicture(ImageStore::named("serialize"), QSizeF(34, 28), kScale);
    m_ebookFinish = bench::floorPicture(ImageStore::named("finish"), QSizeF(34, 28), kScale);
  }
  // `kind`: 1 a book, 2 a programme, 3 an e-book.
  void paint(QImage& canvas, int kind, const ListTexts& t) const {
    const double height = kind == 2 ? 85 : 118;
    QPainter p(&canvas);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.scale(kScale, kScale);
    p.fillRect(QRectF(0, 0, kWidth, height), Qt::white);
    const double titleH = m_titleLine, detailH = m_detailLine;
    double detailY = 0;
    if (kind == 2) {
      p.drawImage(QRectF(10, 10, 65, 65), m_square);
      line(p, m_titleFont, QColor(0x1f, 0x1f, 0x1f), QRectF(85, 10, 280, titleH), t.title);
      detailY = 10 + titleH + 6;
    } else {
      p.drawImage(QRectF(10, 12, 65, 92), m_cover);
      if (t.state == 1 || t.state == 2) {
        const QImage& mark = kind == 1 ? (t.state == 1 ? m_serialize : m_finish)
                                       : (t.state == 1 ? m_ebookSerialize : m_ebookFinish);
        p.drawImage(QRectF(10, 12, kind == 1 ? 32 : 34, 28), mark);
      }
      // The book's title in a 17-point box, the e-book's in a box of its line.
      if (kind == 1) line(p, m_titleFont, QColor(0x1f, 0x1f, 0x1f), QRectF(85, 16, 290, 17), t.title);
      else line(p, m_titleFont, QColor(0x1f, 0x1f, 0x1f), QRectF(85, 16, 280, titleH), t.title);
      detailY = kind == 1 ? 43 : 16 + titleH + 10;
    }
    const QColor detail(0x87, 0x87, 0x87), light(0xab, 0xab, 0xab);
    line(p, m_detailFont, detail, QRectF(85, detailY, kind == 3 ? 60 : 95, detailH), t.first);
    line(p, m_detailFont, detail, QRectF(185, detailY, 180, detailH), t.second);
    p.setPen(light);
    p.setFont(m_detailFont);
    if (kind == 2) {
      line(p, m_detailFont, light, QRectF(85, detailY + detailH + 6, 280, detailH), t.desc);
    } else {
      PaintedTexts::draw(p, m_texts.layOut(t.desc, m_detailFont, 280, 2, 3), QPointF(85, detailY + detailH + 10));
    }
    p.fillRect(QRectF(15, height - 0.5, kWidth - 15, 0.5), QColor(0xc8, 0xc7, 0xcc));
  }

 private:
  // One line in the middle of its box, cut with "…" when wider than the box.
  static void line(QPainter& p, const QFont& font, const QColor& color, const QRectF& box, const QString& text) {
    p.setFont(font);
    p.setPen(color);
    const QFontMetricsF metrics(font, bench::floorMeasuringDevice());
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(text, Qt::ElideRight, box.width()));
  }

  QImage m_cover, m_square, m_serialize, m_finish, m_ebookSerialize, m_ebookFinish;
  const QFont m_titleFont = TextMetrics::shared().font(17), m_detailFont = TextMetrics::shared().font(12);
  const double m_titleLine = QFontMetricsF(m_titleFont, bench::floorMeasuringDevice()).ascent() +
                             QFontMetricsF(m_titleFont, bench::floorMeasuringDevice()).descent();
  const double m_detailLine = QFontMetricsF(m_detailFont, bench::floorMeasuringDevice()).ascent() +
                              QFontMetricsF(m_detailFont, bench::floorMeasuringDevice()).descent();
  const PaintedTexts m_texts;
};

[[gnu::noinline]] void floorMixedPass(const std::vector<QStringList>& gridTexts, const std::vector<ListTexts>& texts,
                                      const PaintedGridRow& grid, const PaintedListRows& list, QImage& canvas) {
  for (int r = 0; r < kRows; ++r) {
    if (r % 4 == 0) grid.paint(canvas, gridTexts[size_t(r)], true);
    else list.paint(canvas, r % 4, texts[size_t(r)]);
  }
}

void BM_MixedRows_PainterFloor(benchmark::State& state) {
  registerPictures();
  const auto gridTexts = gridTitles(makeRows());
  const auto texts = mixedTexts(MixedRecords());
  const PaintedGridRow grid;
  const PaintedListRows list;
  QImage canvas = bench::floorFrame(QSizeF(kWidth, kCanvasHeight), kScale);
  for (auto _ : state) {
    floorMixedPass(gridTexts, texts, grid, list, canvas);
    benchmark::DoNotOptimize(canvas.constBits());
    bench::mainLoopTurn();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// ---- both sides alike ----

// A picture of whole device pixels `height` points high, for one row on each side.
double wholePixels(double height) { return std::floor(height * kScale) / kScale; }

bool drawnAlike(const std::string& label, View* ours, const std::function<void(QImage&)>& floor) {
  const double height = wholePixels(ours->bounds().height());
  bench::RowCanvas drawn(kWidth, height, kScale);
  drawn.draw(ours);
  QImage painted = bench::floorFrame(QSizeF(kWidth, height), kScale);
  floor(painted);
  std::string name = label;
  std::replace(name.begin(), name.end(), ' ', '-');
  bench::keepFrame((name + "-ours").c_str(), drawn.image);
  bench::keepFrame((name + "-floor").c_str(), painted);
  return bench::sameScreen(label.c_str(), drawn.image, painted, 0.0005);
}

QStringList gridShown(ZQGroupCell& cell) {
  QStringList shown;
  for (ZQGroupCellItemView* item : cell.itemViews())
    if (!item->isHidden()) shown << item->titleLabel()->text();
  return shown;
}

// Every row shows the floor's texts; the first rows of every kind and the last ones are
// drawn alike.
QString checkSides() {
  registerPictures();
  const auto rows = makeRows();
  const auto titles = gridTitles(rows);
  const PaintedGridRow grid;
  ZQGroupCell cell(TableViewCell::Style::Default, "group");
  for (size_t r = 0; r < rows.size(); ++r) {
    fillGrid(cell, rows[r], gridType(r));
    if (gridShown(cell) != titles[r])
      return QStringLiteral("grid row %1 shows %2, the floor %3").arg(r).arg(gridShown(cell).join('/'), titles[r].join('/'));
    if (r >= 8 && r + 4 < rows.size()) continue;
    if (!drawnAlike("grid row " + std::to_string(r), &cell,
                    [&](QImage& image) { grid.paint(image, titles[r], gridType(r) == 1); }))
      return QStringLiteral("the floor did not draw grid row %1 as ours: the ratio would not compare like with like").arg(r);
  }
  const MixedRecords records;
  const auto texts = mixedTexts(records);
  const PaintedListRows list;
  MixedRows mixed;
  for (int r = 0; r < kRows; ++r) {
    View* drawn = mixed.fill(r, rows, records);
    if (r % 4 != 0) {
      const ListTexts& t = texts[size_t(r)];
      QStringList shown;
      bool tagged = false;
      if (r % 4 == 1)
        shown << mixed.book.titleLabel()->text() << mixed.book.popularLabel()->text()
              << mixed.book.announcerLabel()->text() << mixed.book.descLabel()->text(),
            tagged = !mixed.book.boutiqueTagView()->isHidden();
      else if (r % 4 == 2)
        shown << mixed.programme.programNameLabel()->text() << mixed.programme.playedCountLabel()->text()
              << mixed.programme.authorLabel()->text() << mixed.programme.descLabel()->text();
      else
        shown << mixed.ebook.titleLabel()->text() << mixed.ebook.categoryLabel()->text()
              << mixed.ebook.authorLabel()->text() << mixed.ebook.descLabel()->text();
      const QStringList wanted = {t.title, t.first, t.second, t.desc};
      if (shown != wanted || tagged)
        return QStringLiteral("mixed row %1 shows %2%3, the floor %4")
            .arg(r)
            .arg(shown.join('/'), tagged ? QStringLiteral(" with a tag") : QString(), wanted.join('/'));
    }
    if (r >= 12 && r + 4 < kRows) continue;
    const auto floor = [&](QImage& image) {
      if (r % 4 == 0) grid.paint(image, titles[size_t(r)], true);
      else list.paint(image, r % 4, texts[size_t(r)]);
    };
    if (!drawnAlike("mixed row " + std::to_string(r), drawn, floor))
      return QStringLiteral("the floor did not draw mixed row %1 as ours: the ratio would not compare like with like").arg(r);
  }
  bench::mainLoopTurn();
  return {};
}

// A repetition of a grid's thousand rows is one or two iterations: with the default 5 of the
// default time, one slow moment of the machine moved the median past its aim.
BENCHMARK(BM_GridRows_Fill)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(zq::bench::kNoisyRepetitions)
    ->MinTime(zq::bench::kNoisyMinSeconds);
BENCHMARK(BM_GridRows_PainterFloor)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(zq::bench::kNoisyRepetitions)
    ->MinTime(zq::bench::kNoisyMinSeconds);
BENCHMARK(BM_MixedRows_Fill)->Unit(benchmark::kMillisecond)->Repetitions(zq::bench::kSteadyRepetitions);
BENCHMARK(BM_MixedRows_PainterFloor)->Unit(benchmark::kMillisecond)->Repetitions(zq::bench::kSteadyRepetitions);

}  // namespace

int main(int argc, char** argv) {
  return zq::bench::runCheckedViewBenchmarks(argc, argv, checkSides,
                                             {{"grid rows / QPainter", "BM_GridRows_Fill", "BM_GridRows_PainterFloor"},
                                              {"mixed rows / QPainter", "BM_MixedRows_Fill", "BM_MixedRows_PainterFloor"}});
}
