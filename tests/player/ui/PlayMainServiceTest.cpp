// The main player page against the local service: the detail refresh at load (a stale
// stored detail fetched and the tip button following it; code 20 pausing, with the offline
// alert only while the page is visible), the covers of a programme's audios fetched from
// the service (a slow earlier cover never replaces a newer one, a cached cover without the
// cross-fade, a failed load clearing it, hostile addresses), and one demo chapter played
// end to end on the real engine with a drag of the slider.
#include "ApiTestSupport.h"
#include "ImageLoadWait.h"
#include "PlayAudio/PlayerManager/ZQAPMDataSource.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "PlayAudio/PlayerManager/ZQPlayOriginalData.h"
#include "base/ImageWebCache.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQBookDetail.h"
#include "models/ZQProgramme.h"
#include "models/ZQSection.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/image/ImageDownloader.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/net/NetworkInfo.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "player/ui/ZQPlayControlBar.h"
#include "player/ui/ZQPlayMainVC.h"
#include "player/ui/ZQPlayRotateCover.h"
#include "player/ui/ZQSleepModeSettingVC.h"
#include "player/ui/ZQSlider.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "widgets/ui/controls/ZQAlignHorizontalButton.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <QUuid>

namespace zq::test::play_main_service_test {
namespace {

const QString kDetailPath = QStringLiteral("/zzharu/bookclient/ClientGetBookDetail.action");
constexpr qint64 kDemoBook = 101;   // served with tipping on, chapters 1011–1013 of 60, 75 and 90 s
constexpr qint64 kNoTipBook = 132;  // served with tipping off

class ServiceHost : public ZQBaseVC {
 public:
  void viewDidLoad() override {
    ZQBaseVC::viewDidLoad();
    view()->setBackgroundColor(QColor(46, 52, 64));
    page = new ZQPlayMainVC;
    addChildViewController(page);
    page->view()->setFrame(view()->bounds());
    view()->addSubview(page->view());
    page->didMoveToParentViewController(this);
  }
  QPointer<ZQPlayMainVC> page;
};

class PlayMainServiceTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    AudioSession::install(std::make_shared<FakeAudioSession>());
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    network->setStatus(NetworkInfo::ReachableViaWiFi);
    tag = QUuid::createUuid().toString(QUuid::Id128);
  }
  void TearDown() override {
    close();
    ZQAPMDataSource::shareInstance().ampds_cancelLoadEntityData();
    setScreensPlayManager(nullptr);
    manager.reset();
    drainMainQueue();
    ZQPlayOriginalData::setBookRequest(nullptr);
    ZQPlayOriginalData::setProgrammeRequest(nullptr);
    StreamEngine::setFactory(nullptr);
    AudioSession::install(std::make_shared<FakeAudioSession>());
    Device::setProfile(DeviceProfile::phone375x667());
    ActionTest::TearDown();
  }

  // A new play manager on the fake engine (the last one goes first).
  void useFakeEngine() {
    setScreensPlayManager(nullptr);
    manager.reset();
    drainMainQueue();
    engines.clear();
    FakeStreamEngine::installFactory(&engines);
    manager = std::make_unique<ZQAudioPlayManager>();
    setScreensPlayManager(manager.get());
  }
  ZQPlayMainVC* open(ui::UiDriver::AnimationMode mode = ui::UiDriver::AnimationMode::Instant) {
    driver = std::make_unique<ui::UiDriver>(mode);
    window = std::make_unique<ui::Window>();
    host = new ServiceHost;
    nav = new ui::NavigationController(host);
    ui::ViewController::setRootViewController(window.get(), nav);
    window->makeKeyAndVisible();
    driver->settle();
    return host->page;
  }
  void close() {
    if (window) ui::ViewController::setRootViewController(window.get(), nullptr);
    if (driver) driver->settle();
    window.reset();
    if (driver) driver->settle();
    driver.reset();
  }
  ZQPlayControlBar* bar() const { return host->page->playControlBar(); }

  // The book's first page answered with three chapters, the player's own record of the book.
  void loadBook(qint64 bookId, bool playNow) {
    std::vector<ZQPlayListSuccess> pages;
    ZQPlayOriginalData::setBookRequest([&pages](qint64, qint64, qint64, qint64, ZQPlayListSuccess ok,
                                                ZQPlayListFailure) { pages.push_back(std::move(ok)); });
    manager->apm_startPlayWithEntityIdByIndex(bookId, 4, 1, 0, 0, playNow);
    ASSERT_TRUE(spinUntil([&] { return !pages.empty(); }));
    auto record = std::make_shared<ZQBookDetail>();
    record->bId = bookId;
    record->name = QStringLiteral("本地书名");
    record->sections = 3;
    ZQList<ZQSection> sections;
    QList<std::shared_ptr<ZQBaseModel>> list;
    for (qint64 s = 1; s <= 3; ++s) {
      auto chapter = std::make_shared<ZQSection>();
      chapter->sId = bookId * 10 + s;
      chapter->sBookId = bookId;
      chapter->section = s;
      chapter->name = QStringLiteral("第%1章").arg(s);
      chapter->length = 3;
      sections.append(chapter);
      list.append(chapter);
    }
    ZQDBManager::shareDBManager().savebookSectionToDatabase(sections, bookId, 1);
    pages.back()(record, list);
    drainMainQueue();
    ZQPlayOriginalData::setBookRequest(nullptr);
  }

  // A programme whose audios carry these cover addresses (701, 702, ...).
  void startProgramme(const QStringList& covers, qint64 audioId) {
    ZQPlayOriginalData::setProgrammeRequest([covers](qint64 id, qint64, ZQPlayListSuccess success,
                                                     ZQPlayListFailure) {
      auto programme = std::make_shared<ZQProgramme>();
      programme->pId = id;
      programme->name = QStringLiteral("封面节目");
      programme->sections = covers.size();
      ZQList<ZQProgrammeAudio> audios;
      QList<std::shared_ptr<ZQBaseModel>> list;
      for (int i = 0; i < covers.size(); ++i) {
        auto audio = std::make_shared<ZQProgrammeAudio>();
        audio->aId = 701 + i;
        audio->section = i + 1;
        audio->name = QStringLiteral("第%1期").arg(i + 1);
        audio->url = QStringLiteral("http://127.0.0.1:9/p/%1.mp3").arg(i + 1);
        audio->cover = covers[i];
        audios << audio;
        list << audio;
      }
      ZQDBManager::shareDBManager().saveProgramme(programme.get(), audios);
      dispatchMain([success, programme, list] { success(programme, list); });
    });
    manager->apm_playProgrammeWithId(300, audioId);
    ASSERT_TRUE(spinUntil([&] { return manager->apm_subEntityId().get() == audioId; }));
  }
  // A served picture under an address no earlier test used (so it is not cached yet).
  QString picture(int n) const {
    return service->baseUrl() + QStringLiteral("/files/images/cover-%1.bmp?t=%2").arg(n).arg(tag);
  }
  // Waits until a load of `address` started now (sharing any transfer in flight) ends.
  void waitForTransfer(const QString& address) {
    ASSERT_TRUE(waitForImageLoad(address)) << "no end of the load of " << address.toStdString();
    drainMainQueue();
    driver->settle();
  }
  ui::ImageView* coverView() const { return host->page->rotateCover()->cover(); }

  std::vector<FakeStreamEngine*> engines;  // outlives the manager, whose fakes leave it
  std::unique_ptr<ZQAudioPlayManager> manager;
  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  ui::NavigationController* nav = nullptr;
  ServiceHost* host = nullptr;
  QString tag;
};

TEST_F(PlayMainServiceTest, StaleStoredDetailIsFetchedAndTheTipButtonFollowsIt) {
  useFakeEngine();
  const struct {
    qint64 bookId;
    bool hidden;
  } cases[] = {{kNoTipBook, true}, {kDemoBook, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bookId);
    // Stored without the full detail: stale, and saying tipping is on.
    auto stored = std::make_shared<ZQBookDetail>();
    stored->bId = c.bookId;
    stored->name = QStringLiteral("旧名");
    stored->bookReward = 1;
    ASSERT_TRUE(ZQDBManager::shareDBManager().saveBookDetailInfoToDatabase(*stored));
    // The server's detail is held back, so the page shows the stored one first; a held
    // request is listed only once it is answered.
    failNext(kDetailPath, QStringLiteral("hold=1&times=2"));
    const int asked = int(received(kDetailPath).size());
    loadBook(c.bookId, false);
    ZQPlayMainVC* page = open();
    EXPECT_FALSE(page->rewardButton()->isHidden()) << "the stored detail offers tipping";
    release(kDetailPath);
    ASSERT_TRUE(spinUntil([&] { return received(kDetailPath).size() > asked; }));
    ASSERT_TRUE(spinUntil([&] { return page->rewardButton()->isHidden() == c.hidden; }));
    driver->settle();
    EXPECT_EQ(page->rewardButton()->isHidden(), c.hidden);
    const double w = page->buttonRow()->bounds().width();
    if (c.hidden) {
      const double gap = (w - 3 * 40) / 4;
      EXPECT_DOUBLE_EQ(page->likeButton()->frame().left(), gap);
      EXPECT_DOUBLE_EQ(page->chooseTrack()->frame().left(), 3 * gap + 80);
      driver->savePng(outputDir() + QStringLiteral("/player"), QStringLiteral("main-served-no-tip.png"));
    } else {
      EXPECT_DOUBLE_EQ(page->rewardButton()->frame().left(), (w - 4 * 40) / 5);
    }
    close();
  }
}

TEST_F(PlayMainServiceTest, OfflineAlertOnlyWhileTheDetailRefreshFindsThePageVisible) {
  for (const bool visible : {true, false}) {
    SCOPED_TRACE(visible);
    useFakeEngine();
    loadBook(kDemoBook, true);
    ASSERT_TRUE(spinUntil([&] { return !engines.empty() && engines.back()->calls().contains(QStringLiteral("play")); }));
    engines.back()->emitState(StreamState::Playing);
    ASSERT_TRUE(spinUntil([&] { return manager->apm_state().get() == APM_StatePlay; }));
    failNext(kDetailPath, visible ? QStringLiteral("code=20") : QStringLiteral("code=20&hold=1"));
    open();
    if (!visible) {
      nav->pushViewController(new ZQSleepModeSettingVC, false);
      driver->settle();
      release(kDetailPath);
    }
    ASSERT_TRUE(spinUntil([&] { return manager->apm_state().get() == APM_StatePause; })) << "code 20 pauses";
    driver->settle();
    EXPECT_EQ(driver->findAllByText(QStringLiteral("播放的节目或者书籍已下线")).size(), visible ? 1 : 0);
    if (visible) {
      EXPECT_EQ(driver->findAllByText(QStringLiteral("播放失败")).size(), 1);
      driver->savePng(outputDir() + QStringLiteral("/player"), QStringLiteral("main-offline-alert.png"));
      ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
      driver->settle();
      EXPECT_TRUE(driver->findAllByText(QStringLiteral("播放失败")).isEmpty());
    }
    close();
  }
}

TEST_F(PlayMainServiceTest, ASlowEarlierCoverNeverReplacesTheNewerOne) {
  useFakeEngine();
  control(*service, QStringLiteral("/_test/fail?path=/files/images/cover-1.bmp&hold=1&times=1"));
  startProgramme({picture(1), picture(2), QString()}, 701);
  open();
  ASSERT_TRUE(manager->apm_next());  // to 702 while 701's cover is held back
  ASSERT_TRUE(spinUntil([&] { return !coverView()->image().isNull(); }, 20000));
  const qint64 newer = coverView()->image().pixels().cacheKey();
  control(*service, QStringLiteral("/_test/release?path=/files/images/cover-1.bmp"));
  waitForTransfer(picture(1));
  EXPECT_EQ(coverView()->image().pixels().cacheKey(), newer) << "the held-back cover came late and was dropped";
  EXPECT_EQ(host->page->currentCoverUrlStr(), picture(2));
}

TEST_F(PlayMainServiceTest, SkipToATrackWithoutACoverWhileTheEarlierOneStillLoads) {
  useFakeEngine();
  control(*service, QStringLiteral("/_test/fail?path=/files/images/cover-1.bmp&hold=1&times=1"));
  startProgramme({picture(1), QString()}, 701);
  open();
  ASSERT_TRUE(manager->apm_next());
  EXPECT_TRUE(coverView()->image().isNull());
  EXPECT_TRUE(host->page->currentCoverUrlStr().isEmpty());
  control(*service, QStringLiteral("/_test/release?path=/files/images/cover-1.bmp"));
  waitForTransfer(picture(1));
  EXPECT_TRUE(coverView()->image().isNull()) << "a cover of the earlier track must not come back";
}

TEST_F(PlayMainServiceTest, CachedCoverIsSetWithoutTheCrossFadeAndAFailureClearsTheCover) {
  useFakeEngine();
  const QString hostile = service->baseUrl() + QStringLiteral("/files/images/no such 封面 %1.bmp").arg(tag);
  // The play list loads the track's artwork too; held back, it cannot land in the cache
  // before the page asks for the same picture.
  control(*service, QStringLiteral("/_test/fail?path=/files/images/cover-2.bmp&hold=1&times=1"));
  startProgramme({picture(2), QString(), hostile, picture(2)}, 701);
  open(ui::UiDriver::AnimationMode::Stepped);
  control(*service, QStringLiteral("/_test/release?path=/files/images/cover-2.bmp"));
  // From the network: the new picture fades in over 2 s.
  ASSERT_TRUE(spinUntil([&] { return !coverView()->image().isNull(); }, 20000));
  ASSERT_TRUE(coverView()->animationState().transition);
  EXPECT_EQ(coverView()->animationState().transition->timing.durationMs, 2000);
  driver->advance(2100);
  // No cover: cleared at once.
  ASSERT_TRUE(manager->apm_next());
  EXPECT_TRUE(coverView()->image().isNull());
  // A hostile address (spaces, non-ASCII, nothing served): the failure leaves no cover.
  ASSERT_TRUE(manager->apm_next());
  waitForTransfer(hostile);
  EXPECT_TRUE(coverView()->image().isNull());
  EXPECT_EQ(host->page->currentCoverUrlStr(), hostile);
  // The same picture again, now cached: set at once, no fade.
  ASSERT_TRUE(manager->apm_next());
  ASSERT_TRUE(spinUntil([&] { return !coverView()->image().isNull(); }, 5000));
  EXPECT_FALSE(coverView()->animationState().transition) << "a cached cover does not fade";
}

TEST_F(PlayMainServiceTest, FailedLoadClearsTheCoverShownBefore) {
  useFakeEngine();
  const QString missing = service->baseUrl() + QStringLiteral("/files/images/missing-%1.bmp").arg(tag);
  startProgramme({picture(3), missing}, 701);
  open();
  ASSERT_TRUE(spinUntil([&] { return !coverView()->image().isNull(); }, 20000));
  ASSERT_TRUE(manager->apm_next());
  EXPECT_FALSE(coverView()->image().isNull()) << "the old cover stays until the new load ends";
  waitForTransfer(missing);
  EXPECT_TRUE(coverView()->image().isNull());
}

TEST_F(PlayMainServiceTest, ADemoChapterPlaysEndToEndAndADragSeeksWithoutTheThumbJumpingBack) {
  manager = std::make_unique<ZQAudioPlayManager>();  // the real engine
  setScreensPlayManager(manager.get());
  ZQPlayMainVC* page = open();
  // The driver's clock follows the real time while the real engine plays.
  QElapsedTimer real;
  real.start();
  qint64 followed = 0;
  const auto follow = [&] {
    const qint64 now = real.elapsed();
    driver->advance(now - followed);
    followed = now;
  };
  manager->apm_playWithEntityId(kDemoBook, 4, 1, 0, 0);
  ASSERT_TRUE(spinUntil([&] {
    follow();
    return manager->apm_state().get() == APM_StatePlay && manager->apm_duration() > 2;
  }, 20000)) << "state " << manager->apm_state().get();
  // The poll shows the stream's progress (whole seconds, as the engine reports them).
  ASSERT_TRUE(spinUntil([&] {
    follow();
    return bar()->slider()->progressValue() > 0;
  }, 20000));
  EXPECT_EQ(bar()->elapsedTimeLabel()->text(), ZQPlayControlBaseBar::timeText(manager->apm_currentTime()));
  EXPECT_NE(bar()->elapsedTimeLabel()->text(), QStringLiteral("00:00"));
  EXPECT_TRUE(page->rotateCover()->isRotating());
  // The chapter is as long as the catalogue says; the page shows its length.
  EXPECT_NEAR(manager->apm_duration(), 60.0, 1.5);
  EXPECT_FALSE(driver->savePng(outputDir() + QStringLiteral("/demo-walk"), QStringLiteral("10-player-60s-chapter.png")).isEmpty());
  ASSERT_TRUE(driver->tap(bar()->playButton()));  // pause, then drag to the middle
  ASSERT_EQ(manager->apm_state().get(), quint64(APM_StatePause));
  follow();
  const double duration = manager->apm_duration();
  ZQSlider* slider = bar()->slider();
  // Paused at the first poll that showed progress, so the middle lies ahead.
  ASSERT_LT(manager->apm_currentTime(), duration / 2);
  std::vector<quint64> states;
  Observation watch = manager->apm_state().observe(nullptr, [&states](const quint64& s, const quint64&) {
    states.push_back(s);
  });
  const QPointF from = slider->convertPointTo(QPointF(0.1 * slider->thumbTravel() + 14, 19), nullptr);
  const QPointF to = slider->convertPointTo(QPointF(0.5 * slider->thumbTravel(), 19), nullptr);
  driver->pan(from, to - from, 300, 6);
  const double dragged = slider->progressValue();
  EXPECT_NEAR(dragged, 0.5, 0.01);
  // The seek goes out (the player resumes from there), and until the stream reports a
  // position at or past the dragged one the thumb stays where the finger left it.
  ASSERT_TRUE(spinUntil([&] {
    follow();
    EXPECT_GE(slider->progressValue(), dragged - 1e-6) << "the thumb jumped back";
    return slider->progressValue() > dragged + 0.02;
  }, 20000)) << manager->apm_currentTime();
  watch.cancel();
  ASSERT_GE(states.size(), 2u);
  EXPECT_EQ(states.front(), quint64(APM_StateLoading)) << "the seek";
  EXPECT_NE(std::find(states.begin(), states.end(), quint64(APM_StatePlay)), states.end());
  EXPECT_GE(manager->apm_currentTime(), 2);
  EXPECT_EQ(bar()->elapsedTimeLabel()->text(), ZQPlayControlBaseBar::timeText(manager->apm_currentTime()));
  manager->apm_pause();  // no move to the next chapter (and its requests) after the test
}

// A drag while the service is stopped: the seek fails and says so, and the bar shows where
// play stands instead of the dragged-to point; played again once the service is back, the
// thumb follows the stream from there.
TEST_F(PlayMainServiceTest, ASeekThatFailsInAnOutageLeavesTheBarWherePlayStands) {
  manager = std::make_unique<ZQAudioPlayManager>();  // the real engine
  setScreensPlayManager(manager.get());
  open();
  QElapsedTimer real;
  real.start();
  qint64 followed = 0;
  const auto follow = [&] {
    const qint64 now = real.elapsed();
    driver->advance(now - followed);
    followed = now;
  };
  const auto restart = qScopeGuard([&] {
    if (!service->isRunning()) service->start();
  });
  manager->apm_playWithEntityId(kDemoBook, 4, 1, 0, 0);
  ASSERT_TRUE(spinUntil([&] {
    follow();
    return manager->apm_state().get() == APM_StatePlay && bar()->slider()->progressValue() > 0;
  }, 20000)) << "state " << manager->apm_state().get();
  ASSERT_TRUE(driver->tap(bar()->playButton()));
  ASSERT_EQ(manager->apm_state().get(), quint64(APM_StatePause));
  const double duration = manager->apm_duration();
  ASSERT_GT(duration, 2);

  service->stop();
  ZQSlider* slider = bar()->slider();
  const QPointF from = slider->convertPointTo(QPointF(slider->progressValue() * slider->thumbTravel() + 14, 19), nullptr);
  const QPointF to = slider->convertPointTo(QPointF(0.9 * slider->thumbTravel(), 19), nullptr);
  driver->pan(from, to - from, 300, 6);
  ASSERT_GT(slider->progressValue(), 0.8);
  ASSERT_TRUE(spinUntil([&] {
    follow();
    return manager->apm_state().get() == APM_StateError;
  }, 20000)) << "state " << manager->apm_state().get();
  driver->advance(600);  // a poll of the page
  const double stands = manager->apm_currentTime();
  ASSERT_LT(stands, 0.5 * duration) << "the seek was made";
  EXPECT_NEAR(slider->progressValue(), stands / duration, 0.02);
  EXPECT_EQ(bar()->elapsedTimeLabel()->text(), ZQPlayControlBaseBar::timeText(stands));
  EXPECT_EQ(bar()->remainTimeLabel()->text(), QStringLiteral("-") + ZQPlayControlBaseBar::timeText(duration - stands));

  ASSERT_TRUE(service->start());
  // Stopped by the failure: nothing loads or plays until the user asks.
  EXPECT_EQ(manager->apm_state().get(), quint64(APM_StateError));
  ASSERT_TRUE(driver->tap(bar()->playButton())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(spinUntil([&] {
    follow();
    return manager->apm_state().get() == APM_StatePlay && manager->apm_currentTime() > stands + 1;
  }, 20000)) << "state " << manager->apm_state().get();
  driver->advance(600);
  EXPECT_NEAR(slider->progressValue(), manager->apm_currentTime() / manager->apm_duration(), 0.05);
  EXPECT_LT(slider->progressValue(), 0.8);
  manager->apm_pause();
}

}  // namespace
}  // namespace zq::test::play_main_service_test
