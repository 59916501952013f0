// A push and pop of a base screen carrying the now-playing item (which follows the
// player, with a play history in the database, on every appearance) and a content tree
// of 200 views, beside the same push and pop of a bare controller with the same tree and
// a bar built by hand (its colour, title, back button and now-playing picture, shown when
// a bare query finds a play history on each appearance). Both sides first show the same
// screen.
#include "support/FrameDump.h"
#include "support/NavigationStage.h"
#include "support/SameScreen.h"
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
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "support/RatioReporter.h"

#include <QApplication>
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

class BareScreen : public ui::ViewController {
 public:
  void viewDidLoad() override {
    // The page's grey, the bar's green with its shadow line, the back arrow inset in its
    // button and the now-playing picture at its own size in the middle of its place.
    view()->setBackgroundColor(QColor(238, 238, 238));
    addContentTree(view());
    auto* bar = new ui::View(QRectF(0, 0, 375, 64));
    bar->setBackgroundColor(QColor(27, 188, 155));
    auto* shadow = new ui::View(QRectF(0, 63.5, 375, 0.5));
    shadow->setBackgroundColor(QColor(0, 0, 0, 77));
    auto* title = new ui::Label(QStringLiteral("章节"));
    title->setFrame(QRectF(62.5, 20, 250, 44));
    title->setTextColor(Qt::white);
    title->setFont(ui::TextMetrics::shared().font(18, true));
    title->setTextAlignment(ui::TextAlignment::Center);
    auto* back = new ui::Button(ui::Button::Type::Custom);
    back->setFrame(QRectF(1, 22, 40, 40));
    back->setImage(ui::ImageStore::named(QStringLiteral("back_icon")));
    back->setImageEdgeInsets(ui::EdgeInsets{8, 10, 8, 17});
    m_playing = new ui::ImageView(ui::ImageStore::named(QStringLiteral("playing_01")));
    m_playing->setFrame(QRectF(336, 24, 36, 36));
    m_playing->setContentMode(ui::ContentMode::Center);
    for (ui::View* v : {shadow, static_cast<ui::View*>(title), static_cast<ui::View*>(back), static_cast<ui::View*>(m_playing)})
      bar->addSubview(v);
    view()->addSubview(bar);
  }
  void viewWillAppear(bool animated) override {
    ui::ViewController::viewWillAppear(animated);
    m_playing->setHidden(!historyQuery().any());
  }

 private:
  ui::ImageView* m_playing = nullptr;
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

// Both sides show the same screen once pushed.
bool sameScreen() {
  QImage ours, floor;
  for (const bool base : {true, false}) {
    Stage stage;
    ui::ViewController* screen = base ? static_cast<ui::ViewController*>(new ContentScreen) : new BareScreen;
    stage.nav->pushViewController(screen, false);
    stage.driver.settle();
    (base ? ours : floor) = stage.driver.render(nullptr, 2);
  }
  zq::bench::keepFrame("push-pop-ours", ours);
  zq::bench::keepFrame("push-pop-floor", floor);
  return zq::bench::sameScreen("pushed screens", ours, floor);
}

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

  if (!sameScreen()) {
    std::fprintf(stderr, "the two sides did not show the same screen: the ratio would not compare like with like\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("base screen push and pop / bare controller", "BM_PushPop_BaseScreen", "BM_PushPop_Floor");
  benchmark::Shutdown();
  setScreensPlayManager(nullptr);
  manager.reset();
  return 0;
}
