// The view layer beside its bare floor, each pair in one run with its ratio printed:
//   Measure1000   wrapping 1000 letters at 300 points and taking the height: our metrics
//                 service (cache cleared each time) against the same work written
//                 directly: the font's glyph advances with kerning (QRawFont), the
//                 Unicode line-break opportunities (QTextBoundaryFinder), a greedy fill
//                 of each line, trailing spaces hanging. Both give the same height.
//   RenderScreen  a full screen of labels: our tree against the same rectangles and
//                 texts painted directly with QPainter.
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "support/FloorFrame.h"
#include "support/RatioReporter.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using namespace zq::ui;

QString thousandLetters() {
  const QString unit = QStringLiteral("私信内容可以很长，Letters mix with 中文 and digits 12345. ");
  QString s;
  while (s.size() < 1000) s += unit;
  return s.left(1000);
}

void BM_Measure1000_Ours(benchmark::State& state) {
  auto& m = TextMetrics::shared();
  TextAttributes a;
  a.font = m.font(15);
  const AttributedString text(thousandLetters(), a);
  for (auto _ : state) {
    m.clearCache();
    benchmark::DoNotOptimize(m.boundingRect(text, QSizeF(300, 1e9)));
  }
}
BENCHMARK(BM_Measure1000_Ours)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_Measure1000_OursCached(benchmark::State& state) {
  auto& m = TextMetrics::shared();
  TextAttributes a;
  a.font = m.font(15);
  const AttributedString text(thousandLetters(), a);
  for (auto _ : state) benchmark::DoNotOptimize(m.boundingRect(text, QSizeF(300, 1e9)));
}
BENCHMARK(BM_Measure1000_OursCached)->Unit(benchmark::kMicrosecond);

// The floor's measurement: glyph advances of the whole text in one call, break
// opportunities, a greedy fill of 300 points (a unit that does not fit starts a line;
// spaces at a line's end hang), lines of ascent + descent.
// The font's glyph table and line height, made once (as ours keeps them between calls).
struct DirectFont {
  explicit DirectFont(const QFont& font) {
    QFont f = font;
    f.setHintingPreference(QFont::PreferNoHinting);
    raw = QRawFont::fromFont(f);
    raw.setPixelSize(font.pointSizeF());
    const QFontMetricsF metrics(f, zq::bench::floorMeasuringDevice());
    lineHeight = metrics.ascent() + metrics.descent();
  }
  QRawFont raw;
  double lineHeight = 0;
};

double directWrappedHeight(const QString& text, const DirectFont& font, double width) {
  const QList<quint32> glyphs = font.raw.glyphIndexesForString(text);
  const QList<QPointF> advances =
      font.raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics | QRawFont::KernedAdvances);
  QList<double> x(text.size() + 1, 0.0);  // x[i]: width of text.left(i); one glyph per letter here
  for (int i = 0; i < text.size(); ++i) x[i + 1] = x[i] + (i < advances.size() ? advances[i].x() : 0);
  const double lineHeight = font.lineHeight;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
  int lines = 1, lineStart = 0, lineEnd = 0;
  for (qsizetype b = finder.toNextBoundary(); b != -1; b = finder.toNextBoundary()) {
    if (b == 0) continue;
    int visible = int(b);
    while (visible > lineEnd && text.at(visible - 1).isSpace()) --visible;
    if (x[visible] - x[lineStart] <= width + 1e-6 || lineEnd == lineStart) {
      lineEnd = int(b);
      continue;
    }
    ++lines;
    lineStart = lineEnd;
    lineEnd = int(b);
  }
  return lines * lineHeight;
}

void BM_Measure1000_Floor(benchmark::State& state) {
  const DirectFont font(TextMetrics::shared().font(15));
  const QString text = thousandLetters();
  for (auto _ : state) benchmark::DoNotOptimize(directWrappedHeight(text, font, 300));
}
BENCHMARK(BM_Measure1000_Floor)->Unit(benchmark::kMicrosecond)->Repetitions(5);

constexpr int kRows = 14;

void BM_RenderScreen_Ours(benchmark::State& state) {
  Window window;
  auto* root = new View(window.bounds());
  root->setBackgroundColor(Qt::white);
  window.setRootView(root);
  window.makeKeyAndVisible();
  for (int i = 0; i < kRows; ++i) {
    auto* row = new View(QRectF(0, 64 + i * 44, 375, 44));
    row->setBackgroundColor(i % 2 ? QColor(0xf5, 0xf5, 0xf5) : Qt::white);
    auto* label = new Label(QStringLiteral("第 %1 章 · 章节标题 Chapter title").arg(i + 1));
    label->setFont(TextMetrics::shared().font(15));
    label->setFrame(QRectF(15, 0, 345, 44));
    row->addSubview(label);
    root->addSubview(row);
  }
  root->layoutIfNeeded();
  for (auto _ : state) benchmark::DoNotOptimize(renderScreen(2, false));
}
BENCHMARK(BM_RenderScreen_Ours)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_RenderScreen_Floor(benchmark::State& state) {
  QFont font = TextMetrics::shared().font(15);
  QStringList texts;
  for (int i = 0; i < kRows; ++i) texts << QStringLiteral("第 %1 章 · 章节标题 Chapter title").arg(i + 1);
  for (auto _ : state) {
    QImage img(750, 1334, QImage::Format_ARGB32_Premultiplied);
    img.setDotsPerMeterX(2835);
    img.setDotsPerMeterY(2835);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(2, 2);
    p.fillRect(QRectF(0, 0, 375, 667), Qt::white);
    p.setFont(font);
    for (int i = 0; i < kRows; ++i) {
      p.fillRect(QRectF(0, 64 + i * 44, 375, 44), i % 2 ? QColor(0xf5, 0xf5, 0xf5) : QColor(Qt::white));
      p.setPen(Qt::black);
      p.drawText(QRectF(15, 64 + i * 44, 345, 44), Qt::AlignVCenter | Qt::AlignLeft, texts[i]);
    }
    p.end();
    benchmark::DoNotOptimize(img);
  }
}
BENCHMARK(BM_RenderScreen_Floor)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  {
    // Both sides of the measuring pair must agree, or the ratio compares different work.
    auto& m = TextMetrics::shared();
    TextAttributes a;
    a.font = m.font(15);
    const double ours = m.boundingRect(AttributedString(thousandLetters(), a), QSizeF(300, 1e9)).height();
    const double floor = directWrappedHeight(thousandLetters(), DirectFont(m.font(15)), 300);
    if (std::abs(ours - floor) > 1e-6) {
      std::fprintf(stderr, "measuring pair disagrees: %.3f against %.3f\n", ours, floor);
      return 1;
    }
  }
  benchmark::Initialize(&argc, argv);
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Our code against its floor, or (kVariants) against the same screen without the costly part.
  const struct {
    const char *label, *ours, *floor;
    double aim = zq::bench::kTimeAim;
  } pairs[] = {
      {"measuring ratio (ours, cache cleared / direct)", "BM_Measure1000_Ours", "BM_Measure1000_Floor"},
      {"rendering ratio (ours / direct QPainter)", "BM_RenderScreen_Ours", "BM_RenderScreen_Floor"},
      {"self-sized rows / fixed heights", "BM_ScrollRows_SelfSized", "BM_ScrollRows_FixedHeights", zq::bench::kVariants},
      {"rounded clipped covers / QPainter clip path", "BM_RoundedCovers_Ours", "BM_RoundedCovers_Floor"},
      {"chapter list frame, rounded cover / plain cover", "BM_ChapterListFrame_RoundedCover",
       "BM_ChapterListFrame_PlainCover", zq::bench::kVariants},
      {"table scroll frame / QPainter", "BM_TableScrollFrame_Ours", "BM_TableScrollFrame_Floor"},
  };
  for (const auto& pair : pairs) reporter.printRatio(pair.label, pair.ours, pair.floor, pair.aim);
  benchmark::Shutdown();
  return 0;
}
