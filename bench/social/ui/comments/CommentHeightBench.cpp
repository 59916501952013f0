// The comment rows' heights as a comment section asks them on every table reload: 1,000
// comments of mixed length (one line, 168 characters, with "\n", replies with their
// "@name " prefix), cold (the text layout cache cleared each time) and warm (as a second
// reload finds them); against bare QTextLayouts of the same displayed texts, font, line
// spacing and width, measured as the view layer measures (72 dots an inch, design metrics;
// the floor). Before timing, both sides must give every row the same height.
#include "models/ZQComment.h"
#include "platform/foundation/Device.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/comments/ZQCommentListCell.h"
#include "support/FloorFrame.h"
#include "support/ViewBenchMain.h"

#include <QImage>
#include <QTextLayout>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

namespace {

using namespace zq;

constexpr int kComments = 1000;

ZQList<ZQComment> comments() {
  const QString sentence = QStringLiteral("夜里听这一章，窗外下着小雨，主播的声音不紧不慢，像是坐在炉边讲给一个人听。");
  QString long168;
  while (long168.size() < 168) long168 += sentence;
  long168.truncate(168);
  ZQList<ZQComment> list;
  for (int i = 0; i < kComments; ++i) {
    auto c = std::make_shared<ZQComment>();
    c->cId = 100000 + i;
    switch (i % 4) {
      case 0: c->cContent = QStringLiteral("第%1条：声音很温柔").arg(i); break;
      case 1: c->cContent = long168.left(168 - (i % 7)); break;
      case 2: c->cContent = QStringLiteral("每晚睡前必听\n已经听到第%1章").arg(i); break;
      default:
        c->cContent = sentence.left(10 + i % 30);
        c->replyNickname = QStringLiteral("听友%1").arg(i % 97);
    }
    list.append(c);
  }
  return list;
}

[[gnu::noinline]] double rowHeights(const ZQList<ZQComment>& list) {
  double total = 0;
  for (const auto& c : list) total += ZQCommentListCell::heightWithCommentData(c);
  return total;
}

void BM_CommentHeights_Cold(benchmark::State& state) {
  const auto list = comments();
  double total = 0;
  for (auto _ : state) {
    ui::TextMetrics::shared().clearCache();
    total = rowHeights(list);
    benchmark::DoNotOptimize(total);
  }
  state.counters["height"] = total;
}

void BM_CommentHeights_Warm(benchmark::State& state) {
  const auto list = comments();
  double total = rowHeights(list);
  for (auto _ : state) {
    total = rowHeights(list);
    benchmark::DoNotOptimize(total);
  }
  state.counters["height"] = total;
}

// The floor's row: the comment's text laid out once on one unbounded line (does it need
// more than one?), then the shown text wrapped at the row's text width, its lines spaced
// as the row spaces several lines.
struct FloorRows {
  FloorRows() {
    font = ui::TextMetrics::shared().font(14);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
  }
  double naturalWidth(const QString& text) const {
    QTextLayout layout(text, font, zq::bench::floorMeasuringDevice());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    double width = 0;
    if (line.isValid()) {
      line.setNumColumns(int(text.size()));
      width = line.naturalTextWidth();
    }
    layout.endLayout();
    return width;
  }
  double height(const ZQComment& comment, const QString& shown) const {
    const bool several = comment.cContent.contains(QLatin1Char('\n')) || naturalWidth(comment.cContent) > width;
    const double spacing = several ? 5 : 0;
    QString text = shown;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font, zq::bench::floorMeasuringDevice());
    return 60.5 + zq::bench::floorLayOutLines(layout, option, width, spacing) + 10 + 0.5;
  }
  const double width = Device::profile().width - 41 - 3 * 10;
  QFont font;
  QTextOption option;
};

// The shown texts, as the rows show them (the reply's "@name " prefix).
QList<QString> shownTexts(const ZQList<ZQComment>& list) {
  QList<QString> texts;
  for (const auto& c : list) texts.append(ZQCommentListCell::formatContentWithComment(c));
  return texts;
}

[[gnu::noinline]] double floorRowHeights(const ZQList<ZQComment>& list, const QList<QString>& texts, const FloorRows& rows) {
  double total = 0;
  for (qsizetype i = 0; i < texts.size(); ++i) total += rows.height(*list.at(i), texts.at(i));
  return total;
}

void BM_CommentHeights_QTextLayoutFloor(benchmark::State& state) {
  const auto list = comments();
  const QList<QString> texts = shownTexts(list);
  const FloorRows rows;
  double total = 0;
  for (auto _ : state) {
    total = floorRowHeights(list, texts, rows);
    benchmark::DoNotOptimize(total);
  }
  state.counters["height"] = total;
}

// Every row the same height on both sides (to a hundredth of a point).
bool sameHeights() {
  const auto list = comments();
  const QList<QString> texts = shownTexts(list);
  const FloorRows rows;
  ui::TextMetrics::shared().clearCache();
  double ours = 0, floor = 0;
  int differing = 0;
  for (qsizetype i = 0; i < list.size(); ++i) {
    const double a = ZQCommentListCell::heightWithCommentData(list.at(i)), b = rows.height(*list.at(i), texts.at(i));
    ours += a, floor += b;
    if (std::abs(a - b) > 0.01 && differing++ < 3)
      std::printf("comment %lld: ours %.2f, floor %.2f\n", static_cast<long long>(i), a, b);
  }
  std::printf("comment heights: ours %.2f in total, floor %.2f; %d rows differ\n", ours, floor, differing);
  return differing == 0;
}

BENCHMARK(BM_CommentHeights_Cold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommentHeights_Warm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommentHeights_QTextLayoutFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  zq::Device::setProfile(zq::DeviceProfile::phone375x667());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!sameHeights()) {
    std::fprintf(stderr, "the floor did not give the same heights: the ratio would not compare like with like\n");
    return 1;
  }
  return zq::bench::runAndCompare(
      argc, argv,
      {{"comment heights, cold / QTextLayout", "BM_CommentHeights_Cold", "BM_CommentHeights_QTextLayoutFloor"},
       {"comment heights, warm / QTextLayout", "BM_CommentHeights_Warm", "BM_CommentHeights_QTextLayoutFloor"}});
}
