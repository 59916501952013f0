// The view layer beside its bare floor: measuring 1000 letters (our metrics service
// against a plain QTextLayout), and rendering a full screen of labels (our tree against
// the same rectangles and texts painted directly with QPainter).
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "support/RatioReporter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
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

QImage deviceFor72dpi() {
  QImage img(1, 1, QImage::Format_ARGB32_Premultiplied);
  img.setDotsPerMeterX(2835);
  img.setDotsPerMeterY(2835);
  return img;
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
BENCHMARK(BM_Measure1000_Ours)->Unit(benchmark::kMicrosecond);

void BM_Measure1000_OursCached(benchmark::State& state) {
  auto& m = TextMetrics::shared();
  TextAttributes a;
  a.font = m.font(15);
  const AttributedString text(thousandLetters(), a);
  for (auto _ : state) benchmark::DoNotOptimize(m.boundingRect(text, QSizeF(300, 1e9)));
}
BENCHMARK(BM_Measure1000_OursCached)->Unit(benchmark::kMicrosecond);

void BM_Measure1000_Floor(benchmark::State& state) {
  const QFont font = TextMetrics::shared().font(15);
  const QImage device = deviceFor72dpi();
  const QString text = thousandLetters();
  for (auto _ : state) {
    QTextLayout layout(text, font, &device);
    QTextOption o;
    o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    o.setUseDesignMetrics(true);
    layout.setTextOption(o);
    layout.beginLayout();
    double h = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(300);
      line.setPosition(QPointF(0, h));
      h += line.height();
    }
    layout.endLayout();
    benchmark::DoNotOptimize(h);
  }
}
BENCHMARK(BM_Measure1000_Floor)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_RenderScreen_Ours)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_RenderScreen_Floor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Our code against its floor (or against the same screen without the costly part).
  const struct {
    const char *label, *ours, *floor;
  } pairs[] = {
      {"self-sized rows / fixed heights", "BM_ScrollRows_SelfSized", "BM_ScrollRows_FixedHeights"},
      {"rounded clipped covers / QPainter clip path", "BM_RoundedCovers_Ours", "BM_RoundedCovers_Floor"},
      {"chapter list frame, rounded cover / plain cover", "BM_ChapterListFrame_RoundedCover",
       "BM_ChapterListFrame_PlainCover"},
  };
  for (const auto& pair : pairs) {
    const double ours = reporter.time(pair.ours), floor = reporter.time(pair.floor);
    if (ours > 0 && floor > 0) std::printf("%s: %.3f\n", pair.label, ours / floor);
  }
  benchmark::Shutdown();
  return 0;
}
