// Filling, laying out and drawing 1,000 cover-grid rows of eight items (books and
// programmes alternating, one reused row as a list keeps it) as a scrolling list fills
// them, against as many plain table cells holding eight image views and eight two-line
// labels given the same titles and picture (the floor).
#include "support/RatioReporter.h"
#include "models/ZQBook.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextMetrics.h"
#include "store/ui/home/ZQGroupCell.h"

#include <QApplication>
#include <QPainter>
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

struct Canvas {
  QImage image{int(kWidth * kScale), int(330 * kScale), QImage::Format_ARGB32_Premultiplied};
  void draw(View* cell) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kScale, kScale);
    drawViewTree(painter, cell);
  }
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
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_GridRows_Fill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridRows_PlainCellFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  zq::Device::setProfile(zq::DeviceProfile::phone375x667());
  benchmark::Initialize(&argc, argv);
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("grid rows / plain cells", "BM_GridRows_Fill", "BM_GridRows_PlainCellFloor");
  const auto [lo, hi] = reporter.range("BM_GridRows_Fill", "BM_GridRows_PlainCellFloor");
  if (hi > 0) std::printf("range over repetitions: %.3f to %.3f\n", lo, hi);
  benchmark::Shutdown();
  return 0;
}
