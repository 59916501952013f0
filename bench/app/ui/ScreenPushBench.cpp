// A push and pop of a base screen carrying the now-playing item (which follows the
// player, with a play history in the database, on every appearance) and a content tree
// of 200 views, beside the same push and pop of a bare controller with the same tree.
#include "support/NavigationStage.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "app/ui/CustomNavigationBar.h"
#include "app/ui/ZQBaseVC.h"
#include "app/ui/ZQNavigationBarItem.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQPlayHistory.h"
#include "platform/foundation/Paths.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "support/RatioReporter.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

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

class BareScreen : public ui::ViewController {
 public:
  void viewDidLoad() override { addContentTree(view()); }
};

// Both sides run without the navigation controller's own bar, as base screens do.
struct Stage : zq::bench::NavigationStage {
  Stage() : NavigationStage(true) {}
  void pushAndPop(ui::ViewController* screen) {
    nav->pushViewController(screen, false);
    driver.settle();
    nav->popViewController(false);
    driver.settle();
  }
};

void BM_PushPop_BaseScreen(benchmark::State& state) {
  Stage stage;
  for (auto _ : state) stage.pushAndPop(new ContentScreen);
}
BENCHMARK(BM_PushPop_BaseScreen)->Unit(benchmark::kMicrosecond);

void BM_PushPop_Floor(benchmark::State& state) {
  Stage stage;
  for (auto _ : state) stage.pushAndPop(new BareScreen);
}
BENCHMARK(BM_PushPop_Floor)->Unit(benchmark::kMicrosecond);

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

  benchmark::Initialize(&argc, argv);
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("base screen push and pop / bare controller", "BM_PushPop_BaseScreen", "BM_PushPop_Floor");
  benchmark::Shutdown();
  setScreensPlayManager(nullptr);
  manager.reset();
  return 0;
}
