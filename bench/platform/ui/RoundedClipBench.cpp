// Rounded clipping: a frame of twelve covers with rounded corners that clip their image
// (a grid of covers, a list of avatars), rendered through the view tree at scale 2, beside
// the same covers drawn with a QPainter clip path directly. And the chapter list: a
// header with one cover above a scrolling 1,000-row table, one frame per step, with the
// cover rounded and clipped against the same cover plain.
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Render.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "support/ChapterTable.h"
#include "support/RatioReporter.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <benchmark/benchmark.h>

namespace {

using namespace zq::ui;

constexpr double kCoverSide = 105;
constexpr double kCoverRadius = 8;
constexpr int kColumns = 3;
constexpr int kCovers = 12;

// A 300 × 300 cover with some detail (a gradient and a disc), as a decoded cover is.
const QImage& coverPixels() {
  static const QImage img = [] {
    QImage i(300, 300, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&i);
    QLinearGradient g(0, 0, 300, 300);
    g.setColorAt(0, QColor(0x3a, 0x6e, 0xa5));
    g.setColorAt(1, QColor(0xf2, 0x9e, 0x4c));
    p.fillRect(i.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 255, 255, 120));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(150, 150), 90, 90);
    return i;
  }();
  return img;
}

QRectF coverRect(int i) {
  const double gap = (375 - kColumns * kCoverSide) / (kColumns + 1);
  return {gap + (i % kColumns) * (kCoverSide + gap), 84 + (i / kColumns) * (kCoverSide + 40), kCoverSide, kCoverSide};
}

ImageView* makeCover(const QRectF& frame, bool rounded) {
  auto* cover = new ImageView(Image(coverPixels()));
  cover->setFrame(frame);
  cover->setContentMode(ContentMode::ScaleAspectFill);
  if (rounded) {
    cover->setClipsToBounds(true);
    cover->layer().setCornerRadius(kCoverRadius);
  }
  return cover;
}

QImage newScreen() {
  QImage img(750, 1334, QImage::Format_ARGB32_Premultiplied);
  img.setDotsPerMeterX(2835);
  img.setDotsPerMeterY(2835);
  img.fill(Qt::black);
  return img;
}

void BM_RoundedCovers_Ours(benchmark::State& state) {
  Window window;
  auto* root = new View(window.bounds());
  root->setBackgroundColor(Qt::white);
  for (int i = 0; i < kCovers; ++i) root->addSubview(makeCover(coverRect(i), true));
  window.setRootView(root);
  window.makeKeyAndVisible();
  window.layoutIfNeeded();
  for (auto _ : state) benchmark::DoNotOptimize(renderScreen(2, false));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RoundedCovers_Ours)->Unit(benchmark::kMillisecond)->Repetitions(zq::bench::kSteadyRepetitions);

void BM_RoundedCovers_Floor(benchmark::State& state) {
  const QImage& cover = coverPixels();
  for (auto _ : state) {
    QImage img = newScreen();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(2, 2);
    p.fillRect(QRectF(0, 0, 375, 667), Qt::white);
    for (int i = 0; i < kCovers; ++i) {
      const QRectF r = coverRect(i);
      QPainterPath path;
      path.addRoundedRect(r, kCoverRadius, kCoverRadius);
      p.save();
      p.setClipPath(path, Qt::IntersectClip);
      p.drawImage(r, cover);
      p.restore();
    }
    p.end();
    benchmark::DoNotOptimize(img);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RoundedCovers_Floor)->Unit(benchmark::kMillisecond)->Repetitions(zq::bench::kSteadyRepetitions);

// ---- the chapter list with one cover in its header

void chapterListFrames(benchmark::State& state, bool roundedCover) {
  Window window;
  auto* root = new View(window.bounds());
  root->setBackgroundColor(Qt::white);
  auto* header = new View(QRectF(0, 64, 375, 150));
  header->setBackgroundColor(QColor(0xf5, 0xf5, 0xf5));
  header->addSubview(makeCover(QRectF(15, 15, 120, 120), roundedCover));
  auto* title = new Label(QStringLiteral("书名 Book title"));
  title->setFrame(QRectF(150, 20, 210, 22));
  header->addSubview(title);
  root->addSubview(header);
  zq::bench::ChapterRows chapters;
  TableView* table = zq::bench::makeChapterTable(QRectF(0, 214, 375, 453), chapters);
  root->addSubview(table);
  window.setRootView(root);
  window.makeKeyAndVisible();
  window.layoutIfNeeded();
  zq::bench::scrollAndRenderFrames(state, window, table,
                                   zq::bench::kChapterRows * zq::bench::kChapterRowHeight - table->bounds().height());
}

void BM_ChapterListFrame_RoundedCover(benchmark::State& state) { chapterListFrames(state, true); }
BENCHMARK(BM_ChapterListFrame_RoundedCover)->Unit(benchmark::kMillisecond);

void BM_ChapterListFrame_PlainCover(benchmark::State& state) { chapterListFrames(state, false); }
BENCHMARK(BM_ChapterListFrame_PlainCover)->Unit(benchmark::kMillisecond);

}  // namespace
