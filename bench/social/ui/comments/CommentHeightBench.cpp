// The comment rows' heights as a comment section asks them on every table reload: 1,000
// comments of mixed length (one line, 168 characters, with "\n", replies with their
// "@name " prefix), cold (the text layout cache cleared each time) and warm (as a second
// reload finds them); against bare QTextLayouts of the same displayed texts, font, line
// spacing and width (the floor).
#include "models/ZQComment.h"
#include "platform/foundation/Device.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/ZQCommentListCell.h"
#include "support/ViewBenchMain.h"

#include <QTextLayout>
#include <benchmark/benchmark.h>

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

double rowHeights(const ZQList<ZQComment>& list) {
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

// One QTextLayout per comment of the text the row shows, wrapped at the row's text width,
// its lines spaced as the row sizes them.
void BM_CommentHeights_QTextLayoutFloor(benchmark::State& state) {
  const auto list = comments();
  const double width = Device::profile().width - 71;
  // The app measures a point as a pixel; QTextLayout would scale points by the screen.
  QFont font = ui::TextMetrics::shared().font(14);
  font.setPixelSize(14);
  QList<QString> texts;
  QList<double> spacing;
  for (const auto& c : list) {
    texts.append(ZQCommentListCell::formatContentWithComment(c));
    const bool several = c->cContent.contains(QLatin1Char('\n')) || c->cContent.size() > 21;
    spacing.append(several ? 5 : 0);
  }
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  double total = 0;
  for (auto _ : state) {
    total = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
      QString text = texts.at(i);
      text.replace(QLatin1Char('\n'), QChar::LineSeparator);
      QTextLayout layout(text, font);
      layout.setTextOption(option);
      layout.beginLayout();
      double y = 0;
      int lines = 0;
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines++ > 0) y += spacing.at(i);
        line.setPosition(QPointF(0, y));
        y += line.height();
      }
      layout.endLayout();
      total += 60.5 + y + 10.5;
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["height"] = total;
}

BENCHMARK(BM_CommentHeights_Cold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommentHeights_Warm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CommentHeights_QTextLayoutFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  zq::Device::setProfile(zq::DeviceProfile::phone375x667());
  return zq::bench::runViewBenchmarks(
      argc, argv,
      {{"comment heights, cold / QTextLayout", "BM_CommentHeights_Cold", "BM_CommentHeights_QTextLayoutFloor"},
       {"comment heights, warm / QTextLayout", "BM_CommentHeights_Warm", "BM_CommentHeights_QTextLayoutFloor"}});
}
