// A tap on the now-playing button with a play history: the play manager, on the fake
// stream engine, prepares the history's demo book with its chapters from the local service.
#include "ApiTestSupport.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "models/ZQBookDetail.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQPlayItem.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "support/TestSupport.h"

namespace zq::test::now_playing_service_test {
namespace {

// Exercises the button against a service that really answers, while sound stays on fakes. The
// fixture points the app at that service, creates the database and registers a play manager for
// the screens, in that order. The test then stores a history, shows a detail screen with the
// button and taps it. The result arrives later, so the test polls the manager for a current item
// before it reads the book and the chapter list.
constexpr qint64 kDemoBook = 101;  // a book of the local service's demo catalogue

class NowPlayingServiceTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    service = sharedService();
    // A fatal failure here ends SetUp before port() is called on null. The test body is then
    // skipped but TearDown still runs, with no window or manager made.
    ASSERT_NE(service, nullptr);
    const QString host = QStringLiteral("127.0.0.1:%1").arg(service->port());
    startRoles(host, host, host);
    FakeStreamEngine::installFactory();
    AudioSession::install(std::make_shared<FakeAudioSession>());
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    manager = std::make_unique<ZQAudioPlayManager>();
    // The screens get a bare pointer while the fixture keeps ownership, so TearDown unregisters it
    // before the manager is destroyed.
    setScreensPlayManager(manager.get());
  }
  // The screens go first, while the manager they use is still alive. The main queue is drained
  // after the manager's destruction and before the stream factory is removed.
  void TearDown() override {
    if (window) ui::ViewController::setRootViewController(window.get(), nullptr);
    window.reset();
    driver.settle();
    setScreensPlayManager(nullptr);
    manager.reset();
    drainMainQueue();
    StreamEngine::setFactory(nullptr);
    ApiTest::TearDown();
  }
  LocalService* service = nullptr;
  ui::UiDriver driver;
  std::unique_ptr<ui::Window> window;
  std::unique_ptr<ZQAudioPlayManager> manager;
};

TEST_F(NowPlayingServiceTest, TapPreparesTheLastBookFromTheService) {
  auto history = std::make_shared<ZQPlayHistory>();
  history->entityId = kDemoBook;
  history->entityType = 4;
  history->audioIndex = 1;
  history->updateTime = 1700000000;
  ASSERT_TRUE(ZQDBManager::shareDBManager().savePlayHistorys({history}));

  window = std::make_unique<ui::Window>();
  auto detail = std::make_shared<ZQBookDetail>();
  detail->bId = kDemoBook;
  auto* book = new ZQBBookDetailVC(detail, 0, nullptr);
  auto* nav = new ui::NavigationController(book);
  ui::ViewController::setRootViewController(window.get(), nav);
  window->makeKeyAndVisible();
  driver.settle();
  addCustomNavigationBar(book);
  addRightNavigationPlayingBarItem(book);
  // Nothing is playing yet, so it is the stored history that brings the button into view, and the
  // tap below needs a visible button.
  detectPlayManagerPlayState(book);
  driver.settle();
  ZQNavigationBarPlayingButton* button = rightPlayingItem(book);
  ASSERT_FALSE(button->isHidden());
  ASSERT_TRUE(driver.tap(button));
  EXPECT_TRUE(book->didPresentVC());
  ASSERT_TRUE(spinUntil([&] { return manager->apm_curPlayItem() != nullptr; }, 15000))
      << "state " << quint64(manager->apm_state()) << " error "
      << (manager->apm_error() ? manager->apm_error()->errorMessage.toStdString() : std::string("none"));
  EXPECT_EQ(manager->apm_entityId(), kDemoBook);
  EXPECT_FALSE(manager->apm_playList().isEmpty());
  EXPECT_NE(quint64(manager->apm_state()), quint64(APM_StatePlay));  // prepared, not started
}

}  // namespace
}  // namespace zq::test::now_playing_service_test
