// The launch covers: the first-run guide (pictures, colours, paging, hiding), the
// open-screen ad window (stay, skip, VIP members), and the window adaptation under the
// status bar.
#include "TabShellSupport.h"
#include "account/ZQUserManager.h"
#include "ads/ui/ZQOpenAdWindow.h"
#include "app/ui/ZQLaunchGuideVC.h"
#include "app/ui/ZQLaunchGuideWindow.h"
#include "models/ZQLaunchAd.h"
#include "models/ZQUser.h"
#include "platform/ui/Button.h"
#include "platform/ui/FirstFrame.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PageControl.h"
#include "screen/ui/WindowAdaptation.h"
#include "screen/ui/ZQScreenHooks.h"

namespace zq::test {
namespace {

// Runs the launch guide and the ad window in a headless UI with a controllable clock, then checks
// how key windows and view controllers adapt to system versions. Guide tests mostly go through
// showGuide, which fixes the device and launch state before the shared guide is first requested; a
// test that wants a second guide has to release the first. Ad tests pair prepareShowOpenAd with
// beginCountdownOpenAdShowTime and look at what the callback receives. The device profile,
// first-frame flag, status bar and signed-in user are static state shared by these tests, so
// set-up, tear-down and the loops reset what they changed.
class GuideDelegate : public QObject, public ZQLaunchGuideWindowDelegate {
 public:
  // The hidden flag is formatted as 0 or 1, so each entry records both which callback ran and
  // whether the window was still showing at that moment.
  void willHideGuideWindow(ZQLaunchGuideWindow* w) override { calls << QStringLiteral("will:%1").arg(w->isHidden()); }
  void didHideGuideWindow(ZQLaunchGuideWindow* w) override { calls << QStringLiteral("did:%1").arg(w->isHidden()); }
  QStringList calls;
};

class LaunchCoversTest : public TabShellTest {
 protected:
  void SetUp() override {
    TabShellTest::SetUp();
    ui::FirstFrame::resetForTesting();  // each guide is made before its launch's first frame
  }
  void TearDown() override {
    ZQLaunchGuideWindow::releaseSharedInstance();
    ZQOpenAdWindow::releaseSharedInstance();
    // The in-call flag and the active user are not tied to a window. A VIP left signed in would
    // make the next ad test show no ad at all.
    ui::StatusBar::setInCall(false);
    ZQUserManager::shareUserManager().forgetInMemorySession();
    TabShellTest::TearDown();
  }
  // A guide window on this device after this launch state, shown.
  ZQLaunchGuideWindow* showGuide(const DeviceProfile& profile, int launchState) {
    // Profile and launch state must both be in place before shareInstance() below, because the
    // guide's pictures, colours and button position depend on them.
    Device::setProfile(profile);
    launchAs(launchState);
    // Resetting first destroys the old driver before the new one is constructed; assigning from
    // make_unique alone would have both alive for a moment.
    driver.reset();
    driver = std::make_unique<ui::UiDriver>();
    driver->holdFirstFrame();  // the test shows it once it has seen the guide before it
    ZQLaunchGuideWindow* guide = ZQLaunchGuideWindow::shareInstance();
    guide->showGuideViews();
    driver->settle();
    return guide;
  }
};

TEST_F(LaunchCoversTest, GuidePicturesAndColoursFollowDeviceAndLaunchState) {
  const QColor green(37, 191, 160);
  const struct Case {
    const char* name;
    DeviceProfile profile;
    int state;
    // The length of this list is also the expected page count: four for the fresh install, three
    // for the upgrades.
    QStringList pictures;
    QColor tint, dots, currentDot;
  } cases[] = {
      {"4.7-inch fresh install", DeviceProfile::phone375x667(), 1,
       {"guide01_iphone6plus.jpg", "guide02_iphone6plus.jpg", "guide03_iphone6plus.jpg", "guide04_iphone6plus.jpg"},
       green, QColor(207, 232, 227), QColor(56, 192, 165)},
      {"pad upgrade", DeviceProfile::tablet768x1024(), 2,
       {"guide11_ipad.jpg", "guide12_ipad.jpg", "guide13_ipad.jpg"}, Qt::white, QColor(255, 255, 255, 153), Qt::white},
      {"3.5-inch upgrade", DeviceProfile::phone320x480(), 2,
       {"guide11_iphone4.jpg", "guide12_iphone4.jpg", "guide13_iphone4.jpg"}, Qt::white, QColor(255, 255, 255, 153),
       Qt::white},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZQLaunchGuideWindow* guide = showGuide(c.profile, c.state);
    ZQLaunchGuideVC* vc = guide->guideVC();
    EXPECT_EQ(guide->windowLevel(), ui::kWindowLevelAlert + 1);
    EXPECT_EQ(guide->frame(), QRectF(QPointF(0, 0), c.profile.screenSize()));
    EXPECT_EQ(vc->totalScrollPageView(), c.pictures.size());
    EXPECT_EQ(vc->guideImages(), c.pictures);
    ASSERT_EQ(vc->guideViews().size(), c.pictures.size());
    // The first frame shows the first page: only its picture is loaded before it, the
    // others right after it.
    EXPECT_EQ(vc->guideViews()[0]->image().name(), c.pictures[0]);
    // Starts at 1 because page 0 is the one picture allowed before the first frame.
    for (int k = 1; k < c.pictures.size(); ++k) EXPECT_TRUE(vc->guideViews()[k]->image().isNull()) << k;
    // Marking the frame as shown releases the deferred picture loading, and settle() lets it run.
    // The button checks below need this too, since the button is made with the last page.
    ui::FirstFrame::markShown();
    driver->settle();
    for (int k = 0; k < c.pictures.size(); ++k) {
      EXPECT_EQ(vc->guideViews()[k]->image().name(), c.pictures[k]);
      // Pages lie side by side, one screen width each: on a 375-point phone they start at 0, 375,
      // 750 and 1125, giving a content width of 1500.
      EXPECT_EQ(vc->guideViews()[k]->frame().x(), c.profile.width * k);
    }
    EXPECT_EQ(vc->contentSrcollView()->contentSize(), QSizeF(c.profile.width * c.pictures.size(), c.profile.height));
    EXPECT_EQ(vc->pageControl()->pageIndicatorTintColor(), c.dots);
    EXPECT_EQ(vc->pageControl()->currentPageIndicatorTintColor(), c.currentDot);
    ui::Button* enter = vc->enterBtn();
    EXPECT_EQ(enter->superview(), vc->guideViews().last());
    EXPECT_EQ(enter->titleColorForState(ui::StateNormal), c.tint);
    EXPECT_EQ(enter->layer().borderColor(), c.tint);
    // Two device pixels expressed in points: with a scale of 2 the border is 1 point wide.
    EXPECT_EQ(enter->layer().borderWidth(), 2 / c.profile.scale);
    // Distance from the screen's bottom to the button's top edge, not its lower edge. On a
    // 480-point screen the 42-point button spans 430 to 472; on a 667-point one it spans 597 to
    // 639.
    const double bottom = c.profile.height <= 480 ? 50 : 70;
    EXPECT_EQ(enter->frame(), QRectF((c.profile.width - 140) / 2, c.profile.height - bottom, 140, 42));
    ZQLaunchGuideWindow::releaseSharedInstance();
    // Without this the next guide would be made after a shown first frame, and the check that its
    // later pages are still empty would fail.
    ui::FirstFrame::resetForTesting();
  }
}

// Does not use showGuide, which would call showGuideViews(); here the guide must stay hidden.
TEST_F(LaunchCoversTest, NormalLaunchMakesAnEmptyGuideThatIsNeverShown) {
  Device::setProfile(DeviceProfile::phone375x667());
  launchAs(3);
  driver.reset();
  driver = std::make_unique<ui::UiDriver>();
  ZQLaunchGuideVC* vc = ZQLaunchGuideWindow::shareInstance()->guideVC();
  vc->view();
  // The page count is 3 although there are no pictures or page views, so it cannot be used as an
  // index limit for guideViews() in this state.
  EXPECT_EQ(vc->totalScrollPageView(), 3);
  EXPECT_TRUE(vc->guideImages().isEmpty());
  EXPECT_TRUE(vc->guideViews().isEmpty());
  EXPECT_EQ(vc->enterBtn(), nullptr) << "no last page, no button";
  EXPECT_TRUE(ZQLaunchGuideWindow::shareInstance()->isHidden());
}

TEST_F(LaunchCoversTest, SwipesMoveTheIndicatorWhichHidesOnTheLastPage) {
  ZQLaunchGuideWindow* guide = showGuide(DeviceProfile::phone375x667(), 1);
  ZQLaunchGuideVC* vc = guide->guideVC();
  ui::PageControl* dots = vc->pageControl();
  ui::ScrollView* pager = vc->contentSrcollView();
  // Before the first frame was shown (its work not run yet), a swipe loads the picture of
  // the page it brings into view.
  // The last page's button comes with that page.
  for (int page = 1; page <= 3; ++page) {
    EXPECT_TRUE(vc->guideViews()[page]->image().isNull()) << page;
    // Still null on the third pass too, just before the drag to page 3: the button appears only
    // when that page is brought in.
    EXPECT_EQ(vc->enterBtn(), nullptr) << page;
    driver->dragTo(pager, QPointF(375.0 * page, 0));
    EXPECT_FALSE(vc->guideViews()[page]->image().isNull()) << page;
    EXPECT_EQ(dots->currentPage(), page);
    // Page numbers start at 0, so 3 is the last of the four fresh-install pages.
    EXPECT_EQ(dots->isHidden(), page == 3) << page;
  }
  ASSERT_NE(vc->enterBtn(), nullptr);
  EXPECT_EQ(vc->enterBtn()->superview(), vc->guideViews().last());
  // Going back one page must bring the dots back; hiding them is not permanent.
  driver->dragTo(pager, QPointF(375.0 * 2, 0));
  EXPECT_EQ(dots->currentPage(), 2);
  EXPECT_FALSE(dots->isHidden());
  // The last page's button hides the guide: the delegate hears it before and after.
  driver->dragTo(pager, QPointF(375.0 * 3, 0));
  GuideDelegate delegate;
  guide->setDelegate(&delegate, &delegate);
  ASSERT_TRUE(driver->tapText(QStringLiteral("立即体验"))) << driver->lastFailure().toStdString();
  driver->settle();
  // The first call arrives while the window is still visible, the second once it is already
  // hidden.
  EXPECT_EQ(delegate.calls, QStringList({"will:0", "did:1"}));
  EXPECT_TRUE(guide->isHidden());
  EXPECT_FALSE(guide->isKeyWindow());
  EXPECT_EQ(guide->alpha(), 0);
}

TEST_F(LaunchCoversTest, LaunchPictureCoversTheGuideForTwoSecondsOnSmallPhonesOnly) {
  ZQLaunchGuideWindow* guide = showGuide(DeviceProfile::phone320x480(), 1);
  ui::ImageView* cover = guide->guideVC()->launchView();
  ASSERT_NE(cover->superview(), nullptr);
  EXPECT_EQ(cover->image().name(), QStringLiteral("launch3_ad_bg"));
  EXPECT_FALSE(cover->isHidden());
  shot(QStringLiteral("launch-cover-320x480.png"));
  // The two steps end at 1999 ms and 2001 ms, one on each side of the two-second limit.
  driver->advance(1999);
  EXPECT_FALSE(cover->isHidden());
  driver->advance(2);
  EXPECT_TRUE(cover->isHidden());
  // The large phone needs its own guide; the shared one was built for the small screen.
  ZQLaunchGuideWindow::releaseSharedInstance();
  guide = showGuide(DeviceProfile::phone375x667(), 1);
  // On the larger phone the cover object still exists but is in no view tree, so the check looks
  // at its superview rather than its hidden flag.
  EXPECT_EQ(guide->guideVC()->launchView()->superview(), nullptr);
}

TEST_F(LaunchCoversTest, GuidePagesRendered) {
  const struct {
    const char* name;
    DeviceProfile profile;
    int state;
  } cases[] = {{"guide-phone-fresh", DeviceProfile::phone375x667(), 1},
               {"guide-pad-upgrade", DeviceProfile::tablet768x1024(), 2},
               {"guide-320-fresh", DeviceProfile::phone320x568(), 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZQLaunchGuideWindow* guide = showGuide(c.profile, c.state);
    const QList<ui::ImageView*> pages = guide->guideVC()->guideViews();
    ASSERT_FALSE(pages.isEmpty());
    // The first page's picture fills the screen; the enter button waits on the last page.
    EXPECT_TRUE(driver->isVisibleOnScreen(pages.first()));
    EXPECT_FALSE(pages.first()->image().isNull());
    // The first frame is held back and the last page not reached, so enterBtn() is still null
    // here, as in the swipe test. The expectation needs false as the answer for a missing view.
    EXPECT_FALSE(driver->isVisibleOnScreen(guide->guideVC()->enterBtn()));
    shot(QStringLiteral("%1-first.png").arg(QString::fromLatin1(c.name)));
    ui::ScrollView* pager = guide->guideVC()->contentSrcollView();
    // The offset where the last page begins: 1500 - 375 = 1125 for four phone pages, 2304 - 768 =
    // 1536 for three pad pages. One drag jumps there without stopping on the pages between.
    driver->dragTo(pager, QPointF(pager->contentSize().width() - c.profile.width, 0));
    EXPECT_TRUE(driver->isVisibleOnScreen(pages.last()));
    EXPECT_FALSE(pages.last()->image().isNull());
    EXPECT_TRUE(driver->isVisibleOnScreen(guide->guideVC()->enterBtn()));
    shot(QStringLiteral("%1-last.png").arg(QString::fromLatin1(c.name)));
    EXPECT_TRUE(guide->guideVC()->pageControl()->isHidden());
    ZQLaunchGuideWindow::releaseSharedInstance();
  }
}

// ---- the open-screen ad window ----

std::shared_ptr<ZQLaunchAd> makeAd(qint64 stay, const QString& title, qint64 action = 1) {
  auto ad = std::make_shared<ZQLaunchAd>();
  ad->adName = QStringLiteral("新书上架");
  ad->adTitle = title;
  ad->adAction = action;
  // The stay is in seconds, while the driver's clock counts milliseconds: 4 here means 4000 in the
  // advance() calls.
  ad->setAdStayTime(stay);
  return ad;
}

TEST_F(LaunchCoversTest, AdWindowStaysItsTimeAndHandsOverWhatTheUserChose) {
  show(new ZQBaseVC);
  ZQOpenAdWindow* w = ZQOpenAdWindow::shareInstance();
  QList<std::shared_ptr<ZQLaunchAd>> handed;
  const auto block = [&handed](const std::shared_ptr<ZQLaunchAd>& ad) { handed << ad; };
  int hiddenChanges = 0;
  // Counts only changes to hidden, so showing the window again does not raise the number.
  w->observeHidden(nullptr, [&hiddenChanges](bool hidden) { hiddenChanges += hidden ? 1 : 0; });

  // The launch picture comes with the first showing (a launch with the guide never shows
  // this window).
  EXPECT_TRUE(w->bgImgView()->image().isNull());
  // Timed out: the block gets nothing after the stay, then the window fades and hides.
  auto ad = makeAd(4, QStringLiteral("立即查看"));
  w->prepareShowOpenAd(ad, block);
  EXPECT_EQ(w->bgImgView()->image().name(), QStringLiteral("launch6_ad_bg"));
  EXPECT_EQ(w->bgImgView()->frame(), w->bounds());
  EXPECT_TRUE(w->isKeyWindow());
  EXPECT_FALSE(w->tagLabel()->isHidden());
  EXPECT_EQ(w->enterBtn()->superview(), w->lanuchAdView());
  EXPECT_FALSE(w->jumpBtn()->isHidden());
  EXPECT_TRUE(UserDefaults::standard().contains(QStringLiteral("ShowLaunchAdImageIntervalKey")));
  w->beginCountdownOpenAdShowTime();
  // Stops 1 ms short of the four seconds, so the next single step proves the exact moment of
  // leaving.
  driver->advance(3999);
  EXPECT_TRUE(handed.isEmpty());
  driver->advance(1);
  driver->settle();
  ASSERT_EQ(handed.size(), 1);
  // A null ad tells the callback that there is nothing to open; a tap on the picture hands over
  // the ad itself.
  EXPECT_EQ(handed[0], nullptr);
  EXPECT_TRUE(w->isHidden());
  EXPECT_EQ(hiddenChanges, 1);
  // The ad window took key status when shown, and has to give it back to the ordinary window when
  // it hides.
  EXPECT_TRUE(window->isKeyWindow());

  // Skipped after a second: nothing handed on at once; the pending stay only clears the mark.
  handed.clear();
  w->prepareShowOpenAd(makeAd(4, QString(), 2), block);
  EXPECT_TRUE(w->tagLabel()->isHidden());
  EXPECT_EQ(w->enterBtn()->superview(), nullptr);
  w->beginCountdownOpenAdShowTime();
  driver->advance(1000);
  ASSERT_TRUE(driver->tap(w->jumpBtn()));
  driver->settle();
  // The skip calls the block once, right away. The countdown begun before it is still pending,
  // with 3000 ms left.
  EXPECT_EQ(handed.size(), 1);
  EXPECT_TRUE(w->isMauTouchEnterBtn());
  // 1000 + 3000 ms reaches the end of the original stay. It finds the touch mark set, clears it
  // and does not call the block a second time.
  driver->advance(3000);
  EXPECT_EQ(handed.size(), 1);
  EXPECT_FALSE(w->isMauTouchEnterBtn());

  // The ad picture opens the ad.
  handed.clear();
  w->prepareShowOpenAd(ad, block);
  w->beginCountdownOpenAdShowTime();
  ASSERT_TRUE(driver->tap(w->lanuchAdImgV()));
  driver->settle();
  ASSERT_EQ(handed.size(), 1);
  EXPECT_EQ(handed[0], ad);

  // Repeated countdowns, and a show begun inside an earlier show's stay, leave once per show.
  handed.clear();
  // Lets the 4000 ms stay left over from the picture tap run out before the timings below start.
  // The empty check further down also shows that it handed nothing on.
  driver->advance(5000);
  w->prepareShowOpenAd(ad, block);
  w->beginCountdownOpenAdShowTime();
  driver->advance(1000);
  // Counted from this show's start, the first countdown would end at 4000 ms and this one at 5000
  // ms; together they may leave only once.
  w->beginCountdownOpenAdShowTime();
  driver->advance(2000);
  w->prepareShowOpenAd(makeAd(4, QString(), 2), block);  // 3 s into the first stay
  w->beginCountdownOpenAdShowTime();
  driver->advance(2000);  // the first show's stays would have run out here
  EXPECT_TRUE(handed.isEmpty());
  EXPECT_FALSE(w->isHidden());
  // The second show began at 3000 ms, so its own stay ends at 7000 ms, which this step reaches
  // exactly.
  driver->advance(2000);
  driver->settle();
  EXPECT_EQ(handed.size(), 1);
  // Long enough for any forgotten countdown to fire, which would show up as a second entry.
  driver->advance(10000);
  driver->settle();
  EXPECT_EQ(handed.size(), 1);
  EXPECT_TRUE(w->isHidden());
}

TEST_F(LaunchCoversTest, AdWindowShowsNothingToVipMembersAndLeavesAtOnce) {
  show(new ZQBaseVC);
  auto vip = std::make_shared<ZQUser>();
  vip->userId = 501;
  vip->feeType = 3;
  ZQUserManager::shareUserManager().setActiveUser(vip);
  ZQOpenAdWindow* w = ZQOpenAdWindow::shareInstance();
  int calls = 0;
  // Starts as a real ad so that the null check at the end proves the callback delivered null,
  // rather than the variable never having been touched.
  std::shared_ptr<ZQLaunchAd> got = makeAd(1, {});
  w->prepareShowOpenAd(makeAd(4, QStringLiteral("看看")), [&](const std::shared_ptr<ZQLaunchAd>& ad) {
    ++calls;
    got = ad;
  });
  EXPECT_TRUE(w->lanuchAdView()->isHidden());
  EXPECT_EQ(w->curShowAd(), nullptr);
  EXPECT_TRUE(w->tagLabel()->isHidden());
  // The interval mark is written only when an ad is really shown; the previous test sees it
  // present after an ordinary showing.
  EXPECT_FALSE(UserDefaults::standard().contains(QStringLiteral("ShowLaunchAdImageIntervalKey")));
  w->beginCountdownOpenAdShowTime();
  // No time is advanced: with no current ad the countdown must finish without waiting for the four
  // seconds passed in.
  driver->settle();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(got, nullptr);
  EXPECT_TRUE(w->isHidden());
}

// ---- adaptations ----

TEST_F(LaunchCoversTest, KeyWindowRootViewSitsUnderTheStatusBar) {
  installWindowAdaptation();
  installWindowAdaptation();  // once only
  const struct {
    const char* system;
    bool inCall;
    double y;
  } cases[] = {{"9.3", false, 0}, {"7.0", false, 0}, {"6.1", false, 20}, {"6.1", true, 20}, {"9.3", true, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.system << (c.inCall ? " in call" : ""));
    Device::setProfile(profileWith(QString::fromLatin1(c.system)));
    ui::StatusBar::setInCall(c.inCall);
    ui::Window w;
    // Starting at y = 7 shows that the adaptation sets the position instead of adding to it: the
    // results are 0 or 20, never 27. Width and height must survive unchanged.
    auto* root = new ui::View(QRectF(0, 7, 375, 667));
    w.setRootView(root);
    w.makeKeyAndVisible();
    EXPECT_EQ(root->frame(), QRectF(0, c.y, 375, 667));
    // Gives up key status before the window goes out of scope at the end of the pass.
    w.resignKey();
  }
  ui::StatusBar::setInCall(false);
  ui::Window empty;
  empty.makeKeyAndVisible();  // nothing to move, nothing breaks
  EXPECT_TRUE(empty.subviews().isEmpty());
  empty.resignKey();
}

TEST_F(LaunchCoversTest, DefaultAdaptationDropsExtendedEdgesFromSevenOn) {
  for (const auto& [system, expected] : {std::pair{"9.3", int(ZQRectEdgeNone)}, std::pair{"6.1", int(ZQRectEdgeAll)}}) {
    Device::setProfile(profileWith(QString::fromLatin1(system)));
    ui::ViewController plain;
    // Starts from the opposite of the 9.3 result, so that case passes only if the call changed
    // something. On 6.1 the value must stay as set here.
    setEdgesForExtendedLayout(&plain, ZQRectEdgeAll);
    adpatIOS_Seven(&plain);
    EXPECT_EQ(edgesForExtendedLayout(&plain), expected) << system;
    ZQBaseVC base;  // brings its own version: all edges from 7.0 on
    // The reverse of the plain controller: None has to become All on 9.3 and remain None on 6.1.
    setEdgesForExtendedLayout(&base, ZQRectEdgeNone);
    adpatIOS_Seven(&base);
    // system is a plain character pointer; wrapping the literal in std::string compares the text
    // instead of two addresses.
    EXPECT_EQ(edgesForExtendedLayout(&base), system == std::string("9.3") ? int(ZQRectEdgeAll) : int(ZQRectEdgeNone));
  }
}

}  // namespace
}  // namespace zq::test
