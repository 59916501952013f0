// The long-listening prompt end to end: the shared play manager plays a demo book of the
// local service on the fake stream engine; its own "kShowMobilNetworkListeningAlertNotification"
// reaches a test observer that asks for alert type 9 as the tab bar controller does. With
// free data off the prompt still shows, pauses first, and "继续播放" resumes. Then the
// network-change warning, which a downloaded (local) track never gets.
#include "ApiTestSupport.h"

#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "app/ZQOnlineParams.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "mine/ZQSettingManager.h"
#include "models/ZQPlayItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/net/NetworkInfo.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "screen/ui/ZQCannedAlerts.h"
#include "support/TestSupport.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "PlayAudio/PlayerManager/ZQAPMDataSource.h"

#include <QFile>

namespace zq::test {
namespace {

constexpr qint64 kDemoBook = 101;  // a book of the local service's demo catalogue

// The shared manager outlives each test and keeps its last engine, which unlists itself
// when it goes: the list lives as long as the process.
std::vector<FakeStreamEngine*>& createdEngines() {
  static auto* engines = new std::vector<FakeStreamEngine*>();
  return *engines;
}

class LongListeningEndToEnd : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    service = sharedService();
    ASSERT_NE(service, nullptr);
    const QString host = QStringLiteral("127.0.0.1:%1").arg(service->port());
    startRoles(host, host, host);
    FakeStreamEngine::installFactory(&engines);
    AudioSession::install(std::make_shared<FakeAudioSession>());
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    ZQSettingManager::sharedSettingManager().setAutoPlayNext(true);
    // Free data off both ways: the user's switch and the online parameter.
    UserDefaults::standard().setBool(true, QString::fromLatin1(kCloseFreeFlowKey));
    ZQOnlineParams::setSource([](const QString& key) -> std::optional<QString> {
      if (key == QLatin1String("FreeFlowCondition")) return QStringLiteral("0");
      return std::nullopt;
    });
    window = std::make_unique<ui::Window>();
    ui::ViewController::setRootViewController(window.get(), new ui::ViewController);
    window->makeKeyAndVisible();
    driver.settle();
    // What the tab bar controller does with the manager's notice.
    NotificationCenter::defaultCenter().addObserver(
        &observer, QString::fromLatin1(kShowMobilNetworkListeningAlertNotification), nullptr,
        [this](const Notification& n) {
          ++notices;
          if (!n.userInfo || !n.userInfo->value(QString::fromLatin1(kShowLongTimeAlertViewKey)).toBool()) return;
          shownByObserver = ZQCannedAlerts::showAlertViewWithType(ZQAlertShowTypeLongTimeListening,
                                                               [this](qint64 index, qint64 variant) {
                                                                 reports.emplace_back(index, variant);
                                                               });
        });
  }
  void TearDown() override {
    NotificationCenter::defaultCenter().removeObserver(&observer);
    setDownloadedAudioLocator(nullptr);
    // The shared manager is left as a fresh start finds it: a pause leaves a load in
    // progress (a page, a stream) to the next test.
    ZQAPMDataSource::shareInstance().ampds_cancelLoadEntityData();
    ZQAudioPlayManager::shareInstance().apm_reset();
    if (window) ui::ViewController::setRootViewController(window.get(), nullptr);
    driver.settle();
    window.reset();
    drainMainQueue();
    ZQOnlineParams::setSource(nullptr);
    StreamEngine::setFactory(nullptr);
    ApiTest::TearDown();
  }

  ZQAudioPlayManager& manager() { return ZQAudioPlayManager::shareInstance(); }
  FakeStreamEngine& engine() { return *engines.back(); }

  // Plays the demo book's first chapter until the manager says it plays.
  void playDemoBook() {
    manager().apm_playWithEntityId(kDemoBook, 4, 1, 0, 0);
    ASSERT_TRUE(spinUntil([&] { return !engines.empty() && manager().apm_subEntityId().get() == 1011; }))
        << "state " << manager().apm_state().get();
    reachPlaying();
  }
  void reachPlaying() {
    ASSERT_TRUE(spinUntil([&] { return !engine().calls().isEmpty() && engine().calls().contains("play"); }));
    engine().setDurationMs(180000);
    engine().emitState(StreamState::Buffering);
    engine().emitState(StreamState::Playing);
    driver.advance(250);
    if (manager().apm_state().get() != APM_StatePlay) {
      engine().emitState(StreamState::Playing);
      driver.advance(250);
    }
    ASSERT_TRUE(spinUntil([&] { return manager().apm_state().get() == APM_StatePlay; }))
        << "state " << manager().apm_state().get();
  }
  ZQAlertView* topAlert() { return driver.findAll<ZQAlertView>(window.get()).value(0); }
  void tap(const QString& title) {
    ASSERT_TRUE(driver.tapText(title)) << driver.lastFailure().toStdString();
    driver.advance(500);
    driver.settle();
  }

  LocalService* service = nullptr;
  std::vector<FakeStreamEngine*>& engines = createdEngines();
  ui::UiDriver driver;
  std::unique_ptr<ui::Window> window;
  QObject observer;
  int notices = 0;
  bool shownByObserver = false;
  std::vector<std::pair<qint64, qint64>> reports;
};

TEST_F(LongListeningEndToEnd, ThePromptPausesThenGoOnResumesAndRestStaysPaused) {
  ASSERT_NO_FATAL_FAILURE(playDemoBook());
  // A long unattended run: the manager asks for the prompt itself.
  manager().setAutoPlayAudioCount(60);
  ASSERT_TRUE(manager().promptUserToRest(false));
  EXPECT_EQ(notices, 1);
  ASSERT_TRUE(shownByObserver);
  EXPECT_EQ(ZQCannedAlerts::currentShowType(), unsigned(ZQAlertShowTypeLongTimeListening));
  ZQAlertView* alert = topAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), QStringLiteral("温馨提示"));
  EXPECT_EQ(manager().apm_state().get(), APM_StatePause);  // paused before it showed
  EXPECT_TRUE(engine().calls().contains("pause"));
  driver.advance(500);  // past the pop entrance
  EXPECT_FALSE(driver.savePng(outputDir() + "/dialogs", QStringLiteral("long_listening_prompt.png")).isEmpty());

  tap(QStringLiteral("继续播放"));
  EXPECT_EQ(reports, (std::vector<std::pair<qint64, qint64>>{{0, 0}}));
  EXPECT_EQ(ZQCannedAlerts::currentShowType(), 0u);
  // The chapter starts again on a fresh stream and plays.
  EXPECT_NE(manager().apm_state().get(), APM_StatePause);
  if (manager().apm_state().get() != APM_StatePlay) {
    ASSERT_NO_FATAL_FAILURE(reachPlaying());
  }
  EXPECT_EQ(manager().apm_state().get(), APM_StatePlay);
  EXPECT_EQ(manager().apm_subEntityId().get(), 1011);

  // "休息一下" leaves it paused.
  manager().setAutoPlayAudioCount(60);
  ASSERT_TRUE(manager().promptUserToRest(false));
  ASSERT_NE(topAlert(), nullptr);
  const size_t enginesNow = engines.size();
  tap(QStringLiteral("休息一下"));
  EXPECT_EQ(reports.back(), std::make_pair(qint64(1), qint64(0)));
  EXPECT_EQ(manager().apm_state().get(), APM_StatePause);
  EXPECT_EQ(engines.size(), enginesNow);
  EXPECT_EQ(topAlert(), nullptr);
}

TEST_F(LongListeningEndToEnd, TheEndOfALongRunAsksForTheRestPrompt) {
  ASSERT_NO_FATAL_FAILURE(playDemoBook());
  manager().setAutoPlayAudioCount(49);
  engine().emitState(StreamState::PlaybackCompleted);  // the 50th track in a row ends
  ASSERT_TRUE(spinUntil([&] { return shownByObserver; }));
  EXPECT_EQ(ZQCannedAlerts::currentShowType(), unsigned(ZQAlertShowTypeLongTimeListening));
  EXPECT_NE(manager().apm_state().get(), APM_StatePlay);
  tap(QStringLiteral("继续播放"));
  EXPECT_EQ(reports, (std::vector<std::pair<qint64, qint64>>{{0, 0}}));
  EXPECT_NE(manager().apm_state().get(), APM_StatePause);
}

TEST_F(LongListeningEndToEnd, TheNetworkWarningSkipsADownloadedTrack) {
  network->setCarrier(QStringLiteral("460"), QStringLiteral("01"));
  network->setDetail(5);  // 4G
  ASSERT_NO_FATAL_FAILURE(playDemoBook());
  const std::shared_ptr<ZQPlayItem> item = manager().apm_curPlayItem();
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->audioURL().isLocalFile());

  // The same chapter as a downloaded file: no warning.
  const QString file = Paths::documents() + "/1011.mp3";
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("ID3");
  out.close();
  const qint64 id = item->pId;
  setDownloadedAudioLocator([file, id](qint64 pId, qint64) -> std::optional<QString> {
    if (pId == id) return file;
    return std::nullopt;
  });
  EXPECT_TRUE(item->audioURL().isLocalFile());
  EXPECT_FALSE(ZQCannedAlerts::showAlertViewWithType(ZQAlertShowTypeChangeNetwork, nullptr));
  EXPECT_EQ(topAlert(), nullptr);

  // Streamed over 4G with free data off: the two-button warning; going on plays and marks.
  setDownloadedAudioLocator(nullptr);
  ASSERT_TRUE(ZQCannedAlerts::showAlertViewWithType(ZQAlertShowTypeChangeNetwork,
                                                 [this](qint64 i, qint64 v) { reports.emplace_back(i, v); }));
  ASSERT_NE(topAlert(), nullptr);
  EXPECT_EQ(topAlert()->buttonTitles(), (QStringList{"暂不收听", "继续收听"}));
  manager().apm_pause();
  tap(QStringLiteral("继续收听"));
  EXPECT_EQ(reports, (std::vector<std::pair<qint64, qint64>>{{1, 2}}));
  EXPECT_TRUE(UserDefaults::standard().contains(QString::fromLatin1(kChangeNetworkAlertKey)));
  EXPECT_NE(manager().apm_state().get(), APM_StatePause);
  if (manager().apm_state().get() != APM_StatePlay) {
    ASSERT_NO_FATAL_FAILURE(reachPlaying());
  }
  EXPECT_EQ(manager().apm_state().get(), APM_StatePlay);
}

}  // namespace
}  // namespace zq::test
