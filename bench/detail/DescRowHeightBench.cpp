// The description row's height as the book page asks it on every table reload: a
// 1,000-character description measured at 4 lines and at 1,000 lines on the measuring
// row (layout cache cleared each time, so the text is laid out again); against one bare
// QTextLayout of the same text, font, line spacing and width, measured as the view layer
// measures (72 dots an inch, design metrics) (the floor). Both must give the same height; the program's main
// (ChapterRowsBench.cpp) checks that first and prints the ratio.
#include "DescRowHeightBench.h"

#include "detail/ui/ZQBookDescCell.h"
#include "models/ZQBookDetail.h"
#include "platform/foundation/Device.h"
#include "platform/ui/TextMetrics.h"
#include "support/FloorFrame.h"

#include <QImage>
#include <QTextLayout>
#include <cmath>
#include <cstdio>
#include <benchmark/benchmark.h>

namespace {

using namespace zq;

constexpr double kWidth = 375 - 24;

QString description() {
  const QString sentence = QStringLiteral("雾起时，山城的石阶湿得发亮，钟声从河对岸传来。");
  QString text;
  while (text.size() < 1000) text += sentence;
  return text.left(1000);
}

double cellHeightOf(const std::shared_ptr<ZQBookDetail>& detail, ZQBookDescCell& row) {
  ui::TextMetrics::shared().clearCache();
  row.setDataSource(detail);
  row.setIsSpreadOut(false);
  return row.cellHeight();
}

std::shared_ptr<ZQBookDetail> describedBook() {
  auto detail = std::make_shared<ZQBookDetail>();
  detail->bId = 1;
  detail->setDesc(description());
  return detail;
}

void BM_DescRowHeight_Cell(benchmark::State& state) {
  const auto detail = describedBook();
  ZQBookDescCell row;
  double height = 0;
  for (auto _ : state) {
    height = cellHeightOf(detail, row);
    benchmark::DoNotOptimize(height);
  }
  state.counters["height"] = height;
}

// One layout of every line; the 4-line and full heights are read from it.
double floorHeight(const QString& text, const QFont& font) {
  QTextLayout layout(text, font, zq::bench::floorMeasuringDevice());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // As the view layer measures: design metrics, no hinting.
  option.setUseDesignMetrics(true);
  layout.setTextOption(option);
  layout.beginLayout();
  double y = 0, four = 0;
  int lines = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(kWidth);
    line.setPosition(QPointF(0, y));
    // ascent + descent unrounded (height() rounds up to whole points).
    y += line.ascent() + line.descent() + 4;
    if (++lines == 4) four = y - 4;
  }
  layout.endLayout();
  return y - 4 > four ? 44 + four + 32 : 44 + four + 19;
}

void BM_DescRowHeight_QTextLayoutFloor(benchmark::State& state) {
  const QString text = description();
  const QFont font = ui::TextMetrics::shared().font(14);
  double height = 0;
  for (auto _ : state) {
    height = floorHeight(text, font);
    benchmark::DoNotOptimize(height);
  }
  state.counters["height"] = height;
}

BENCHMARK(BM_DescRowHeight_Cell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DescRowHeight_QTextLayoutFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace zq::bench {

bool sameDescriptionHeight() {
  ZQBookDescCell row;
  const double ours = cellHeightOf(describedBook(), row);
  const double floor = floorHeight(description(), ui::TextMetrics::shared().font(14));
  std::printf("description row height: ours %.2f, floor %.2f\n", ours, floor);
  return std::abs(ours - floor) < 0.5;
}

}  // namespace zq::bench
