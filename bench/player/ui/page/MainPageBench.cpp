// One frame of the whole main player page while its cover turns, as it is drawn 60 times
// a second during playback: the page's view (turning round cover over its background, the
// four labelled buttons, the slider with its times and the five playback buttons) rendered
// by the view layer at scale 2, against bare QPainter drawing the same round rotated
// cover, icons and texts into an image of the page's size. Both sides first draw the same
// frame.
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "platform/foundation/Paths.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Render.h"
#include "platform/ui/TextMetrics.h"
#include "player/ui/ZQPlayControlBar.h"
#include "player/ui/ZQPlayMainVC.h"
#include "player/ui/ZQPlayRotateCover.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "support/FloorFrame.h"
#include "support/FrameDump.h"
#include "support/NavigationStage.h"
#include "support/RatioReporter.h"
#include "support/SameScreen.h"
#include "support/ViewBenchMain.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>

namespace {

using namespace zq;

constexpr double kWidth = 375, kHeight = 667, kScale = 2;
constexpr qint64 kFrameMs = 16;
constexpr double kCoverSide = 243, kCoverTop = 42, kCoverInset = 16;
constexpr double kBarHeight = 145, kRowHeight = 50;
const QColor kGround(46, 52, 64);

QImage coverPicture() {
  QImage image(int(kCoverSide * kScale), int(kCoverSide * kScale), QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  for (int y = 0; y < image.height(); y += 40)
    for (int x = 0; x < image.width(); x += 40)
      p.fillRect(x, y, 40, 40, ((x + y) / 40) % 2 ? QColor(200, 80, 60) : QColor(40, 90, 160));
  return image;
}

class Host : public ZQBaseVC {
 public:
  void viewDidLoad() override {
    ZQBaseVC::viewDidLoad();
    view()->setBackgroundColor(kGround);
    page = new ZQPlayMainVC;
    addChildViewController(page);
    page->view()->setFrame(view()->bounds());
    view()->addSubview(page->view());
    page->didMoveToParentViewController(this);
  }
  ZQPlayMainVC* page = nullptr;
};

// A root of its own, a play manager on the fake engine in the play state, and the page
// shown full screen with a cover picture and times.
struct Stage {
  Stage() {
    Paths::setRoot(root.path());
    ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase();
    FakeStreamEngine::installFactory();
    AudioSession::install(std::make_shared<FakeAudioSession>());
    setScreensPlayManager(&manager);
    host = new Host;
    stage.nav->pushViewController(host, false);
    stage.driver.settle();
    ZQPlayMainVC* page = host->page;
    page->rotateCover()->cover()->setImage(ui::Image(coverPicture(), kScale));
    manager.apm_state().set(APM_StatePlay);
    page->playControlBar()->changeElapsedDurationTextWithTime(754);
    page->playControlBar()->changeRemainDurationTextWithTime(1986);
    page->playControlBar()->changeBufferValue(0.6);
    page->playControlBar()->changeProgressValue(0.3);
    stage.driver.settle();
  }
  ~Stage() { setScreensPlayManager(nullptr); }

  QTemporaryDir root{QDir::tempPath() + QStringLiteral("/zq-bench-player-XXXXXX")};
  ZQAudioPlayManager manager;
  bench::NavigationStage stage{true};
  Host* host = nullptr;
};

Stage& stage() {
  static Stage* s = new Stage;  // lives for the run
  return *s;
}

// The page's next frame, a frame's time later.
QImage ourFrame(Stage& s) {
  s.stage.driver.advance(kFrameMs);
  return ui::renderView(s.host->page->view(), kScale);
}

void BM_MainPage_ViewLayer(benchmark::State& state) {
  Stage& s = stage();
  for (auto _ : state) benchmark::DoNotOptimize(ourFrame(s));
  state.SetItemsProcessed(state.iterations());
}

// The same page drawn directly: ground, round turning cover over its background, row of
// four icons with titles, slider parts and thumb, two times, five buttons.
class PaintedPage {
 public:
  // The frame `seconds` into the cover's turn.
  QImage frameAt(double seconds) const {
    QImage frame = bench::floorFrame(QSizeF(kWidth, kHeight), kScale, kGround);
    QPainter p(&frame);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    p.scale(kScale, kScale);
    p.drawImage(m_coverArea, m_background);
    p.save();
    QPainterPath circle;
    circle.addEllipse(m_disc);
    p.setClipPath(circle);
    p.translate(m_disc.center());
    p.rotate(std::fmod(seconds / 72.0, 1.0) * 360.0);
    p.translate(-m_disc.center());
    p.drawImage(m_disc, m_picture);
    p.restore();
    const double barTop = kHeight - kBarHeight;
    const double rowTop = barTop - 15 - kRowHeight;
    const double gap = (kWidth - 4 * 40) / 5;
    p.setFont(m_rowFont);
    p.setPen(QColor(232, 232, 232));
    for (int i = 0; i < 4; ++i) {
      const double left = gap + i * (40 + gap);
      p.drawImage(QRectF(left + 8, rowTop + 5, 24, 24), m_rowIcons[i]);
      p.drawText(QRectF(left, rowTop + 37, 40, 13), Qt::AlignCenter, m_rowTitles[i]);
    }
    const QRectF track(40 + 14, barTop + 18, kWidth - 85 - 28, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(1, 1, 1, 0.14));
    p.drawRect(track);
    p.setBrush(QColor::fromRgbF(1, 1, 1, 0.32));
    p.drawRect(QRectF(track.left(), track.top(), track.width() * 0.6, 2));
    p.setBrush(QColor(243, 156, 17));
    p.drawRect(QRectF(track.left(), track.top(), track.width() * 0.3, 2));
    p.drawImage(QRectF(40 + 0.3 * (kWidth - 85 - 38) + 12, barTop + 12, 14, 14), m_thumb);
    p.setFont(m_timeFont);
    p.setPen(QColor::fromRgbF(1, 1, 1, 0.7));
    p.drawText(QRectF(2, barTop + 11.5, 50, 15), Qt::AlignCenter, QStringLiteral("12:34"));
    p.drawText(QRectF(kWidth - 55, barTop + 10.5, 55, 15), Qt::AlignCenter, QStringLiteral("-33:06"));
    const double strip = kHeight - 24 - 66;
    double x = 20;
    const double inner = (kWidth - 40 - 4 * 40 - 66) / 4;
    for (int i = 0; i < 5; ++i) {
      const double side = i == 2 ? 66 : 40;
      const double icon = i == 0 || i == 4 ? 30 : side;
      p.drawImage(QRectF(x + (side - icon) / 2, strip + (66 - icon) / 2, icon, icon), m_buttons[i]);
      x += side + inner;
    }
    return frame;
  }

 private:
  static QImage art(const char* name) { return ui::ImageStore::named(QString::fromLatin1(name)).pixels(); }
  const QImage m_background = art("player_loading_photo");
  const QImage m_picture = coverPicture();
  const QImage m_rowIcons[4] = {art("icon_reward_player"), art("player_collect"), art("player_clocking"),
                                art("player_list_icon")};
  const QString m_rowTitles[4] = {QStringLiteral("打赏"), QStringLiteral("收藏"), QStringLiteral("定时"),
                                  QStringLiteral("列表")};
  // Previous and next are off: the only chapter plays.
  const QImage m_buttons[5] = {art("player_seek_backward"), art("player_previous_lose_icon"), art("player_pause"),
                               art("player_next_lose_icon"), art("player_seek_forward")};
  const QImage m_thumb = art("slider_thumb");
  const QFont m_rowFont = ui::TextMetrics::shared().font(10);
  const QFont m_timeFont = ui::TextMetrics::shared().font(11);
  const QRectF m_coverArea{(kWidth - kCoverSide) / 2, kCoverTop, kCoverSide, kCoverSide};
  const QRectF m_disc = m_coverArea.adjusted(kCoverInset, kCoverInset, -kCoverInset, -kCoverInset);
};

void BM_MainPage_QPainterFloor(benchmark::State& state) {
  stage();  // the same art registered
  const PaintedPage page;
  double seconds = 0;
  for (auto _ : state) {
    seconds += kFrameMs / 1000.0;
    benchmark::DoNotOptimize(page.frameAt(seconds));
  }
  state.SetItemsProcessed(state.iterations());
}

// Both sides draw the same frame (the cover barely turned). The page has no ground of its
// own (its screen's shows through): ours is seen over that ground.
bool sameFrame() {
  QImage ours = bench::floorFrame(QSizeF(kWidth, kHeight), kScale, kGround);
  {
    QPainter p(&ours);
    p.drawImage(0, 0, ourFrame(stage()));
  }
  const QImage floor = PaintedPage().frameAt(kFrameMs / 1000.0);
  bench::keepFrame("player-page-ours", ours);
  bench::keepFrame("player-page-floor", floor);
  return bench::sameScreen("player page", ours, floor);
}

BENCHMARK(BM_MainPage_ViewLayer)->Unit(benchmark::kMicrosecond)->Repetitions(zq::bench::kSteadyRepetitions);
BENCHMARK(BM_MainPage_QPainterFloor)->Unit(benchmark::kMicrosecond)->Repetitions(zq::bench::kSteadyRepetitions);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!sameFrame()) {
    std::fprintf(stderr, "the floor did not draw the same page: the ratio would not compare like with like\n");
    return 1;
  }
  return zq::bench::runAndCompare(
      argc, argv, {{"main player page frame / bare QPainter", "BM_MainPage_ViewLayer", "BM_MainPage_QPainterFloor"}});
}
