// Scrolling the reader store's rows: 1,000 cover rows (ranking books with categories,
// authors, descriptions, readers, tags and serial states, one reused row as a list keeps
// it) bound, laid out and drawn with their texts new to the text layout (its cache cleared
// before each pass), against the same rows painted with QPainter and QTextLayout: the
// cover with its shadow and badge, the title and its tag, the category line, the
// description cut with "…" and the readers (the floor); and a page of the book-list
// column, 20 rows each with its head over an 8-book cover-and-name grid, bound, laid out
// and drawn 50 times, against a plain cell with the head's three labels and the covers
// with their titles that the row shows (two lines of three) at fixed frames (the floor).
// Before timing, both sides are checked: the first twelve cover rows (every kind) and the
// last are drawn alike and every row shows the floor's texts; every grid row shows the
// same texts and covers.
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
#include "platform/ui/TableViewCell.h"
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
    for (const auto& item : items) {
      cell.bindViewModel(item);
      cell.showWholeBottomLine(item == items.back());
      cell.layoutIfNeeded();
      canvas.draw(&cell);
    }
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
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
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
    p.drawText(QRectF(x, 41, textW, categoryH), Qt::AlignLeft | Qt::AlignVCenter, row[2]);
    // Two lines of the description, the second ending in "…" when more is left.
    const double descY = 41 + categoryH + 8;
    QTextLayout layout(row[3], m_desc, p.device());
    layout.setTextOption(m_option);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (first.isValid()) first.setLineWidth(textW);
    QTextLine second = layout.createLine();
    if (second.isValid()) second.setLineWidth(textW);
    layout.endLayout();
    if (first.isValid()) {
      // The label is at most 40 high: a second line shows only where it fits (5 below the
      // first); the last line shown ends in "…" when more is left.
      const double lineH = first.ascent() + first.descent();
      const double frameH = std::min(second.isValid() ? 2 * lineH + 5 : lineH, 40.0);
      const bool both = second.isValid() && 2 * lineH + 5 <= frameH + 1e-6;
      const double blockH = both ? 2 * lineH + 5 : lineH;
      const double top = descY + (frameH - blockH) / 2;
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
              m_small = TextMetrics::shared().font(12), m_desc = TextMetrics::shared().font(13);
  const QImage m_device = bench::floorFrame(QSizeF(1, 1), 1);
  const QFontMetricsF m_titleMetrics{m_title, &m_device}, m_descMetrics{m_desc, &m_device},
      m_smallMetrics{m_small, &m_device};
  QTextOption m_option;
  QImage m_shadow;
  QPointF m_shadowAt;
};

void BM_CoverRows_Floor(benchmark::State& state) {
  registerCommonArt();
  const auto items = coverItems();
  const std::vector<QStringList> texts = coverTexts(items);
  const PaintedCoverRow row;
  QImage canvas = bench::floorFrame(QSizeF(kWidth, kCoverRowHeight), kScale);
  for (auto _ : state) {
    for (size_t r = 0; r < texts.size(); ++r)
      row.paint(canvas, texts[r], items[r]->data().value("state").toLongLong(), r + 1 == texts.size());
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

void BM_GridPage_Ours(benchmark::State& state) {
  registerCommonArt();
  const auto rows = gridRows();
  const double height = rows.front()->rowHeight();
  ZQRHomeBookFolderItemCell cell;
  cell.setFrame(QRectF(0, 0, kWidth, height));
  bench::RowCanvas canvas(kWidth, height, kScale);
  for (auto _ : state) {
    for (int pass = 0; pass < kPagePasses; ++pass) {
      for (const auto& row : rows) {
        cell.bindViewModel(row);
        cell.layoutIfNeeded();
        canvas.draw(&cell);
      }
    }
    benchmark::DoNotOptimize(canvas.image.constBits());
    bench::mainLoopTurn();
  }
  state.SetItemsProcessed(state.iterations() * kPageRows * kPagePasses);
  state.counters["row_height"] = height;
}

// A plain row: the head's labels and eight covers with their titles at fixed frames.
struct PlainGridCell {
  TableViewCell cell;
  QList<Label*> head;
  QList<ImageView*> covers;
  QList<Label*> titles;
  explicit PlainGridCell(double height) {
    cell.setFrame(QRectF(0, 0, kWidth, height));
    const std::pair<QRectF, double> heads[] = {{{12, 14, 280, 20}, 16}, {{295, 14, 56, 20}, 13}, {{12, 42, 351, 32}, 13}};
    for (const auto& [frame, size] : heads) {
      auto* label = new Label;
      label->setFont(TextMetrics::shared().font(size));
      label->setNumberOfLines(frame.height() > 20 ? 2 : 1);
      label->setFrame(frame);
      cell.contentView()->addSubview(label);
      head << label;
    }
    const auto m = ZQRBookCollectionMetrics::forWidth(kWidth);
    const double itemH = m.bookHeight(false);
    for (int i = 0; i < kGridShown; ++i) {
      const double x = m.inset + (i % 3) * (m.itemWidth + m.gap), y = 77 + (i / 3) * itemH;
      auto* cover = new ImageView;
      cover->setFrame(QRectF(x, y, m.itemWidth, m.coverHeight));
      cell.contentView()->addSubview(cover);
      covers << cover;
      auto* title = new Label;
      title->setFont(TextMetrics::shared().font(13));
      title->setNumberOfLines(2);
      title->setFrame(QRectF(x, y + m.coverHeight + 7.5, m.itemWidth, 2 * m.title));
      cell.contentView()->addSubview(title);
      titles << title;
    }
  }
};

void BM_GridPage_Floor(benchmark::State& state) {
  registerCommonArt();
  const auto rows = pageRows();
  const auto m = ZQRBookCollectionMetrics::forWidth(kWidth);
  const double height = 2 * m.bookHeight(false) + 87;
  const Image cover = ImageStore::named("loading_cover");
  PlainGridCell plain(height);
  bench::RowCanvas canvas(kWidth, height, kScale);
  for (auto _ : state) {
    for (int pass = 0; pass < kPagePasses; ++pass) {
      for (const PageRow& row : rows) {
        plain.head[0]->setText(row.name);
        plain.head[1]->setText(row.count);
        plain.head[2]->setText(row.desc);
        for (int i = 0; i < kGridShown; ++i) {
          plain.titles[i]->setText(row.titles[i]);
          plain.covers[i]->setImage(cover);
        }
        plain.cell.setNeedsLayout();
        plain.cell.layoutIfNeeded();
        canvas.draw(&plain.cell);
      }
    }
    benchmark::DoNotOptimize(canvas.image.constBits());
    bench::mainLoopTurn();
  }
  state.SetItemsProcessed(state.iterations() * kPageRows * kPagePasses);
  state.counters["row_height"] = height;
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
                                       {"book-list grid page / plain cells", "BM_GridPage_Ours", "BM_GridPage_Floor"}});
}
