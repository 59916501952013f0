// A push and pop of a base screen carrying the now-playing item (which follows the
// player, with a play history in the database, on every appearance) and a content tree
// of 200 views, each followed by the frame the window then shows; beside the same two
// frames drawn directly with QPainter (the floor): the pushed screen (its bar's colour,
// shadow line, title, back arrow and now-playing picture, shown when a bare sqlite3 query
// finds a play history, and the 180 chapter labels cut to their width), then the screen
// under it. Both sides first draw the same two frames.
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQPlayHistory.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Paths.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Render.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "support/FloorFrame.h"
#include "support/FrameDump.h"
#include "support/NavigationStage.h"
#include "support/RatioReporter.h"
#include "support/SameScreen.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace {

using namespace zq;

// 20 rows of a container with 9 labels: 200 views.
void addContentTree(ui::View* root) {
  for (int row = 0; row < 20; ++row) {
    auto* cell = new ui::View(QRectF(0, 64 + row * 30, 375, 30));
    for (int i = 0; i < 9; ++i) {
      auto* label = new ui::Label(QStringLiteral("第%1章").arg(row * 9 + i));
      label->setFrame(QRectF(i * 41, 0, 40, 30));
      cell->addSubview(label);
    }
    root->addSubview(cell);
  }
}

class ContentScreen : public ZQBaseVC {
 public:
  void viewDidLoad() override {
    ZQBaseVC::viewDidLoad();
    addContentTree(view());
    addCustomNavigationBar(this);
    setVCTitle(this, QStringLiteral("章节"));
    addLeftBackBarItem(this);
    addRightNavigationPlayingBarItem(this);
  }
};

// The floor's look-up of something to resume: the play history's last row, through a
// connection and statement made once.
class HistoryQuery {
 public:
  HistoryQuery() {
    sqlite3_open_v2(ZQDBOperation::defaultDBFilePath().toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_prepare_v2(m_db,
                       "select h_id from HistoryPlay where h_recordState != -1 order by h_updateTime desc, h_id desc "
                       "limit 1",
                       -1, &m_statement, nullptr);
  }
  ~HistoryQuery() {
    sqlite3_finalize(m_statement);
    sqlite3_close(m_db);
  }
  HistoryQuery(const HistoryQuery&) = delete;
  HistoryQuery& operator=(const HistoryQuery&) = delete;
  bool any() {
    sqlite3_reset(m_statement);
    return sqlite3_step(m_statement) == SQLITE_ROW;
  }

 private:
  sqlite3* m_db = nullptr;
  sqlite3_stmt* m_statement = nullptr;
};

HistoryQuery& historyQuery() {
  static HistoryQuery query;
  return query;
}

// Both sides run without the navigation controller's own bar, as base screens do.
struct Stage : zq::bench::NavigationStage {
  Stage() : NavigationStage(true) {}
  // The pushed screen's frame and the frame after the pop.
  std::pair<QImage, QImage> pushAndPop(ui::ViewController* screen) {
    nav->pushViewController(screen, false);
    driver.settle();
    QImage pushed = ui::renderScreen(kScale, false);
    nav->popViewController(false);
    driver.settle();
    return {std::move(pushed), ui::renderScreen(kScale, false)};
  }
  static constexpr double kScale = 2;
};

// The floor's two frames: what the pushed screen shows, and the screen under it.
struct FloorScreens {
  std::pair<QImage, QImage> pushAndPop() {
    const QSizeF size(Device::profile().width, Device::profile().height);
    QImage pushed = bench::floorFrame(size, Stage::kScale, QColor(238, 238, 238));
    {
      QPainter p(&pushed);
      p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
      p.scale(Stage::kScale, Stage::kScale);
      p.setFont(label);
      p.setPen(Qt::black);
      const QFontMetricsF metrics(label, p.device());
      for (int row = 0; row < 20; ++row)
        for (int i = 0; i < 9; ++i)
          p.drawText(QRectF(i * 41, 64 + row * 30, 40, 30), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(QStringLiteral("第%1章").arg(row * 9 + i), Qt::ElideRight, 40));
      p.fillRect(QRectF(0, 0, 375, 64), QColor(27, 188, 155));
      p.fillRect(QRectF(0, 63.5, 375, 0.5), QColor(0, 0, 0, 77));
      p.setPen(Qt::white);
      p.setFont(title);
      p.drawText(QRectF(62.5, 20, 250, 44), Qt::AlignCenter, QStringLiteral("章节"));
      // The arrow at its own size in the middle of its button, moved by half its insets.
      const QSizeF arrow = back.size();
      back.draw(p, QRectF(QPointF(1 + 20 - arrow.width() / 2 - 3.5, 22 + 20 - arrow.height() / 2), arrow));
      if (historyQuery().any()) {
        const QSizeF own = playing.size();
        playing.draw(p, QRectF(QPointF(336 + 18 - own.width() / 2, 24 + 18 - own.height() / 2), own));
      }
    }
    return {std::move(pushed), bench::floorFrame(size, Stage::kScale, under)};
  }
  const QFont label = ui::TextMetrics::shared().font(17);
  const QFont title = ui::TextMetrics::shared().font(18, true);
  const ui::Image back = ui::ImageStore::named(QStringLiteral("back_icon"));
  const ui::Image playing = ui::ImageStore::named(QStringLiteral("playing_01"));
  QColor under = Qt::white;  // the root screen's colour, read from ours's frame
};

QColor g_under = Qt::white;  // the screen under the pushed one

// Both sides draw the same two frames.
bool sameScreen() {
  Stage stage;
  const auto [pushed, popped] = stage.pushAndPop(new ContentScreen);
  FloorScreens floor;
  floor.under = g_under = popped.pixelColor(popped.width() / 2, popped.height() / 2);
  const auto [floorPushed, floorPopped] = floor.pushAndPop();
  zq::bench::keepFrame("push-pop-ours", pushed);
  zq::bench::keepFrame("push-pop-floor", floorPushed);
  const bool a = zq::bench::sameScreen("pushed screens", pushed, floorPushed, 0.005);
  const bool b = zq::bench::sameScreen("screens after the pop", popped, floorPopped, 0.005);
  return a && b;
}

void BM_PushPop_BaseScreen(benchmark::State& state) {
  Stage stage;
  for (auto _ : state) benchmark::DoNotOptimize(stage.pushAndPop(new ContentScreen).second.constBits());
}
// Its ratio spread from 0.99 to 1.95 within one run of the default repetitions.
BENCHMARK(BM_PushPop_BaseScreen)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(zq::bench::kNoisyRepetitions)
    ->MinTime(zq::bench::kNoisyMinSeconds);

void BM_PushPop_Floor(benchmark::State& state) {
  FloorScreens floor;
  floor.under = g_under;
  for (auto _ : state) benchmark::DoNotOptimize(floor.pushAndPop().second.constBits());
}
BENCHMARK(BM_PushPop_Floor)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(zq::bench::kNoisyRepetitions)
    ->MinTime(zq::bench::kNoisyMinSeconds);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir root(QDir::tempPath() + QStringLiteral("/zq-bench-XXXXXX"));
  Paths::setRoot(root.path());
  FakeStreamEngine::installFactory();
  AudioSession::install(std::make_shared<FakeAudioSession>());
  ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase();
  // Something to resume, so the button shows and the history is read on each appearance.
  auto history = std::make_shared<ZQPlayHistory>();
  history->entityId = 101;
  history->entityType = 4;
  history->updateTime = 1700000000;
  ZQDBManager::shareDBManager().savePlayHistorys({history});
  auto manager = std::make_unique<ZQAudioPlayManager>();
  setScreensPlayManager(manager.get());

  if (!sameScreen()) {
    std::fprintf(stderr, "the two sides did not show the same screen: the ratio would not compare like with like\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("base screen push and pop, each frame drawn / QPainter", "BM_PushPop_BaseScreen", "BM_PushPop_Floor");
  benchmark::Shutdown();
  setScreensPlayManager(nullptr);
  manager.reset();
  return 0;
}
