// Filling, laying out and drawing 1,000 cover-grid rows of eight items (books and
// programmes alternating, one reused row as a list keeps it) as a scrolling list fills
// them, against as many plain table cells holding eight image views and eight two-line
// labels given the same titles and picture (the floor). The mixed run does the same for
// 1,000 rows cycling through grid, book, programme and e-book rows, against plain cells
// with the same image views and labels at fixed frames, given the same texts.
#include "support/RowCanvas.h"
#include "support/MainLoopTurn.h"
#include "support/ViewBenchMain.h"
#include "models/ZQBook.h"
#include "models/ZQBookDetail.h"
#include "models/ZQReadBook.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextMetrics.h"
#include "search/ui/ZQReadBookCell.h"
#include "store/ui/home/ZQGroupCell.h"
#include "store/ui/rankings/ZQNewBookListCell.h"
#include "store/ui/rankings/ZQNewProgramListCell.h"

#include <QPainter>
#include <QApplication>
#include "/tmp/h5f/scratch/Dump.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace zq;
using namespace zq::ui;

constexpr int kRows = 1000;
constexpr int kItems = 8;
constexpr double kWidth = 375, kScale = 2;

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

void registerPictures() {
  for (const char* name : {"square_default", "loading_cover", "default_head"})
    ImageStore::registerPlaceholder(name, QSizeF(40, 40), QColor(225, 225, 225));
}

// Rows drawn into one picture as a list's frames would draw them.
struct Canvas : zq::bench::RowCanvas {
  Canvas() : RowCanvas(kWidth, 330, kScale) {}
};

void BM_GridRows_Fill(benchmark::State& state) {
  registerPictures();
  const auto rows = makeRows();
  ZQGroupCell cell(TableViewCell::Style::Default, "group");
  Canvas canvas;
  for (auto _ : state) {
    for (size_t r = 0; r < rows.size(); ++r) {
      const quint64 type = r % 2 == 0 ? 1 : 2;
      auto model = std::make_shared<ZQGroupCellModel>(rows[r], type);
      model->groupTitle = QStringLiteral("推荐");
      cell.setFrame(QRectF(0, 0, kWidth, ZQGroupCell::caculateGroupCellHeightWithDataSource(rows[r], type)));
      cell.setModel(model);
      cell.layoutIfNeeded();
      canvas.draw(&cell);
    }
    benchmark::DoNotOptimize(canvas.image.constBits());
    bench::mainLoopTurn();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// A plain cell with the grid's views at fixed frames, given the same texts and picture.
struct PlainCell {
  TableViewCell cell;
  QList<ImageView*> covers;
  QList<Label*> titles;
  PlainCell() {
    cell.setFrame(QRectF(0, 0, kWidth, 311.53125));
    for (int i = 0; i < kItems; ++i) {
      const double x = 10 + (i % 4) * 91.25, y = (i / 4) * 155.765625;
      auto* cover = new ImageView;
      cover->setFrame(QRectF(x, y, 81.25, 114.765625));
      cell.contentView()->addSubview(cover);
      covers << cover;
      auto* title = new Label;
      title->setFont(TextMetrics::shared().font(13));
      title->setNumberOfLines(2);
      title->setFrame(QRectF(x, y + 120.765625, 81.25, 30));
      cell.contentView()->addSubview(title);
      titles << title;
    }
  }
};

void BM_GridRows_PlainCellFloor(benchmark::State& state) {
  registerPictures();
  const auto rows = makeRows();
  std::vector<QStringList> texts;
  for (const auto& row : rows) {
    QStringList t;
    for (const auto& record : row) {
      if (auto b = std::dynamic_pointer_cast<ZQBook>(record)) t << b->name;
      else t << std::static_pointer_cast<ZQProgramme>(record)->name;
    }
    texts.push_back(t);
  }
  const Image cover = ImageStore::named("loading_cover");
  PlainCell plain;
  Canvas canvas;
  for (auto _ : state) {
    for (size_t r = 0; r < rows.size(); ++r) {
      for (int i = 0; i < kItems; ++i) {
        plain.titles[i]->setText(texts[r][i]);
        plain.covers[i]->setImage(cover);
      }
      plain.cell.setNeedsLayout();
      plain.cell.layoutIfNeeded();
      canvas.draw(&plain.cell);
    }
    benchmark::DoNotOptimize(canvas.image.constBits());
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

void BM_MixedRows_Fill(benchmark::State& state) {
  registerPictures();
  const auto grids = makeRows();
  const MixedRecords records;
  ZQGroupCell grid(TableViewCell::Style::Default, "group");
  ZQNewBookListCell book;
  book.setFrame(QRectF(0, 0, kWidth, ZQNewBookListCell::cellHeight()));
  ZQNewProgramListCell programme;
  programme.setFrame(QRectF(0, 0, kWidth, ZQNewProgramListCell::cellHeight()));
  ZQReadBookCell ebook;
  ebook.setFrame(QRectF(0, 0, kWidth, ZQReadBookCell::cellHeight()));
  Canvas canvas;
  for (auto _ : state) {
    for (int r = 0; r < kRows; ++r) {
      View* drawn = nullptr;
      switch (r % 4) {
        case 0: {
          auto model = std::make_shared<ZQGroupCellModel>(grids[r], 1);
          grid.setFrame(QRectF(0, 0, kWidth, ZQGroupCell::caculateGroupCellHeightWithDataSource(grids[r], 1)));
          grid.setModel(model);
          drawn = &grid;
          break;
        }
        case 1:
          book.setDataSource(records.books[r]);
          drawn = &book;
          break;
        case 2:
          programme.setUpCellWithData(records.programmes[r]);
          programme.setShowWholeBottomLine(false);
          drawn = &programme;
          break;
        default:
          ebook.setDataSource(records.ebooks[r]);
          ebook.setShowWholeBottomLine(false);
          drawn = &ebook;
      }
      drawn->layoutIfNeeded();
      canvas.draw(drawn);
    }
    benchmark::DoNotOptimize(canvas.image.constBits());
    bench::mainLoopTurn();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// A plain list row: one cover and `lines` labels at fixed frames.
struct PlainListCell {
  TableViewCell cell;
  ImageView* cover = new ImageView;
  QList<Label*> labels;
  PlainListCell(double height, const QRectF& coverFrame, const QList<std::pair<QRectF, double>>& frames) {
    cell.setFrame(QRectF(0, 0, kWidth, height));
    cover->setFrame(coverFrame);
    cell.contentView()->addSubview(cover);
    for (const auto& [frame, size] : frames) {
      auto* l = new Label;
      l->setFont(TextMetrics::shared().font(size));
      l->setNumberOfLines(frame.height() > 20 ? 2 : 1);
      l->setFrame(frame);
      cell.contentView()->addSubview(l);
      labels << l;
    }
  }
  void fill(const QStringList& texts, const Image& picture) {
    for (int i = 0; i < labels.size() && i < texts.size(); ++i) labels[i]->setText(texts[i]);
    cover->setImage(picture);
    cell.setNeedsLayout();
    cell.layoutIfNeeded();
  }
};

void BM_MixedRows_PlainCellFloor(benchmark::State& state) {
  registerPictures();
  const auto grids = makeRows();
  const MixedRecords records;
  const Image picture = ImageStore::named("loading_cover");
  PlainCell grid;
  PlainListCell book(118, {10, 12, 65, 92},
                     {{{85, 16, 280, 17}, 17}, {{85, 43, 95, 14}, 12}, {{185, 43, 180, 14}, 12}, {{85, 67, 280, 34}, 12}});
  PlainListCell programme(85, {10, 10, 65, 65},
                          {{{85, 10, 280, 20}, 17}, {{85, 36, 95, 14}, 12}, {{185, 36, 180, 14}, 12}, {{85, 56, 280, 14}, 12}});
  PlainListCell ebook(118, {10, 12, 65, 92},
                      {{{85, 16, 280, 20}, 17}, {{85, 46, 95, 14}, 12}, {{185, 46, 180, 14}, 12}, {{85, 70, 280, 34}, 12}});
  Canvas canvas;
  for (auto _ : state) {
    for (int r = 0; r < kRows; ++r) {
      View* drawn = nullptr;
      switch (r % 4) {
        case 0:
          for (int i = 0; i < kItems; ++i) {
            const auto& record = grids[r][i];
            grid.titles[i]->setText(std::static_pointer_cast<ZQBook>(record)->name);
            grid.covers[i]->setImage(picture);
          }
          grid.cell.setNeedsLayout();
          grid.cell.layoutIfNeeded();
          drawn = &grid.cell;
          break;
        case 1: {
          const auto& b = *records.books[r];
          book.fill({b.name, QStringLiteral("播放：%1").arg(b.hot), QStringLiteral("主播：") + b.announcer, b.desc()}, picture);
          drawn = &book.cell;
          break;
        }
        case 2: {
          const auto& p = *records.programmes[r];
          programme.fill({p.name, QStringLiteral("播放: %1").arg(p.playCount), QStringLiteral("上传：") + p.nickName, p.desc},
                         picture);
          drawn = &programme.cell;
          break;
        }
        default: {
          const auto& e = *records.ebooks[r];
          ebook.fill({e.name, QStringLiteral("分类：") + e.type, QStringLiteral("作者：") + e.author, e.desc}, picture);
          drawn = &ebook.cell;
        }
      }
      canvas.draw(drawn);
    }
    benchmark::DoNotOptimize(canvas.image.constBits());
    bench::mainLoopTurn();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_GridRows_Fill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridRows_PlainCellFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedRows_Fill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixedRows_PlainCellFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  zq::Device::setProfile(zq::DeviceProfile::phone375x667());
  if (qEnvironmentVariableIsSet("ZQ_DUMP")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerPictures();
    const auto grids = makeRows();
    const MixedRecords records;
    ZQGroupCell grid(TableViewCell::Style::Default, "group");
    ZQNewBookListCell book;
    book.setFrame(QRectF(0, 0, kWidth, ZQNewBookListCell::cellHeight()));
    ZQNewProgramListCell programme;
    programme.setFrame(QRectF(0, 0, kWidth, ZQNewProgramListCell::cellHeight()));
    ZQReadBookCell ebook;
    ebook.setFrame(QRectF(0, 0, kWidth, ZQReadBookCell::cellHeight()));
    for (int r = 0; r < 6; ++r) {
      View* drawn = nullptr;
      switch (r % 4) {
        case 0: {
          auto model = std::make_shared<ZQGroupCellModel>(grids[r], 1 + r % 2);
          grid.setFrame(QRectF(0, 0, kWidth, ZQGroupCell::caculateGroupCellHeightWithDataSource(grids[r], 1)));
          grid.setModel(model);
          drawn = &grid;
          break;
        }
        case 1: book.setDataSource(records.books[r]); drawn = &book; break;
        case 2: programme.setUpCellWithData(records.programmes[r]); programme.setShowWholeBottomLine(false); drawn = &programme; break;
        default: ebook.setDataSource(records.ebooks[r]); ebook.setShowWholeBottomLine(false); drawn = &ebook;
      }
      drawn->layoutIfNeeded();
      std::printf("---- row %d\n", r);
      dumpView(drawn);
      Canvas canvas; canvas.image.fill(Qt::transparent); canvas.draw(drawn); canvas.image.save(QStringLiteral("/tmp/h5f/cat-%1.png").arg(r));
    }
    // A grid row of programmes.
    auto model = std::make_shared<ZQGroupCellModel>(grids[1], 2);
    model->groupTitle = QStringLiteral("推荐");
    grid.setFrame(QRectF(0, 0, kWidth, ZQGroupCell::caculateGroupCellHeightWithDataSource(grids[1], 2)));
    grid.setModel(model);
    grid.layoutIfNeeded();
    std::printf("---- grid of programmes\n");
    dumpView(&grid);
    Canvas canvas; canvas.image.fill(Qt::transparent); canvas.draw(&grid); canvas.image.save(QStringLiteral("/tmp/h5f/cat-prog.png"));
    return 0;
  }
  return zq::bench::runViewBenchmarks(argc, argv,
                                      {{"grid rows / plain cells", "BM_GridRows_Fill", "BM_GridRows_PlainCellFloor"},
                                       {"mixed rows / plain cells", "BM_MixedRows_Fill", "BM_MixedRows_PlainCellFloor"}});
}
