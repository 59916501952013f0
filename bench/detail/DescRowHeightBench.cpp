// The description row's height as the book page asks it on every table reload: a
// 1,000-character description measured at 4 lines and at 1,000 lines on the measuring
// row (layout cache cleared each time, so the text is laid out again); against one bare
// QTextLayout of the same text, font, line spacing and width (the floor). The program's
// main (ChapterRowsBench.cpp) prints the ratio.
#include "detail/ui/ZQBookDescCell.h"
#include "models/ZQBookDetail.h"
#include "platform/foundation/Device.h"
#include "platform/ui/TextMetrics.h"

#include <QTextLayout>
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

void BM_DescRowHeight_Cell(benchmark::State& state) {
  auto detail = std::make_shared<ZQBookDetail>();
  detail->bId = 1;
  detail->setDesc(description());
  ZQBookDescCell row;
  double height = 0;
  for (auto _ : state) {
    ui::TextMetrics::shared().clearCache();
    row.setDataSource(detail);
    row.setIsSpreadOut(false);
    height = row.cellHeight();
    benchmark::DoNotOptimize(height);
  }
  state.counters["height"] = height;
}

// One layout of every line; the 4-line and full heights are read from it.
void BM_DescRowHeight_QTextLayoutFloor(benchmark::State& state) {
  const QString text = description();
  const QFont font = ui::TextMetrics::shared().font(14);
  double height = 0;
  for (auto _ : state) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0, four = 0;
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(kWidth);
      line.setPosition(QPointF(0, y));
      y += line.height() + 4;
      if (++lines == 4) four = y - 4;
    }
    layout.endLayout();
    height = y - 4 > four ? 44 + four + 32 : 44 + four + 19;
    benchmark::DoNotOptimize(height);
  }
  state.counters["height"] = height;
}

BENCHMARK(BM_DescRowHeight_Cell)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DescRowHeight_QTextLayoutFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
