// Filling, laying out and drawing 1,000 book rows of mixed types (a book with its tag, a
// recent listen with the update mark, a download), one reused row per type as a list
// keeps them, against as many plain table cells with the same number of labels and an
// image view, given the same texts and picture (the floor).
#include "support/RowCanvas.h"
#include "support/MainLoopTurn.h"
#include "support/ViewBenchMain.h"
#include "models/ZQBook.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQProgramme.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQCommonArt.h"
#include "widgets/ui/rows/ZQBooklistCell.h"

#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <variant>
#include <vector>

namespace {

using namespace zq;
using namespace zq::ui;

constexpr int kRows = 1000;
constexpr double kWidth = 375, kHeight = 76, kScale = 2;

using Record = std::variant<std::shared_ptr<ZQBook>, std::shared_ptr<ZQPlayHistory>, std::shared_ptr<ZQDownloadItem>>;

std::vector<Record> makeRecords() {
  std::vector<Record> out;
  for (int i = 0; i < kRows; ++i) {
    const QString name = QStringLiteral("第%1本 青石街旧事%2").arg(i).arg(QString(i % 9, QChar(0x4e66)));
    if (i % 3 == 0) {
      auto b = std::make_shared<ZQBook>();
      b->bId = i;
      b->setName(name);
      b->setAnnouncer(QStringLiteral("白露"));
      b->hot = 12345 + i;
      b->sections = 120;
      b->state = i % 3;
      b->payType = i % 2;
      b->strategy = i % 4 == 0 ? 2 : 0;
      out.emplace_back(b);
    } else if (i % 3 == 1) {
      auto h = std::make_shared<ZQPlayHistory>();
      h->entityId = i;
      h->entityType = 4;
      h->setTitle(name);
      h->setAnnouncer(QStringLiteral("老周"));
      h->audioCount = 18;
      h->updateState = 1;
      out.emplace_back(h);
    } else {
      auto p = std::make_shared<ZQProgramme>();
      p->pId = i;
      p->setName(name);
      p->setAnnouncer(QStringLiteral("阿月"));
      p->sections = 33;
      p->downloadedAudioCount = 5;
      auto d = std::make_shared<ZQDownloadItem>();
      d->entityType = 2;
      d->belong = p;
      out.emplace_back(d);
    }
  }
  return out;
}

// The texts each row shows, for the floor's labels.
std::vector<QStringList> textsOf(const std::vector<Record>& records) {
  std::vector<QStringList> out;
  for (const Record& r : records) {
    if (auto* b = std::get_if<std::shared_ptr<ZQBook>>(&r)) {
      out.push_back({(*b)->name, "播放：1.2万", "集数：120", "主播：白露", "精品"});
    } else if (auto* h = std::get_if<std::shared_ptr<ZQPlayHistory>>(&r)) {
      out.push_back({(*h)->title, "主播：老周", "集数：18", "", ""});
    } else {
      const auto& d = std::get<std::shared_ptr<ZQDownloadItem>>(r);
      out.push_back({std::static_pointer_cast<ZQProgramme>(d->belong)->name, "主播：阿月", "声音：33", "已下载：5", ""});
    }
  }
  return out;
}

// Rows drawn into one picture as a list's frames would draw them.
struct Canvas : zq::bench::RowCanvas {
  Canvas() : RowCanvas(kWidth, kHeight, kScale) {}
};

void BM_BookRows_Fill(benchmark::State& state) {
  const auto records = makeRecords();
  ZQBooklistCell book(TableViewCell::Style::Default, "b", ZQBooklistCellTypeBook);
  ZQBooklistCell history(TableViewCell::Style::Default, "h", ZQBooklistCellTypeHistory);
  ZQBooklistCell download(TableViewCell::Style::Default, "d", ZQBooklistCellTypeDownload);
  for (ZQBooklistCell* c : {&book, &history, &download}) c->setFrame(QRectF(0, 0, kWidth, kHeight));
  Canvas canvas;
  for (auto _ : state) {
    for (const Record& r : records) {
      ZQBooklistCell* cell = nullptr;
      if (auto* b = std::get_if<std::shared_ptr<ZQBook>>(&r)) {
        cell = &book;
        cell->setupCellDataWithBook(*b);
      } else if (auto* h = std::get_if<std::shared_ptr<ZQPlayHistory>>(&r)) {
        cell = &history;
        cell->setupCellDataWithHistory(*h);
      } else {
        cell = &download;
        cell->setupCellDataWithDownload(std::get<std::shared_ptr<ZQDownloadItem>>(r));
      }
      cell->setButtomLineLeftMargin(15);
      cell->layoutIfNeeded();
      canvas.draw(cell);
    }
    benchmark::DoNotOptimize(canvas.image.constBits());
    bench::mainLoopTurn();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// Plain cells: five labels and an image view, one cell per kind as above.
struct PlainCell {
  TableViewCell cell;
  QList<Label*> labels;
  ImageView* cover = nullptr;
  PlainCell() {
    cell.setFrame(QRectF(0, 0, kWidth, kHeight));
    cover = new ImageView;
    cover->setFrame(QRectF(10, 10, 56, 56));
    cell.contentView()->addSubview(cover);
    const QRectF frames[] = {{76, 15, 250, 18}, {76, 39, 120, 14}, {76, 59, 80, 14}, {160, 59, 110, 14}, {330, 15, 28, 18}};
    for (const QRectF& f : frames) {
      auto* label = new Label;
      label->setFont(TextMetrics::shared().font(f.height() == 18 ? 17 : 12));
      label->setFrame(f);
      cell.contentView()->addSubview(label);
      labels << label;
    }
  }
};

void BM_BookRows_PlainCellFloor(benchmark::State& state) {
  const auto records = makeRecords();
  const auto texts = textsOf(records);
  // The rows' picture before a cover loads, from the app's own art.
  registerCommonArt();
  const Image cover = ImageStore::named("loading_cover");
  PlainCell cells[3];
  Canvas canvas;
  for (auto _ : state) {
    for (size_t i = 0; i < records.size(); ++i) {
      PlainCell& plain = cells[records[i].index()];
      for (int k = 0; k < plain.labels.size(); ++k) plain.labels[k]->setText(texts[i][k]);
      plain.cover->setImage(cover);
      plain.cell.setNeedsLayout();
      plain.cell.layoutIfNeeded();
      canvas.draw(&plain.cell);
    }
    benchmark::DoNotOptimize(canvas.image.constBits());
    bench::mainLoopTurn();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_BookRows_Fill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookRows_PlainCellFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return zq::bench::runViewBenchmarks(argc, argv, {{"book rows / plain cells", "BM_BookRows_Fill", "BM_BookRows_PlainCellFloor"}});
}
