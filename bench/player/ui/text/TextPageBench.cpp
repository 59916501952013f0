// Showing a 200 KB chapter of CJK text on the player's text page: the page's styled text
// (system font 16, line spacing 7, paragraph spacing 24, first-line indent 30, justified)
// given to its text view at the page width, which lays it out to size its content, beside
// bare QTextLayout doing the same paragraphs with the same spacing, indent and
// justification, on a device of the view layer's 72 dots an inch. The measurement cache of
// the view layer is emptied before every run, so both sides lay the whole text out each
// time. Before timing, both must break the chapter into the same lines at the same tops.
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TextView.h"
#include "player/ui/ZQPlayTextVC.h"
#include "support/FloorFrame.h"
#include "support/ViewBenchMain.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <limits>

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

// A laid-out line: where it starts in the chapter, its length and its top.
struct Line {
  int start = 0, length = 0;
  double y = 0;
};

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

// The floor's layout of the chapter: the height it takes, and its lines when asked.
double floorLayOut(const QFont& font, const QStringList& paragraphs, const QTextOption& option,
                   QList<Line>* lines = nullptr) {
  double y = 0;
  int start = 0;
  for (const QString& paragraph : paragraphs) {
    QTextLayout layout(paragraph, font, zq::bench::floorMeasuringDevice());
    layout.setTextOption(option);
    layout.beginLayout();
    bool first = true;
    while (true) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      const double indent = first ? 30 : 0;
      line.setLineWidth(kWidth - indent);
      line.setPosition(QPointF(indent, y));
      if (lines) lines->append({start + line.textStart(), line.textLength(), y});
      y += line.ascent() + line.descent() + 7;  // unrounded, as the view layer takes a line
      first = false;
    }
    layout.endLayout();
    y += 24;
    start += int(paragraph.size()) + 1;
  }
  return y;
}

QTextOption floorOption() {
  QTextOption option;
  option.setAlignment(Qt::AlignJustify);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  return option;
}

void BM_TextPage_QTextLayoutFloor(benchmark::State& state) {
  const QFont font = zq::ui::TextMetrics::shared().font(16);
  const QStringList paragraphs = chapterText().split(QLatin1Char('\n'));
  const QTextOption option = floorOption();
  for (auto _ : state) benchmark::DoNotOptimize(floorLayOut(font, paragraphs, option));
  state.SetBytesProcessed(state.iterations() * chapterText().toUtf8().size());
}
BENCHMARK(BM_TextPage_QTextLayoutFloor)->Unit(benchmark::kMillisecond);

// Both sides break the chapter into the same lines at the same tops (a paragraph's end, the
// new line, may count to its last line on our side; it belongs to no line on the floor's).
bool sameLines() {
  zq::ui::TextLayoutOptions o;
  o.maxSize = QSizeF(kWidth, std::numeric_limits<double>::infinity());
  const zq::ui::TextLayout ours = zq::ui::TextMetrics::shared().layout(
      zq::ZQPlayTextVC::styledText(chapterText(), zq::ZQPlayTextVC::makeParaStyle()), o);
  QList<Line> floor;
  floorLayOut(zq::ui::TextMetrics::shared().font(16), chapterText().split(QLatin1Char('\n')), floorOption(), &floor);
  const auto differ = [&](qsizetype i) {
    const zq::ui::TextLine& a = ours.lines[i];
    const bool newLine = a.length > 0 && chapterText().at(a.start + a.length - 1) == QLatin1Char('\n');
    return a.start != floor[i].start || a.length - (newLine ? 1 : 0) != floor[i].length ||
           std::abs(a.rect.y() - floor[i].y) > 0.01;
  };
  qsizetype i = 0;
  while (i < ours.lines.size() && i < floor.size() && !differ(i)) ++i;
  std::printf("chapter lines: ours %lld, floor %lld\n", qlonglong(ours.lines.size()), qlonglong(floor.size()));
  if (i == ours.lines.size() && i == floor.size()) return true;
  const bool a = i < ours.lines.size(), b = i < floor.size();
  std::printf("line %lld differs: ours at %d, %d letters, top %.2f; floor at %d, %d letters, top %.2f\n",
              qlonglong(i), a ? ours.lines[i].start : -1, a ? ours.lines[i].length : -1,
              a ? ours.lines[i].rect.y() : -1.0,
              b ? floor[i].start : -1, b ? floor[i].length : -1, b ? floor[i].y : -1.0);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  return zq::bench::runCheckedViewBenchmarks(
      argc, argv,
      [] { return sameLines() ? QString() : QStringLiteral("the floor did not lay the chapter out as ours"); },
      {{"200 KB chapter on the text page / bare QTextLayout", "BM_TextPage_Ours", "BM_TextPage_QTextLayoutFloor"}});
}
