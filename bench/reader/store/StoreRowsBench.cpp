// Scrolling the reader store's rows: 1,000 cover rows (ranking books with categories,
// authors, descriptions, readers, tags and serial states, one reused row as a list keeps
// it) bound, laid out and drawn with their texts new to the text layout (its cache cleared
// before each pass), against the same rows painted with QPainter and QTextLayout: the
// cover with its shadow and badge, the title and its tag, the category line, the
// description cut with "…" and the readers (the floor); and a page of the book-list
// column, 20 rows each with its head over an 8-book cover-and-name grid, bound, laid out
// and drawn 50 times, against the same rows painted with QPainter and QTextLayout: the
// panel, the head's name, count and description, and the six covers the row shows (two
// lines of three) with their shadows and titles (the floor). Before timing, both sides are
// checked: the first twelve cover rows (every kind) and the last are drawn alike and every
// row shows the floor's texts; every grid row shows the same texts and covers and is
// drawn alike.
#include "support/FloorBlur.h"
#include "support/FloorFrame.h"
#include "support/FrameDump.h"
#include "support/MainLoopTurn.h"
#include "support/SameScreen.h"
#include "support/RowCanvas.h"
#include "support/ViewBenchMain.h"
#include "base/FormatNumber.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextMetrics.h"
#include "reader/book/ZQRBookFolderItem.h"
#include "reader/book/ui/ZQRBookCollectionVM.h"
#include "reader/store/ZQRRankingBook.h"
#include "reader/store/ui/ZQRHomeBookFolderItemCell.h"
#include "reader/store/ui/ZQRHomeBookRecommandItemVM.h"
#include "reader/store/ui/ZQRWithCoverBookCell.h"
#include "reader/store/ui/ZQRWithCoverBookItemVM.h"
#include "reader/store/ui/ZQRWithCoverCellReformer.h"
#include "reader/book/ui/ZQRBookCollectionCell.h"
#include "reader/book/ui/ZQRBookCollectionVC.h"
#include "reader/book/ui/ZQRBookCoverName.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/framework/appearance/ZQRTagColorManager.h"
#include "platform/ui/CollectionView.h"
#include "widgets/ui/rows/ZQRTagView.h"
#include "widgets/ui/ZQCommonArt.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace {

using namespace zq;
using namespace zq::ui;

constexpr int kCoverRows = 1000;
constexpr int kPageRows = 20, kPagePasses = 50, kGridItems = 8, kGridShown = 6;
constexpr double kWidth = 375, kScale = 2, kCoverRowHeight = 133;

QString descText(int n) {
  return QStringLiteral("第%1本书的简介：一位守塔人在风暴夜收到一封来自十年前的信，%2")
      .arg(n)
      .arg(QString(n % 40, QChar(0x5b57)));
}

// The rows' item view models, as the list holds them: one per ranking book.
std::vector<std::shared_ptr<ZQRItemViewModel>> coverItems() {
  std::vector<std::shared_ptr<ZQRItemViewModel>> out;
  const ZQRWithCoverCellReformer reformer;
  const char* tags[] = {"", "限免", "新书,热门", ""};
  for (int r = 0; r < kCoverRows; ++r) {
    auto book = ZQRRankingBook::initWithDictionary(QJsonObject{});
    book->bookId = 7000 + r;
    book->name = QStringLiteral("第%1本%2").arg(r).arg(QString(r % 13, QChar(0x4e66)));
    book->author = r % 3 == 0 ? QStringLiteral("林默，白露") : QStringLiteral("顾北");
    book->type = QStringLiteral("悬疑,推理");
    book->desc = descText(r);
    book->contentState = 1 + r % 3;
    book->readers = r * 1379;
    if (*tags[r % 4]) book->adTags = QString::fromUtf8(tags[r % 4]);
    out.push_back(ZQRWithCoverBookItemVM::initWithDict(
        reformer.reformerDataWithModle(std::shared_ptr<const ZQRModel>(book)).value_or(QVariantMap())));
  }
  return out;
}

// One pass of the list over every cover row (a function of its own, so that instructions
// can be counted per side).
[[gnu::noinline]] void oursCoverPass(const std::vector<std::shared_ptr<ZQRItemViewModel>>& items,
                                     ZQRWithCoverBookCell& cell, bench::RowCanvas& canvas) {
  for (const auto& item : items) {
    cell.bindViewModel(item);
    cell.showWholeBottomLine(item == items.back());
    cell.layoutIfNeeded();
    canvas.draw(&cell);
  }
}

void BM_CoverRows_Ours(benchmark::State& state) {
  registerCommonArt();
  const auto items = coverItems();
  ZQRWithCoverBookCell cell;
  cell.setFrame(QRectF(0, 0, kWidth, kCoverRowHeight));
  bench::RowCanvas canvas(kWidth, kCoverRowHeight, kScale);
  for (auto _ : state) {
    // The rows' texts are new to the list: none is laid out yet.
    state.PauseTiming();
    TextMetrics::shared().clearCache();
    state.ResumeTiming();
    oursCoverPass(items, cell, canvas);
    benchmark::DoNotOptimize(canvas.image.constBits());
    bench::mainLoopTurn();
  }
  state.SetItemsProcessed(state.iterations() * kCoverRows);
}

// What a cover row shows of each item: title, tag, category line, description, readers.
std::vector<QStringList> coverTexts(const std::vector<std::shared_ptr<ZQRItemViewModel>>& items) {
  std::vector<QStringList> texts;
  for (const auto& item : items) {
    const QVariantMap& d = item->data();
    const QStringList authors = d.value("author").toString().split(QStringLiteral("，"));
    QString desc = d.value("desc").toString();
    desc.remove(QLatin1Char(' ')).remove(QChar(0x3000));
    texts.push_back({d.value("title").toString(), d.value("adTags").toString().section(',', 0, 0),
                     QStringLiteral("%1 | %2%3 著")
                         .arg(d.value("category").toString().section(',', 0, 0), authors.first(),
                              authors.size() > 1 ? QStringLiteral("等") : QString()),
                     desc,
                     d.value("readers").toLongLong() < 1
                         ? QString()
                         : QStringLiteral("%1人读").arg(formatStringWithNumber(d.value("readers").toLongLong(), false))});
  }
  return texts;
}

// The floor's cover row: the cover with its shadow and serial-state badge, the title (and
// its tag), the category line, two lines of description (the second cut with "…", 5 apart)
// and the readers, painted with QPainter; the shadow is blurred once, as the view layer
// keeps one for every cover of a list.
class PaintedCoverRow {
 public:
  PaintedCoverRow() {
    // The cover's shadow: its rect 3 lower, black at 0.2, three box passes of 3 pixels.
    const int pad = 8;
    QImage shadow(int(75 * kScale) + 2 * pad, int(100 * kScale) + 2 * pad, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
      QPainter p(&shadow);
      p.fillRect(QRectF(pad, pad, 75 * kScale, 100 * kScale), QColor(0, 0, 0, 51));
    }
    bench::directThreePasses(shadow, 3);
    m_shadow = shadow;
    m_shadowAt = QPointF(12 - pad / kScale, 16 + 3 - pad / kScale);
    m_option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_option.setUseDesignMetrics(true);
  }
  void paint(QImage& canvas, const QStringList& row, qint64 state, bool lastRow) const {
    QPainter p(&canvas);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.scale(kScale, kScale);
    p.fillRect(QRectF(0, 0, kWidth, kCoverRowHeight), Qt::white);
    p.drawImage(QRectF(m_shadowAt, QSizeF(m_shadow.width() / kScale, m_shadow.height() / kScale)), m_shadow);
    m_cover.draw(p, QRectF(12, 16, 75, 100));
    if (state == 1 || state == 3) m_serial.draw(p, QRectF(12, 16, 32, 15));
    else if (state == 2) m_finish.draw(p, QRectF(12, 16, 32, 15));
    const double x = 99, textW = kWidth - x - 12;
    const QString& tag = row[1];
    const QFontMetricsF& titleMetrics = m_titleMetrics;
    const double titleRoom = kWidth - x - (tag.isEmpty() ? 2 : 38);
    const double titleW = std::min(titleRoom, titleMetrics.horizontalAdvance(row[0]));
    p.setFont(m_title);
    p.setPen(QColor(31, 31, 31));
    p.drawText(QRectF(x, 16, titleW, 17), Qt::AlignLeft | Qt::AlignVCenter,
               titleMetrics.elidedText(row[0], Qt::ElideRight, titleW + 0.5));
    if (!tag.isEmpty()) {
      const QRectF box(x + titleW + 3, 16, 28, 17);
      QPainterPath rounded;
      rounded.addRoundedRect(box, 4, 4);
      p.fillPath(rounded, ZQRTagColorManager::shareInstance().bookTagColorForString(tag).value_or(ZQRTagColorManager::defaultColor()));
      p.setFont(m_tag);
      p.setPen(Qt::white);
      p.drawText(box, Qt::AlignCenter, tag);
    }
    const double categoryH = m_smallMetrics.ascent() + m_smallMetrics.descent();
    p.setFont(m_small);
    p.setPen(QColor(135, 135, 135));
    p.drawText(QRectF(x, 38, textW, categoryH), Qt::AlignLeft | Qt::AlignVCenter, row[2]);
    // Two lines of the description, the second ending in "…" when more is left.
    const double descY = 38 + categoryH + 3;
    QTextLayout layout(row[3], m_desc, p.device());
    layout.setTextOption(m_option);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (first.isValid()) first.setLineWidth(textW);
    QTextLine second = layout.createLine();
    if (second.isValid()) second.setLineWidth(textW);
    layout.endLayout();
    if (first.isValid()) {
      // Both lines show, the second 5 below the first; the last line ends in "…" when
      // more is left.
      const double lineH = first.ascent() + first.descent();
      const bool both = second.isValid();
      const double top = descY;
      const QFontMetricsF& descMetrics = m_descMetrics;
      p.setFont(m_desc);
      p.setPen(QColor(153, 153, 153));
      const QTextLine& last = both ? second : first;
      if (both) p.drawText(QPointF(x, top + first.ascent()), row[3].mid(first.textStart(), first.textLength()));
      const QString rest = row[3].mid(last.textStart());
      p.drawText(QPointF(x, top + (both ? lineH + 5 : 0) + last.ascent()),
                 second.isValid() ? descMetrics.elidedText(rest, Qt::ElideRight, textW) : rest);
    }
    if (!row[4].isEmpty()) {
      p.setFont(m_small);
      p.setPen(QColor(245, 171, 68));
      p.drawText(QRectF(x, 116 - categoryH, textW, categoryH), Qt::AlignLeft | Qt::AlignVCenter, row[4]);
    }
    p.fillRect(QRectF(lastRow ? 0 : x, kCoverRowHeight - 0.5, lastRow ? kWidth : kWidth - x, 0.5), zqrColorE5E4EA());
    // The row's own separator, as a row outside a table draws it, over the line.
    p.fillRect(QRectF(15, kCoverRowHeight - 0.5, kWidth - 15, 0.5), QColor(0xc8, 0xc7, 0xcc));
  }

 private:
  const Image m_cover = ImageStore::named("loading_cover"), m_serial = ImageStore::named("serialize"),
              m_finish = ImageStore::named("finish");
  const QFont m_title = TextMetrics::shared().font(17), m_tag = TextMetrics::shared().font(10),
              m_small = TextMetrics::shared().font(12), m_desc = TextMetrics::shared().font(12);
  const QImage m_device = bench::floorFrame(QSizeF(1, 1), 1);
  const QFontMetricsF m_titleMetrics{m_title, &m_device}, m_descMetrics{m_desc, &m_device},
      m_smallMetrics{m_small, &m_device};
  QTextOption m_option;
  QImage m_shadow;
  QPointF m_shadowAt;
};

[[gnu::noinline]] void floorCoverPass(const std::vector<std::shared_ptr<ZQRItemViewModel>>& items,
                                      const std::vector<QStringList>& texts, const PaintedCoverRow& row,
                                      QImage& canvas) {
  for (size_t r = 0; r < texts.size(); ++r)
    row.paint(canvas, texts[r], items[r]->data().value("state").toLongLong(), r + 1 == texts.size());
}

void BM_CoverRows_Floor(benchmark::State& state) {
  registerCommonArt();
  const auto items = coverItems();
  const std::vector<QStringList> texts = coverTexts(items);
  const PaintedCoverRow row;
  QImage canvas = bench::floorFrame(QSizeF(kWidth, kCoverRowHeight), kScale);
  for (auto _ : state) {
    floorCoverPass(items, texts, row, canvas);
    benchmark::DoNotOptimize(canvas.constBits());
    bench::mainLoopTurn();
  }
  state.SetItemsProcessed(state.iterations() * kCoverRows);
}

// ---- a page of the book-list column ----

struct PageRow {
  QString name, desc, count;
  QStringList titles;
};

std::vector<PageRow> pageRows() {
  std::vector<PageRow> out;
  for (int r = 0; r < kPageRows; ++r) {
    PageRow row{QStringLiteral("书单%1").arg(r), descText(r), QString::number(8 + r), {}};
    for (int i = 0; i < kGridItems; ++i)
      row.titles << QStringLiteral("书%1%2").arg(r * kGridItems + i).arg(QString((r + i) % 9, QChar(0x4e66)));
    out.push_back(row);
  }
  return out;
}

std::vector<std::shared_ptr<ZQRHomeFolderGridItemVM>> gridRows() {
  std::vector<std::shared_ptr<ZQRHomeFolderGridItemVM>> rows;
  for (const PageRow& r : pageRows()) {
    auto grid = ZQRViewModel::create<ZQRBookCollectionVM>(static_cast<ZQRViewModelServiceProtocol*>(nullptr));
    ZQRStoreBooks books;
    for (int i = 0; i < kGridItems; ++i) {
      auto book = std::make_shared<ZQRBookFolderItem>();
      book->bookId = 500 + i;
      book->name = r.titles[i];
      books << std::shared_ptr<const ZQRModel>(book);
    }
    grid->setBooks(books);
    auto row = ZQRHomeFolderGridItemVM::initWithSubViewModel(grid);
    row->bookName = r.name;
    row->bookDesc = r.desc;
    row->bookNum = r.count;
    rows.push_back(row);
  }
  return rows;
}

[[gnu::noinline]] void oursGridPasses(const std::vector<std::shared_ptr<ZQRHomeFolderGridItemVM>>& rows,
                                      ZQRHomeBookFolderItemCell& cell, bench::RowCanvas& canvas) {
  for (int pass = 0; pass < kPagePasses; ++pass) {
    for (const auto& row : rows) {
      cell.bindViewModel(row);
      cell.layoutIfNeeded();
      canvas.draw(&cell);
    }
  }
}

void BM_GridPage_Ours(benchmark::State& state) {
  registerCommonArt();
  const auto rows = gridRows();
  const double height = rows.front()->rowHeight();
  ZQRHomeBookFolderItemCell cell;
  cell.setFrame(QRectF(0, 0, kWidth, height));
  bench::RowCanvas canvas(kWidth, height, kScale);
  for (auto _ : state) {
    // The rows' texts are new to the list at first: none is laid out yet.
    state.PauseTiming();
    TextMetrics::shared().clearCache();
    state.ResumeTiming();
    oursGridPasses(rows, cell, canvas);
    benchmark::DoNotOptimize(canvas.image.constBits());
    bench::mainLoopTurn();
  }
  state.SetItemsProcessed(state.iterations() * kPageRows * kPagePasses);
  state.counters["row_height"] = height;
}

// The floor's grid row: the white panel on the list's grey, the head (the list's name, its
// count and "本", two lines of description) and the first six covers three to a line, each
// with its shadow and one or two title lines below it, painted with QPainter; the cover's
// shadow is blurred once, as the view layer keeps one for every cover of the grid.
class PaintedGridRow {
  // The head's name line and the top of its two description lines.
  static constexpr double kNameTop = 12, kDescTop = 36;

 public:
  PaintedGridRow() : m(ZQRBookCollectionMetrics::forWidth(kWidth)) {
    const int pad = 8;
    QImage shadow(int(std::ceil(m.itemWidth * kScale)) + 2 * pad, int(std::ceil(m.coverHeight * kScale)) + 2 * pad,
                  QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
      QPainter p(&shadow);
      p.fillRect(QRectF(pad, pad, m.itemWidth * kScale, m.coverHeight * kScale), QColor(0, 0, 0, 51));
    }
    bench::directThreePasses(shadow, 3);
    m_shadow = shadow;
    m_pad = pad / kScale;
    m_option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_option.setUseDesignMetrics(true);
  }
  double height() const { return 2 * m.bookHeight(false) + 87; }
  // A picture as large as the rows' canvas (whole device pixels, cut as the canvas cuts).
  QImage canvas() const { return bench::floorFrame(QSizeF(kWidth, std::floor(height() * kScale) / kScale), kScale); }

  // A row's texts laid out: each line that shows, at its baseline.
  struct Line {
    QPointF baseline;
    QString text;
  };
  struct LaidRow {
    QString name, count;
    std::vector<Line> desc;
    std::vector<std::vector<Line>> titles;
  };
  // Lays out a row's texts once, as a list lays out a row's texts the first time it shows it.
  LaidRow layOut(const PageRow& row) const {
    LaidRow laid;
    laid.name = m_nameMetrics.elidedText(row.name, Qt::ElideRight, nameWidth());
    laid.count = row.count;
    laid.desc = lines(row.desc, m_desc, m_descMetrics, QPointF(12, kDescTop), kWidth - 24, 77 - kDescTop - 2);
    for (int i = 0; i < kGridShown; ++i) {
      const QPointF at = itemAt(i);
      laid.titles.push_back(
          lines(row.titles[i], m_title, m_titleMetrics, at + QPointF(0, m.coverHeight + 7.5), m.itemWidth, 2 * m.title));
    }
    return laid;
  }

  void paint(QImage& canvas, const LaidRow& row) const {
    QPainter p(&canvas);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    p.scale(kScale, kScale);
    const double h = height();
    p.fillRect(QRectF(0, 0, kWidth, h), QColor(0xee, 0xee, 0xee));
    p.fillRect(QRectF(0, 0, kWidth, h - 10), Qt::white);
    // The head: "本" at the right, the count right-aligned before it, the name, the description.
    p.setFont(m_unit);
    p.setPen(QColor(153, 153, 153));
    p.drawText(QRectF(unitX(), kNameTop, m_unitW, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("本"));
    p.setFont(m_count);
    p.setPen(QColor(0xf3, 0x9c, 0x11));
    p.drawText(QRectF(unitX() - 62, kNameTop, 60, 20), Qt::AlignRight | Qt::AlignVCenter, row.count);
    p.setFont(m_name);
    p.setPen(QColor(0x1f, 0x1f, 0x1f));
    p.drawText(QRectF(12, kNameTop, nameWidth(), 20), Qt::AlignLeft | Qt::AlignVCenter, row.name);
    p.setPen(QColor(153, 153, 153));
    p.setFont(m_desc);
    for (const Line& line : row.desc) p.drawText(line.baseline, line.text);
    // The covers and their titles.
    p.setPen(QColor(0x1f, 0x1f, 0x1f));
    p.setFont(m_title);
    for (int i = 0; i < kGridShown; ++i) {
      const QPointF at = itemAt(i);
      p.drawImage(QRectF(at.x() - m_pad, at.y() + 3 - m_pad, m_shadow.width() / kScale, m_shadow.height() / kScale),
                  m_shadow);
      m_cover.draw(p, QRectF(at, QSizeF(m.itemWidth, m.coverHeight)));
      for (const Line& line : row.titles[size_t(i)]) p.drawText(line.baseline, line.text);
    }
  }

 private:
  double unitX() const { return kWidth - 12 - m_unitW; }
  double nameWidth() const { return unitX() - 62 - 8 - 12; }
  QPointF itemAt(int i) const {
    return QPointF(m.inset + (i % 3) * (m.itemWidth + m.gap), 77 + (i / 3) * m.bookHeight(false));
  }
  // At most two lines of `text` from `at`, as many as `room` holds; the last one shown
  // ends in "…" when more is left.
  std::vector<Line> lines(const QString& text, const QFont& font, const QFontMetricsF& metrics, QPointF at,
                          double width, double room) const {
    QTextLayout layout(text, font, &m_device);
    layout.setTextOption(m_option);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (first.isValid()) first.setLineWidth(width);
    QTextLine second = layout.createLine();
    if (second.isValid()) second.setLineWidth(width);
    layout.endLayout();
    if (!first.isValid()) return {};
    const double lineH = first.ascent() + first.descent();
    const bool both = second.isValid() && 2 * lineH <= room + 1e-6;
    // A label's frame is as high as its lines, up to the room; one line left alone in a
    // higher frame stands in its middle.
    at.ry() += both ? 0 : (std::min(second.isValid() ? 2 * lineH : lineH, room) - lineH) / 2;
    std::vector<Line> out;
    if (both) out.push_back({at + QPointF(0, first.ascent()), text.mid(first.textStart(), first.textLength())});
    const QTextLine& last = both ? second : first;
    const QString rest = text.mid(last.textStart());
    const bool more = both ? layout.lineCount() > 2 || second.textStart() + second.textLength() < text.size()
                           : second.isValid();
    out.push_back({at + QPointF(0, (both ? lineH : 0) + last.ascent()),
                   more ? metrics.elidedText(rest, Qt::ElideRight, width) : rest});
    return out;
  }

  const ZQRBookCollectionMetrics m;
  const Image m_cover = ImageStore::named("loading_cover");
  const QFont m_name = TextMetrics::shared().font(16, true), m_count = TextMetrics::shared().font(13),
              m_unit = TextMetrics::shared().font(12), m_desc = TextMetrics::shared().font(13),
              m_title = TextMetrics::shared().font(13);
  const QImage m_device = bench::floorFrame(QSizeF(1, 1), 1);
  const QFontMetricsF m_nameMetrics{m_name, &m_device}, m_unitMetrics{m_unit, &m_device},
      m_descMetrics{m_desc, &m_device}, m_titleMetrics{m_title, &m_device};
  const double m_unitW = m_unitMetrics.horizontalAdvance(QStringLiteral("本"));
  QImage m_shadow;
  double m_pad = 0;
  QTextOption m_option;
};

// Each row's texts are laid out the first time it is drawn, then drawn from its lines.
[[gnu::noinline]] void floorGridPasses(const std::vector<PageRow>& rows, const PaintedGridRow& painted,
                                       QImage& canvas) {
  std::vector<PaintedGridRow::LaidRow> laid;
  laid.reserve(rows.size());
  for (int pass = 0; pass < kPagePasses; ++pass) {
    for (size_t r = 0; r < rows.size(); ++r) {
      if (pass == 0) laid.push_back(painted.layOut(rows[r]));
      painted.paint(canvas, laid[r]);
    }
  }
}

void BM_GridPage_Floor(benchmark::State& state) {
  registerCommonArt();
  const auto rows = pageRows();
  const PaintedGridRow painted;
  QImage canvas = painted.canvas();
  for (auto _ : state) {
    floorGridPasses(rows, painted, canvas);
    benchmark::DoNotOptimize(canvas.constBits());
    bench::mainLoopTurn();
  }
  state.SetItemsProcessed(state.iterations() * kPageRows * kPagePasses);
  state.counters["row_height"] = painted.height();
}

// Both sides show the same: every cover row's texts and cover as the floor's, and every
// grid row's head and the titles and covers of the items it shows.
QString checkSides() {
  registerCommonArt();
  const auto items = coverItems();
  const auto texts = coverTexts(items);
  const QString cover = QStringLiteral("loading_cover");
  ZQRWithCoverBookCell cell;
  cell.setFrame(QRectF(0, 0, kWidth, kCoverRowHeight));
  const PaintedCoverRow painted;
  for (size_t r = 0; r < items.size(); ++r) {
    cell.bindViewModel(items[r]);
    const bool last = r + 1 == items.size();
    cell.showWholeBottomLine(last);
    cell.layoutIfNeeded();
    const QStringList shown = {cell.title()->text(), cell.tagView()->isHidden() ? QString() : cell.tagView()->title(),
                               cell.category()->text(), cell.desc()->text(), cell.readersLabel()->text()};
    if (shown != texts[r])
      return QStringLiteral("cover row %1 shows %2, the floor %3").arg(r).arg(shown.join('/'), texts[r].join('/'));
    // Every kind of row (tags, states, authors) and the last one, drawn alike.
    if (r >= 12 && !last) continue;
    bench::RowCanvas ours(kWidth, kCoverRowHeight, kScale);
    ours.draw(&cell);
    QImage floor = bench::floorFrame(QSizeF(kWidth, kCoverRowHeight), kScale);
    painted.paint(floor, texts[r], items[r]->data().value("state").toLongLong(), last);
    if (r < 3) {
      const std::string name = "cover-row-" + std::to_string(r);
      bench::keepFrame((name + "-ours").c_str(), ours.image);
      bench::keepFrame((name + "-floor").c_str(), floor);
    }
    const std::string label = "cover row " + std::to_string(r);
    if (!bench::sameScreen(label.c_str(), ours.image, floor, 0.005))
      return QStringLiteral("the floor did not draw cover row %1 as ours: the ratio would not compare like with like").arg(r);
  }
  const auto page = pageRows();
  const auto rows = gridRows();
  ZQRHomeBookFolderItemCell grid;
  grid.setFrame(QRectF(0, 0, kWidth, rows.front()->rowHeight()));
  const PaintedGridRow paintedGrid;
  if (paintedGrid.height() != rows.front()->rowHeight())
    return QStringLiteral("the floor's grid row is %1 high, ours %2").arg(paintedGrid.height()).arg(rows.front()->rowHeight());
  for (size_t r = 0; r < rows.size(); ++r) {
    grid.bindViewModel(rows[r]);
    grid.layoutIfNeeded();
    const QStringList head = {grid.bookName()->text(), grid.bookNum()->text(), grid.bookDesc()->text()};
    if (head != QStringList{page[r].name, page[r].count, page[r].desc})
      return QStringLiteral("grid row %1 shows the head %2").arg(r).arg(head.join('/'));
    QStringList titles;
    for (ui::CollectionViewCell* c : grid.bookCollectionVC()->collectionView()->visibleCells()) {
      auto* item = qobject_cast<ZQRBookCollectionCell*>(c);
      if (!item || item->isHidden()) continue;
      if (item->coverNameView()->bookCover()->image().name() != cover)
        return QStringLiteral("grid row %1 shows another cover").arg(r);
      titles << item->coverNameView()->bookTitle()->text();
    }
    titles.sort();
    QStringList expected = page[r].titles.mid(0, kGridShown);
    expected.sort();
    if (titles != expected)
      return QStringLiteral("grid row %1 shows %2, the floor %3").arg(r).arg(titles.join('/'), expected.join('/'));
    bench::RowCanvas ours(kWidth, rows.front()->rowHeight(), kScale);
    ours.draw(&grid);
    QImage floor = paintedGrid.canvas();
    paintedGrid.paint(floor, paintedGrid.layOut(page[r]));
    if (r < 3) {
      const std::string name = "grid-row-" + std::to_string(r);
      bench::keepFrame((name + "-ours").c_str(), ours.image);
      bench::keepFrame((name + "-floor").c_str(), floor);
    }
    if (!bench::sameScreen(("grid row " + std::to_string(r)).c_str(), ours.image, floor, 0.0002))
      return QStringLiteral("the floor did not draw grid row %1 as ours: the ratio would not compare like with like").arg(r);
  }
  bench::mainLoopTurn();
  return {};
}

BENCHMARK(BM_CoverRows_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoverRows_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridPage_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridPage_Floor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return zq::bench::runCheckedViewBenchmarks(argc, argv, checkSides,
                                      {{"cover rows / QPainter", "BM_CoverRows_Ours", "BM_CoverRows_Floor"},
                                       {"book-list grid page / QPainter", "BM_GridPage_Ours", "BM_GridPage_Floor"}});
}
