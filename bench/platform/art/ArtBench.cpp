// Drawn art: the first frame of a screen showing 30 distinct icons, with the image cache
// cleared before each frame (cold) and kept (warm). The warm frame stands beside the same
// glyphs drawn directly with QPainter::drawText in the icon font into the screen's image.
// A cold frame draws each icon into its own picture first (the cache keeps every drawn
// name as pixels), so its floor does the same with QPainter: each glyph drawn with
// drawText into a new transparent image of the icon's device size, then that image drawn
// onto the screen. Every side must ink the same pixels (within antialiasing) before
// anything is timed.
#include "platform/ui/IconFont.h"
#include "platform/ui/ImageStore.h"
#include "support/RatioReporter.h"
#include "support/SameScreen.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using namespace zq::ui;

constexpr int kIcons = 30;
constexpr double kSide = 24;
constexpr double kScale = 2;
const char* const kGlyphs[kIcons] = {
    "play_arrow", "pause", "skip_next", "skip_previous", "fast_forward", "fast_rewind", "favorite_border", "favorite",
    "share", "more_horiz", "file_download", "delete", "search", "close", "check_circle", "arrow_back",
    "chevron_right", "alarm", "queue_music", "headphones", "menu_book", "person", "star", "star_border",
    "volume_up", "repeat", "repeat_one", "info_outline", "settings", "home"};

QString artName(int i) { return QStringLiteral("bench_icon_%1").arg(i); }

QRectF iconRect(int i) { return {20 + (i % 6) * 60.0, 80 + (i / 6) * 60.0, kSide, kSide}; }

void registerIcons() {
  for (int i = 0; i < kIcons; ++i) {
    // The table rows are static in the app; here the names are made, so each row is kept.
    static QByteArray names[kIcons];
    names[i] = artName(i).toLatin1();
    ImageStore::registerIcons("bench", {{names[i].constData(), kGlyphs[i], QColor(51, 51, 51), kSide, kSide}});
  }
}

QImage newScreen() {
  QImage img(int(375 * kScale), int(667 * kScale), QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::white);
  return img;
}

[[gnu::noinline]] QImage drawOurs() {
  QImage img = newScreen();
  QPainter p(&img);
  p.scale(kScale, kScale);
  for (int i = 0; i < kIcons; ++i) ImageStore::named(artName(i)).draw(p, iconRect(i));
  p.end();
  return img;
}

const QFont& floorFont() {
  static const QFont font = [] {
    const int id = QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"));
    QFont f(QFontDatabase::applicationFontFamilies(id).value(0));
    f.setPixelSize(int(kSide * kScale));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
  }();
  return font;
}

[[gnu::noinline]] QImage drawFloor() {
  QImage img = newScreen();
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(floorFont());
  p.setPen(QColor(51, 51, 51));
  const QFontMetricsF fm(floorFont());
  for (int i = 0; i < kIcons; ++i) {
    const char32_t code = *IconFont::codePoint(QString::fromLatin1(kGlyphs[i]));
    const QRectF r = iconRect(i);
    p.drawText(QPointF(r.left() * kScale, r.top() * kScale + fm.ascent()), QString::fromUcs4(&code, 1));
  }
  p.end();
  return img;
}

// The floor of a first frame: each glyph drawn into a picture of its own at the icon's
// device size (as the image cache keeps it), then the picture drawn onto the screen.
[[gnu::noinline]] QImage drawFloorThroughPictures() {
  QImage img = newScreen();
  QPainter p(&img);
  const QFontMetricsF fm(floorFont());
  const int side = int(kSide * kScale);
  for (int i = 0; i < kIcons; ++i) {
    const char32_t code = *IconFont::codePoint(QString::fromLatin1(kGlyphs[i]));
    QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter ip(&icon);
    ip.setRenderHint(QPainter::Antialiasing);
    ip.setFont(floorFont());
    ip.setPen(QColor(51, 51, 51));
    ip.drawText(QPointF(0, fm.ascent()), QString::fromUcs4(&code, 1));
    ip.end();
    const QRectF r = iconRect(i);
    p.drawImage(QPoint(int(r.left() * kScale), int(r.top() * kScale)), icon);
  }
  p.end();
  return img;
}

int inked(const QImage& img) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) n += qGray(line[x]) < 128;
  }
  return n;
}

void BM_IconScreenCold_Ours(benchmark::State& state) {
  for (auto _ : state) {
    ImageStore::clearCache();
    benchmark::DoNotOptimize(drawOurs());
  }
}
BENCHMARK(BM_IconScreenCold_Ours)->Unit(benchmark::kMicrosecond)->Repetitions(zq::bench::kSteadyRepetitions);

void BM_IconScreenWarm_Ours(benchmark::State& state) {
  drawOurs();
  for (auto _ : state) benchmark::DoNotOptimize(drawOurs());
}
BENCHMARK(BM_IconScreenWarm_Ours)->Unit(benchmark::kMicrosecond)->Repetitions(zq::bench::kSteadyRepetitions);

void BM_IconScreen_Floor(benchmark::State& state) {
  drawFloor();
  for (auto _ : state) benchmark::DoNotOptimize(drawFloor());
}
BENCHMARK(BM_IconScreen_Floor)->Unit(benchmark::kMicrosecond)->Repetitions(zq::bench::kSteadyRepetitions);

// The pictures are new in every frame, as the cleared cache's are; the glyphs stay known
// to the painter on both sides (the check before the runs drew each side once). No frame
// is drawn outside the loop: the instruction count of one run would take it for a second
// frame of this side alone.
void BM_IconScreenCold_Floor(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(drawFloorThroughPictures());
}
BENCHMARK(BM_IconScreenCold_Floor)->Unit(benchmark::kMicrosecond)->Repetitions(zq::bench::kSteadyRepetitions);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!IconFont::available()) {
    std::fprintf(stderr, "the icon font is not installed\n");
    return 1;
  }
  registerIcons();
  {
    // Every side must draw the same glyphs at the same size and place.
    ImageStore::clearCache();
    const QImage oursFrame = drawOurs(), picturesFrame = drawFloorThroughPictures();
    // Pixel by pixel: one icon left out or moved is a few hundred pixels of the frame.
    if (!zq::bench::sameScreen("30 icons through pictures", oursFrame, picturesFrame, 0.0001)) return 1;
    const int ours = inked(oursFrame), floor = inked(drawFloor()), pictures = inked(picturesFrame);
    for (const int other : {floor, pictures}) {
      if (other == 0 || std::abs(ours - other) > other * 0.05) {
        std::fprintf(stderr, "the sides disagree: ours ink %d pixels, the floors %d and %d\n", ours, floor, pictures);
        return 1;
      }
    }
    std::printf("inked pixels: ours %d, floor %d, floor through pictures %d\n", ours, floor, pictures);
  }
  benchmark::Initialize(&argc, argv);
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("30 icons, first frame with the image cache cleared (ours / drawText into pictures)",
                      "BM_IconScreenCold_Ours", "BM_IconScreenCold_Floor");
  reporter.printRatio("30 icons, cached (ours / drawText)", "BM_IconScreenWarm_Ours", "BM_IconScreen_Floor");
  benchmark::Shutdown();
  return 0;
}
