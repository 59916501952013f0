// One walk of the main road through the app's real window host, as a user goes it with the
// mouse, a touch screen and the keyboard: the launch and first-run guide, the store's
// segments, search by tap, a book, a chapter played and downloaded, the player and a seek
// by dragging its thumb, a login by tapping the fields and typing, the tip page, the
// discovery tab's dynamics and the store's reading entry, and back out of every pushed
// screen. The full launch runs against
// the local service with the fake stream engine; timed animations run on the virtual
// clock. Each step checks what the screen shows and saves the window's PNG under "walk".
#include "ApiTestSupport.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "account/ZQUserManager.h"
#include "account/ui/login/ZQLoginViewController.h"
#include "ads/ui/ZQOpenAdWindow.h"
#include "app/ZQTools.h"
#include "app/ui/ZQAppDelegate.h"
#include "app/ui/ZQLaunchGuideWindow.h"
#include "app/ui/ZQTBViewController.h"
#include "app/ui/ZQTabbar.h"
#include "app/ui/ZQTabbarItem.h"
#include "data/ZQDBManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQSectionlistCell.h"
#include "models/ZQSection.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQRewardViewController.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Paths.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/net/NetworkInfo.h"
#include "platform/testing/UiDriver.h"
#include "platform/testing/WindowDriver.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WindowHost.h"
#include "player/ui/ZQPlayControlBar.h"
#include "player/ui/ZQPlayMainVC.h"
#include "player/ui/ZQPlayNaviBar.h"
#include "player/ui/ZQPlaySoloVC.h"
#include "player/ui/ZQSlider.h"
#include "reader/framework/ui/home/ZQRHomeViewController.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "search/ui/ZQNewSearchViewController.h"
#include "social/ui/dynamics/ZQListenerDynamicVC.h"
#include "store/ui/ZQAllOnlineViewController.h"
#include "support/PicturesArrived.h"
#include "support/TestSupport.h"
#include "widgets/ui/banners/XLCycleScrollView.h"
#include "widgets/ui/banners/ZQCycleView.h"
#include "widgets/ui/segments/ZQScrollView.h"
#include "widgets/ui/segments/ZQSegement.h"
#include "PlayAudio/PlayerManager/ZQAPMDataSource.h"

#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>

namespace zq::test::window_walk_test {
namespace {

class WindowWalk : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    LocalService* service = sharedService();
    ASSERT_NE(service, nullptr);
    const QString host = QStringLiteral("127.0.0.1:%1").arg(service->port());
    startRoles(host, host, host);
    // A fresh launch: the cover windows an earlier test's launch made in this process
    // (built for its launch state) would stand in for this launch's guide.
    forgetLaunch();
    beforeLaunch();
    network->setStatus(NetworkInfo::ReachableViaWiFi);
    FakeStreamEngine::installFactory(&engines);
    AudioSession::install(std::make_shared<FakeAudioSession>());
    // Timed animations on the virtual clock; the user waits for them after each gesture.
    driver = std::make_unique<ui::UiDriver>(ui::UiDriver::AnimationMode::Stepped);
    Application::shared().setDelegate(&delegate);
    Application::shared().finishLaunching();
    win = std::make_unique<ui::WindowDriver>(*driver);
    win->setPauseAfterGestures(800);
    Application::shared().becomeActive();
    driver->settle();
  }
  void TearDown() override {
    // The shared manager is left as a fresh start finds it: a pause leaves a load in
    // progress (a page, a stream) to the next test.
    ZQAPMDataSource::shareInstance().ampds_cancelLoadEntityData();
    screensPlayManager().apm_reset();
    win.reset();
    Application::shared().setDelegate(nullptr);
    forgetLaunch();
    ZQUserManager::shareUserManager().setActiveUserId(kAnonymousUserId);
    driver->settle();
    drainMainQueue();
    driver.reset();
    StreamEngine::setFactory(nullptr);
    ApiTest::TearDown();
  }

  // What the app's root holds before it starts.
  virtual void beforeLaunch() {}
  // The launch's cover windows and launch state go with it.
  static void forgetLaunch() {
    ZQLaunchGuideWindow::releaseSharedInstance();
    ZQOpenAdWindow::releaseSharedInstance();
    ZQTools::forgetAppLaunchStateForTesting();
  }

  // The window as the user sees it, saved, with the step's name; `pauseMs` on the clock
  // first lets a step's transitions and fades end.
  void shot(const QString& name, qint64 pauseMs = 0) {
    if (pauseMs > 0) driver->advance(pauseMs);
    // Once the covers and avatars the step asked for have come.
    EXPECT_EQ(picturesShown(*driver, kCoverPlaceholders), QStringList()) << name.toStdString();
    EXPECT_FALSE(win->savePng(outputDir() + "/walk", name).isEmpty()) << name.toStdString();
  }
  // Waits (in real time) for replies of the local service, moving the clock as frames would:
  // runs the app, its clock stepped 50 ms a turn, until `condition` holds. A loaded machine
  // running many test programs at once can take long for each turn of the whole app.
  bool waitFor(const std::function<bool()>& condition) {
    return driver->runUntil(
        [&] {
          driver->advance(50);
          return condition();
        },
        60000);
  }
  // Taps the view showing `text` once a user could: a loading view or tip over it, or a
  // reply it waits for, comes first.
  bool tapText(const QString& text) {
    QPointF at;
    waitFor([&] {
      ui::View* view = driver->findByText(text);
      return view && driver->whyNotTappable(view, &at).isEmpty();
    });
    return win->tapText(text);
  }
  // The same for a view.
  bool tap(ui::View* view) {
    QPointF at;
    waitFor([&] { return driver->whyNotTappable(view, &at).isEmpty(); });
    return win->tap(view);
  }
  static ZQTBViewController* tabs() { return ZQTBViewController::shareCustomTBVC(); }
  static ui::NavigationController* tabNav() { return tabs()->currentSelectedNavigationController(); }
  static ui::ViewController* top() { return tabNav()->topViewController(); }
  bool tabBarShown() const { return tabs()->isTabbarShow() && tabs()->customTabbar()->frame().bottom() <= 667; }
  // Taps the back item of the screen on top of the tab (in `bar` when given) and checks it
  // is gone.
  void goBack(ui::View* bar = nullptr) {
    const int depth = int(tabNav()->viewControllers().size());
    ui::View* back = driver->findByAccessibilityLabel(QStringLiteral("返回按钮"), bar ? bar : top()->view());
    if (!back) back = driver->findByAccessibilityLabel(QStringLiteral("取消搜索"), top()->view());
    ASSERT_TRUE(back) << "no way back from " << top()->metaObject()->className();
    // A tip or progress panel over the screen goes by itself first.
    QPointF at;
    EXPECT_TRUE(waitFor([&] { return driver->whyNotTappable(back, &at).isEmpty(); })) << driver->whyNotTappable(back, &at).toStdString();
    ASSERT_TRUE(tap(back)) << win->lastFailure().toStdString();
    EXPECT_EQ(int(tabNav()->viewControllers().size()), depth - 1);
  }
  // Every page of the banners under `root` shows its picture, not the banner's placeholder.
  bool bannerPicturesShown(ui::View* root) const {
    for (ZQCycleView* banner : driver->findAll<ZQCycleView>(root)) {
      if (!driver->isVisibleOnScreen(banner)) continue;
      for (ui::View* page : banner->scrollCycleView()->curViews()) {
        auto* picture = qobject_cast<ui::ImageView*>(page);
        if (!picture || picture->image().isNull() || picture->image().name() == banner->defaultImg()) return false;
      }
    }
    return true;
  }
  // The colour the window shows at a point (window points).
  QColor pixel(const QPointF& p) const {
    const QImage image = win->grab();
    return image.pixelColor((p * image.devicePixelRatio()).toPoint());
  }

  std::vector<FakeStreamEngine*> engines;
  std::unique_ptr<ui::UiDriver> driver;
  ZQAppDelegate delegate;
  std::unique_ptr<ui::WindowDriver> win;
};

TEST_F(WindowWalk, TheMainRoadByMouseTouchAndKeys) {
  // ---- first run: the guide, paged by mouse, closed by its button ----
  ZQLaunchGuideWindow* guide = ZQLaunchGuideWindow::shareInstance();
  ASSERT_FALSE(guide->isHidden());
  shot("00-guide");
  for (int i = 0; i < 5 && !driver->isVisibleOnScreen(driver->findByText(QStringLiteral("立即体验"))); ++i)
    win->drag(QPointF(300, 300), QPointF(60, 300));
  ASSERT_TRUE(tapText(QStringLiteral("立即体验"))) << win->lastFailure().toStdString();
  ASSERT_TRUE(waitFor([&] { return guide->isHidden(); }));  // it fades out over a second
  auto* store = qobject_cast<ZQAllOnlineViewController*>(top());
  ASSERT_TRUE(store);
  ASSERT_TRUE(waitFor([&] { return store->mainContentScrollView() && store->notifyView(); }));
  // The store's own bar, theme green with white titles, lies in front and takes the taps.
  EXPECT_EQ(pixel(QPointF(290, 30)), QColor(0x1B, 0xBC, 0x9B));
  ui::View* category = driver->findByText(QStringLiteral("分类"), store->view());
  ASSERT_TRUE(category);
  for (ui::Label* title : driver->findAll<ui::Label>(category)) EXPECT_EQ(title->textColor(), QColor(Qt::white));
  EXPECT_TRUE(tabNav()->isNavigationBarHidden());
  EXPECT_TRUE(tabBarShown());
  shot("01-store-first-run", 800);

  // ---- a segment tap, and the notice strip's close button ----
  ASSERT_TRUE(tap(category)) << win->lastFailure().toStdString();
  EXPECT_EQ(store->mainContentScrollView()->contentOffset().x(), 375);
  EXPECT_EQ(store->segement()->selectedIndex(), 1);
  shot("02-category-segment");
  ASSERT_TRUE(tapText(QStringLiteral("推荐"))) << win->lastFailure().toStdString();
  EXPECT_EQ(store->mainContentScrollView()->contentOffset().x(), 0);
  ui::View* close = driver->findByAccessibilityLabel(QStringLiteral("关闭"), store->notifyView());
  ASSERT_TRUE(close);
  ASSERT_TRUE(tap(close)) << win->lastFailure().toStdString();
  EXPECT_FALSE(store->notifyView());

  // ---- search by tap: the search button, a hot word, a book ----
  ASSERT_TRUE(tap(store->searchBarItem())) << win->lastFailure().toStdString();
  auto* search = qobject_cast<ZQNewSearchViewController*>(top());
  ASSERT_TRUE(search);
  EXPECT_FALSE(tabBarShown());
  ASSERT_TRUE(waitFor([&] { return driver->isVisibleOnScreen(driver->findByText(QStringLiteral("白露"), search->view())); }));
  shot("03-search");
  ASSERT_TRUE(tapText(QStringLiteral("白露"))) << win->lastFailure().toStdString();
  ASSERT_TRUE(waitFor([&] { return driver->isVisibleOnScreen(driver->findByText(QStringLiteral("青石街旧事"), search->view())); }));
  EXPECT_TRUE(picturesArrived(*driver));  // the results' covers
  shot("04-search-results", 800);  // a cover that came from the network fades in
  ASSERT_TRUE(tapText(QStringLiteral("青石街旧事"))) << win->lastFailure().toStdString();
  auto* book = qobject_cast<ZQBBookDetailVC*>(top());
  ASSERT_TRUE(book);
  EXPECT_FALSE(tabBarShown());

  // ---- the chapter list: all three listed, one played, one downloaded ----
  ASSERT_TRUE(tapText(QStringLiteral("章节列表"))) << win->lastFailure().toStdString();
  ASSERT_TRUE(waitFor([&] { return driver->isVisibleOnScreen(driver->findByText(QStringLiteral("第三章 归人"), book->view())); }));
  EXPECT_TRUE(driver->isVisibleOnScreen(driver->findByText(QStringLiteral("没有更多了"), book->view())));
  // (The comments of the info page beside it may still offer more.)
  EXPECT_FALSE(driver->isVisibleOnScreen(driver->findByText(QStringLiteral("点击加载更多"), book->view())));
  shot("05-book-chapters");
  ASSERT_TRUE(tapText(QStringLiteral("第一章 雨巷"))) << win->lastFailure().toStdString();
  ASSERT_TRUE(waitFor([&] { return !engines.empty() && engines.back()->calls().contains("play"); }));
  FakeStreamEngine* engine = engines.back();
  engine->setDurationMs(180000);
  engine->emitState(StreamState::Buffering);
  engine->emitState(StreamState::Playing);
  driver->advance(1000);
  ASSERT_EQ(screensPlayManager().apm_state().get(), quint64(APM_StatePlay));
  ZQSectionlistCell* second = nullptr;
  for (auto* row : driver->findAll<ZQSectionlistCell>(book->view()))
    if (row->visibleText().startsWith(QStringLiteral("第二章"))) second = row;
  ASSERT_TRUE(second);
  const auto chapter = std::dynamic_pointer_cast<ZQSection>(second->data());
  ASSERT_TRUE(chapter);
  ASSERT_TRUE(tap(second->downloadControlButton())) << win->lastFailure().toStdString();
  ASSERT_TRUE(waitFor([&] { return ZQDBManager::shareDBManager().queryAudioDownloadStatusWithByAudioId(chapter->sId, 4) > 0; }));
  shot("06-playing-and-downloading");

  // ---- the player closed at once: its slide-down button clicked while it still slides up ----
  win->setPauseAfterGestures(0);
  ASSERT_TRUE(tap(rightPlayingItem(book))) << win->lastFailure().toStdString();
  QPointer<ZQPlaySoloVC> quick = tabs()->displayedSoloPlayVC();
  ASSERT_TRUE(quick);
  driver->advance(50);  // 0.1 s after the click that opened it
  ASSERT_FALSE(quick->isVisible()) << "the player has not finished sliding up";
  ui::View* down = quick->naviBar()->backButton();
  win->click(down->convertPointTo(down->bounds().center(), nullptr));
  win->setPauseAfterGestures(800);
  driver->advance(800);
  driver->settle();
  EXPECT_FALSE(tabs()->displayedSoloPlayVC()) << "the click closed it";
  EXPECT_EQ(top(), book);

  // ---- the player, and a seek by dragging its thumb ----
  ASSERT_TRUE(tap(rightPlayingItem(book))) << win->lastFailure().toStdString();
  ZQPlaySoloVC* solo = tabs()->displayedSoloPlayVC();
  ASSERT_TRUE(solo);
  ZQPlayControlBar* bar = solo->mainUI()->playControlBar();
  ZQSlider* slider = bar->slider();
  const QPointF page = solo->scrollView()->contentOffset();
  const double before = slider->progressValue();
  const QPointF thumb = slider->thumbImageView()->convertPointTo(slider->thumbImageView()->bounds().center(), nullptr);
  shot("07-player");
  win->drag(thumb, thumb + QPointF(150, 0), 10, 400);
  const double dragged = slider->progressValue();
  EXPECT_GT(dragged, before + 0.4) << "the thumb followed the mouse";
  EXPECT_EQ(solo->scrollView()->contentOffset(), page) << "the pager stayed";
  ASSERT_FALSE(engine->calls().filter(QStringLiteral("seek:")).isEmpty()) << "the release seeks";
  engine->emitState(StreamState::Playing);
  driver->advance(1000);
  EXPECT_NEAR(screensPlayManager().apm_currentTime(), dragged * 180, 3);
  EXPECT_EQ(bar->elapsedTimeLabel()->text(), ZQPlayControlBaseBar::timeText(screensPlayManager().apm_currentTime()));
  shot("08-player-seeked");
  ASSERT_TRUE(tap(solo->naviBar()->backButton())) << win->lastFailure().toStdString();
  EXPECT_FALSE(tabs()->displayedSoloPlayVC());

  // ---- a tip needs a login: the fields are tapped and typed into ----
  ASSERT_TRUE(tapText(QStringLiteral("详情•评论"))) << win->lastFailure().toStdString();
  ASSERT_TRUE(tapText(QStringLiteral("打赏"))) << win->lastFailure().toStdString();
  auto* login = delegate.loginVC();
  ASSERT_TRUE(login);
  ui::TextField* account = nullptr;
  ui::TextField* password = nullptr;
  for (ui::TextField* f : driver->findAll<ui::TextField>(login->view()))
    (f->isSecureTextEntry() ? password : account) = f;
  ASSERT_TRUE(account && password);
  shot("09-login");
  // Each field takes the focus where it is tapped, with the host's editor over its text.
  for (ui::TextField* field : {account, password}) {
    ASSERT_TRUE(tap(field)) << win->lastFailure().toStdString();
    EXPECT_EQ(driver->focusedField(), field);
    auto* editor = qobject_cast<QLineEdit*>(win->focusWidget());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->geometry(), field->convertRectTo(field->textRectForBounds(field->bounds()), nullptr).toAlignedRect());
  }
  ASSERT_TRUE(tap(account)) << win->lastFailure().toStdString();
  win->typeKeys(QStringLiteral("demo"));
  EXPECT_EQ(account->text(), "demo");
  shot("10-login-account-typed");
  // The keyboard's 下一项 moves on to the password.
  std::optional<ui::Keyboard::Key> next;
  for (const auto& k : ui::Keyboard::shared().keys())
    if (k.kind == ui::Keyboard::Key::Return) next = k;
  ASSERT_TRUE(next);
  EXPECT_EQ(next->text, QStringLiteral("下一项"));
  win->touchTap(next->rect.center());
  EXPECT_EQ(driver->focusedField(), password);
  win->typeKeys(QStringLiteral("secret"));
  EXPECT_EQ(password->text(), "secret");
  shot("11-login-password-typed");
  ASSERT_TRUE(tapText(QStringLiteral("登录"))) << win->lastFailure().toStdString();
  ASSERT_TRUE(waitFor([&] { return qobject_cast<ZQRewardViewController*>(top()) != nullptr; }));
  EXPECT_EQ(ZQUserManager::shareUserManager().activeUser()->account, "demo");
  // The tip page: its bar and title, the amounts and the tip button, and a way back.
  EXPECT_TRUE(driver->isVisibleOnScreen(driver->findByText(QStringLiteral("打赏鼓励"), top()->view())));
  EXPECT_TRUE(driver->isVisibleOnScreen(driver->findByText(QStringLiteral("请选择打赏金额"), top()->view())));
  EXPECT_TRUE(driver->isVisibleOnScreen(qobject_cast<ZQRewardViewController*>(top())->rewardButton()));
  // The login's success tip goes by itself.
  EXPECT_TRUE(waitFor([&] { return !ui::ProgressHud::isVisible(); }));
  shot("12-tip-page", 800);

  // ---- back out of every pushed screen ----
  while (tabNav()->viewControllers().size() > 1) {
    goBack();
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(top(), store);
  EXPECT_TRUE(tabBarShown());
  EXPECT_TRUE(tabNav()->isNavigationBarHidden());
  // The banner went on turning meanwhile: its pages show their pictures once they come.
  EXPECT_TRUE(waitFor([&] { return bannerPicturesShown(store->view()); }));
  shot("13-store-again");

  // ---- the discovery tab's listener dynamics and the store's reading entry ----
  ASSERT_TRUE(tap(tabs()->customTabbar()->itemAt(2))) << win->lastFailure().toStdString();
  ASSERT_TRUE(waitFor([&] { return driver->isVisibleOnScreen(driver->findByText(QStringLiteral("听友动态"), top()->view())); }));
  ASSERT_TRUE(tapText(QStringLiteral("听友动态"))) << win->lastFailure().toStdString();
  ASSERT_TRUE(qobject_cast<ZQListenerDynamicVC*>(top()));
  EXPECT_FALSE(tabBarShown());
  EXPECT_TRUE(waitFor([&] { return qobject_cast<ZQListenerDynamicVC*>(top())->showState() != ZQListenerDynamicVC::ShowLoading; }));
  EXPECT_TRUE(picturesArrived(*driver));  // the avatars and the entries' covers
  shot("14-discovery-dynamics", 800);
  goBack();
  EXPECT_TRUE(tabBarShown());
  ASSERT_TRUE(tap(tabs()->customTabbar()->itemAt(0))) << win->lastFailure().toStdString();
  ASSERT_EQ(top(), store);
  ASSERT_TRUE(tapText(QStringLiteral("阅读"))) << win->lastFailure().toStdString();
  auto* reading = qobject_cast<ZQRHomeViewController*>(top());
  ASSERT_TRUE(reading);
  // The reader home with its shelf and store segments in its own bar.
  EXPECT_TRUE(driver->isVisibleOnScreen(reading->segmentedControl()));
  EXPECT_EQ(reading->segmentedControl()->titleForSegment(1), QStringLiteral("书城"));
  shot("15-store-reading");
  goBack(reading->zqrNavigationBar());
  EXPECT_EQ(top(), store);
  EXPECT_TRUE(tabBarShown());
}

// A start whose database file is damaged: once the first-run guide is closed, the first
// screen says what was lost and where the old file was kept, once.
class DamagedDatabaseStart : public WindowWalk {
 protected:
  void beforeLaunch() override {
    QByteArray garbage(64 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 131 + 7) % 251);
    ASSERT_TRUE(files::atomicWrite(Paths::documents() + QStringLiteral("/quarlo"), garbage));
  }
};

TEST_F(DamagedDatabaseStart, TheFirstScreenShownTellsWhatWasLostOnce) {
  const QString title = QStringLiteral("数据文件已损坏");
  ZQLaunchGuideWindow* guide = ZQLaunchGuideWindow::shareInstance();
  ASSERT_FALSE(guide->isHidden());
  EXPECT_FALSE(driver->isVisibleOnScreen(driver->findByText(title))) << "not under the guide";
  for (int i = 0; i < 5 && !driver->isVisibleOnScreen(driver->findByText(QStringLiteral("立即体验"))); ++i)
    win->drag(QPointF(300, 300), QPointF(60, 300));
  ASSERT_TRUE(tapText(QStringLiteral("立即体验"))) << win->lastFailure().toStdString();
  ASSERT_TRUE(waitFor([&] { return guide->isHidden(); }));

  ASSERT_TRUE(waitFor([&] { return driver->isVisibleOnScreen(driver->findByText(title)); }))
      << "the replaced database is never told";
  const QStringList kept = QDir(Paths::documents()).entryList({QStringLiteral("quarlo.damaged-*")}, QDir::Files);
  ASSERT_EQ(kept.size(), 1);
  const QList<ui::View*> message = driver->findAllByText(QRegularExpression(QRegularExpression::escape(kept.first())));
  ASSERT_EQ(message.size(), 1) << "the alert names the kept file";
  EXPECT_TRUE(driver->isVisibleOnScreen(message.first()));
  EXPECT_EQ(driver->findAllByText(QRegularExpression(QStringLiteral("收听数据.*已丢失"))), message);
  shot("damaged-database-notice", 800);
  ASSERT_TRUE(tapText(QStringLiteral("知道了"))) << win->lastFailure().toStdString();
  ASSERT_TRUE(waitFor([&] { return !driver->findByText(title); }));

  // Once: another tab and back show no second alert.
  ASSERT_TRUE(tap(tabs()->customTabbar()->itemAt(2))) << win->lastFailure().toStdString();
  ASSERT_TRUE(tap(tabs()->customTabbar()->itemAt(0))) << win->lastFailure().toStdString();
  driver->advance(800);
  EXPECT_EQ(driver->findByText(title), nullptr);
}

}  // namespace
}  // namespace zq::test::window_walk_test
