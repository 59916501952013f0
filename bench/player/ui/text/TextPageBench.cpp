// Showing a 200 KB chapter of CJK text on the player's text page: the page's styled text
// (system font 16, line spacing 7, paragraph spacing 24, first-line indent 30, justified)
// given to its text view at the page width, which lays it out to size its content, beside
// bare QTextLayout doing the same paragraphs with the same spacing, indent and
// justification. The measurement cache of the view layer is emptied before every run, so
// both sides lay the whole text out each time.
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TextView.h"
#include "player/ui/ZQPlayTextVC.h"
#include "support/ViewBenchMain.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <benchmark/benchmark.h>

namespace {

constexpr double kWidth = 375 - 40;

// About 200 KB of UTF-8: paragraphs of 80 to 320 ideographs with punctuation.
const QString& chapterText() {
  static const QString text = [] {
    const QString pool = QStringLiteral("雨从巷口落下来石板路上映着灯她撑着伞走过旧书店听见门铃轻轻一响，风吹动窗纸。");
    QString out;
    int n = 0;
    while (out.toUtf8().size() < 200 * 1024) {
      const int length = 80 + (n * 37) % 240;
      for (int i = 0; i < length; ++i) out += pool.at((n * 7 + i) % pool.size());
      out += QLatin1Char('\n');
      ++n;
    }
    out.chop(1);
    return out;
  }();
  return text;
}

void BM_TextPage_Ours(benchmark::State& state) {
  zq::ui::TextView view;
  view.setFrame(QRectF(20, 20, kWidth, 560));
  view.setTextContainerInset(zq::ui::EdgeInsets{0, 0, 0, 0});
  const zq::ui::ParagraphStyle style = zq::ZQPlayTextVC::makeParaStyle();
  for (auto _ : state) {
    zq::ui::TextMetrics::shared().clearCache();
    view.setAttributedText(zq::ZQPlayTextVC::styledText(chapterText(), style));
    benchmark::DoNotOptimize(view.contentSize());
  }
  state.SetBytesProcessed(state.iterations() * chapterText().toUtf8().size());
}
BENCHMARK(BM_TextPage_Ours)->Unit(benchmark::kMillisecond);

void BM_TextPage_QTextLayoutFloor(benchmark::State& state) {
  const QFont font = zq::ui::TextMetrics::shared().font(16);
  const QStringList paragraphs = chapterText().split(QLatin1Char('\n'));
  QTextOption option;
  option.setAlignment(Qt::AlignJustify);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  for (auto _ : state) {
    double y = 0;
    for (const QString& paragraph : paragraphs) {
      QTextLayout layout(paragraph, font);
      layout.setTextOption(option);
      layout.beginLayout();
      bool first = true;
      while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        const double indent = first ? 30 : 0;
        line.setLineWidth(kWidth - indent);
        line.setPosition(QPointF(indent, y));
        y += line.height() + 7;
        first = false;
      }
      layout.endLayout();
      y += 24;
    }
    benchmark::DoNotOptimize(y);
  }
  state.SetBytesProcessed(state.iterations() * chapterText().toUtf8().size());
}
BENCHMARK(BM_TextPage_QTextLayoutFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return zq::bench::runViewBenchmarks(
      argc, argv, {{"200 KB chapter on the text page / bare QTextLayout", "BM_TextPage_Ours", "BM_TextPage_QTextLayoutFloor"}});
}
