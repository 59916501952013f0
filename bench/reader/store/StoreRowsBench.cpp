// Scrolling the reader store's rows: 1,000 cover rows (ranking books with categories,
// authors, descriptions, readers, tags and serial states, one reused row as a list keeps
// it) bound, laid out and drawn, against a plain table cell with the same cover, badge
// and five labels at fixed frames given the same texts (the floor); and a page of the
// book-list column, 20 rows each with its head over an 8-book cover-and-name grid, bound,
// laid out and drawn 50 times, against a plain cell with the head's three labels and
// the covers with their titles that the row shows (two lines of three) at fixed frames
// (the floor). Before timing, both sides are checked to show the same texts and covers.
#include "support/MainLoopTurn.h"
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
#include "platform/ui/CollectionView.h"
#include "widgets/ui/rows/ZQRTagView.h"
#include "widgets/ui/ZQCommonArt.h"

#include <benchmark/benchmark.h>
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

// A plain row with the cover row's views at fixed frames.
struct PlainCoverCell {
  TableViewCell cell;
  ImageView* cover = new ImageView;
  ImageView* badge = new ImageView;
  QList<Label*> labels;
  PlainCoverCell() {
    cell.setFrame(QRectF(0, 0, kWidth, kCoverRowHeight));
    cover->setFrame(QRectF(12, 16, 75, 100));
    badge->setFrame(QRectF(12, 16, 32, 15));
    cell.contentView()->addSubview(cover);
    cell.contentView()->addSubview(badge);
    const std::pair<QRectF, double> frames[] = {{{99, 16, 230, 17}, 17}, {{333, 16, 28, 17}, 12},
                                                {{99, 41, 264, 14}, 12}, {{99, 63, 264, 36}, 13},
                                                {{99, 101, 264, 15}, 12}};
    for (const auto& [frame, size] : frames) {
      auto* label = new Label;
      label->setFont(TextMetrics::shared().font(size));
      label->setNumberOfLines(frame.height() > 20 ? 2 : 1);
      label->setFrame(frame);
      cell.contentView()->addSubview(label);
      labels << label;
    }
  }
};

// What a cover row shows of each item: title, tag, category line, description, readers.
std::vector<QStringList> coverTexts(const std::vector<std::shared_ptr<ZQRItemViewModel>>& items) {
  std::vector<QStringList> texts;
  for (const auto& item : items) {
    const QVariantMap& d = item->data();
    const QStringList authors = d.value("author").toString().split(QStringLiteral("，"));
    texts.push_back({d.value("title").toString(), d.value("adTags").toString().section(',', 0, 0),
                     QStringLiteral("%1 | %2%3 著")
                         .arg(d.value("category").toString().section(',', 0, 0), authors.first(),
                              authors.size() > 1 ? QStringLiteral("等") : QString()),
                     d.value("desc").toString(),
                     d.value("readers").toLongLong() < 1
                         ? QString()
                         : QStringLiteral("%1人读").arg(formatStringWithNumber(d.value("readers").toLongLong(), false))});
  }
  return texts;
}

void BM_CoverRows_Floor(benchmark::State& state) {
  registerCommonArt();
  const auto items = coverItems();
  const std::vector<QStringList> texts = coverTexts(items);
  const Image cover = ImageStore::named("loading_cover"), badge = ImageStore::named("serialize");
  PlainCoverCell plain;
  bench::RowCanvas canvas(kWidth, kCoverRowHeight, kScale);
  for (auto _ : state) {
    for (const QStringList& row : texts) {
      for (int i = 0; i < plain.labels.size(); ++i) plain.labels[i]->setText(row[i]);
      plain.cover->setImage(cover);
      plain.badge->setImage(badge);
      plain.cell.setNeedsLayout();
      plain.cell.layoutIfNeeded();
      canvas.draw(&plain.cell);
    }
    benchmark::DoNotOptimize(canvas.image.constBits());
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
  for (size_t r = 0; r < items.size(); ++r) {
    cell.bindViewModel(items[r]);
    cell.layoutIfNeeded();
    const QStringList shown = {cell.title()->text(), cell.tagView()->isHidden() ? QString() : cell.tagView()->title(),
                               cell.category()->text(), cell.desc()->text(), cell.readersLabel()->text()};
    if (shown != texts[r])
      return QStringLiteral("cover row %1 shows %2, the floor %3").arg(r).arg(shown.join('/'), texts[r].join('/'));
    if (cell.bookCover()->image().name() != cover) return QStringLiteral("cover row %1 shows another cover").arg(r);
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
                                      {{"cover rows / plain cells", "BM_CoverRows_Ours", "BM_CoverRows_Floor"},
                                       {"book-list grid page / plain cells", "BM_GridPage_Ours", "BM_GridPage_Floor"}});
}
