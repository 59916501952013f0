// One frame of the whole main player page while its cover turns, as it is drawn 60 times
// a second during playback: the page's view (turning round cover over its background, the
// four labelled buttons, the slider with its times and the five playback buttons) rendered
// by the view layer at scale 2, against bare QPainter drawing the same round rotated
// cover, icons and texts into an image of the page's size.
#include "support/NavigationStage.h"
#include "support/ViewBenchMain.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "app/ui/ZQBaseVC.h"
#include "app/ui/ZQNavigationBarItem.h"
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

#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>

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

void BM_MainPage_ViewLayer(benchmark::State& state) {
  Stage& s = stage();
  ui::View* view = s.host->page->view();
  for (auto _ : state) {
    s.stage.driver.advance(kFrameMs);
    benchmark::DoNotOptimize(ui::renderView(view, kScale));
  }
  state.SetItemsProcessed(state.iterations());
}

// The same page drawn directly: ground, round turning cover over its background, row of
// four icons with titles, slider parts and thumb, two times, five buttons.
void BM_MainPage_QPainterFloor(benchmark::State& state) {
  stage();  // the same art registered
  const auto art = [](const char* name) { return ui::ImageStore::named(QString::fromLatin1(name)).pixels(); };
  const QImage background = art("player_loading_photo");
  const QImage picture = coverPicture();
  const QImage rowIcons[] = {art("icon_reward_player"), art("player_collect"), art("player_clocking"),
                             art("player_list_icon")};
  const QString rowTitles[] = {QStringLiteral("打赏"), QStringLiteral("收藏"), QStringLiteral("定时"),
                               QStringLiteral("列表")};
  const QImage buttons[] = {art("player_seek_backward"), art("player_previous_icon"), art("player_pause"),
                            art("player_next_icon"), art("player_seek_forward")};
  const QImage thumb = art("slider_thumb");
  const QFont rowFont = ui::TextMetrics::shared().font(10);
  const QFont timeFont = ui::TextMetrics::shared().font(11);
  const QRectF coverArea((kWidth - kCoverSide) / 2, kCoverTop, kCoverSide, kCoverSide);
  const QRectF disc = coverArea.adjusted(kCoverInset, kCoverInset, -kCoverInset, -kCoverInset);
  const double barTop = kHeight - kBarHeight;
  const double rowTop = barTop - 15 - kRowHeight;
  double seconds = 0;
  for (auto _ : state) {
    seconds += kFrameMs / 1000.0;
    QImage frame(int(kWidth * kScale), int(kHeight * kScale), QImage::Format_ARGB32_Premultiplied);
    frame.fill(kGround);
    QPainter p(&frame);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(kScale, kScale);
    p.drawImage(coverArea, background);
    p.save();
    QPainterPath circle;
    circle.addEllipse(disc);
    p.setClipPath(circle);
    p.translate(disc.center());
    p.rotate(std::fmod(seconds / 72.0, 1.0) * 360.0);
    p.translate(-disc.center());
    p.drawImage(disc, picture);
    p.restore();
    const double gap = (kWidth - 4 * 40) / 5;
    p.setFont(rowFont);
    p.setPen(QColor(232, 232, 232));
    for (int i = 0; i < 4; ++i) {
      const double left = gap + i * (40 + gap);
      p.drawImage(QRectF(left + 8, rowTop + 5, 24, 24), rowIcons[i]);
      p.drawText(QRectF(left, rowTop + 37, 40, 13), Qt::AlignCenter, rowTitles[i]);
    }
    const QRectF track(40 + 14, barTop + 18, kWidth - 85 - 28, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(1, 1, 1, 0.14));
    p.drawRect(track);
    p.setBrush(QColor::fromRgbF(1, 1, 1, 0.32));
    p.drawRect(QRectF(track.left(), track.top(), track.width() * 0.6, 2));
    p.setBrush(QColor(243, 156, 17));
    p.drawRect(QRectF(track.left(), track.top(), track.width() * 0.3, 2));
    p.drawImage(QRectF(40 + 0.3 * (kWidth - 85 - 38) + 12, barTop + 12, 14, 14), thumb);
    p.setFont(timeFont);
    p.setPen(QColor::fromRgbF(1, 1, 1, 0.7));
    p.drawText(QRectF(2, barTop + 11.5, 50, 15), Qt::AlignCenter, QStringLiteral("12:34"));
    p.drawText(QRectF(kWidth - 55, barTop + 10.5, 55, 15), Qt::AlignCenter, QStringLiteral("-33:06"));
    const double strip = kHeight - 24 - 66;
    double x = 20;
    const double inner = (kWidth - 40 - 4 * 40 - 66) / 4;
    for (int i = 0; i < 5; ++i) {
      const double side = i == 2 ? 66 : 40;
      const double icon = i == 0 || i == 4 ? 30 : side;
      p.drawImage(QRectF(x + (side - icon) / 2, strip + (66 - icon) / 2, icon, icon), buttons[i]);
      x += side + inner;
    }
    p.end();
    benchmark::DoNotOptimize(frame);
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_MainPage_ViewLayer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainPage_QPainterFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return zq::bench::runViewBenchmarks(
      argc, argv, {{"main player page frame / bare QPainter", "BM_MainPage_ViewLayer", "BM_MainPage_QPainterFloor"}});
}
