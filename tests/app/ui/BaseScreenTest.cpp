// The base screen: what it sets up on loading and on each appearance, remote-control
// delivery across pushes and pops, exclusive touch, the base view model and the detail
// pushes; and the rendered bars of a base screen.
#include "PlayerFixture.h"
#include "detail/ui/PushViewController.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQBookDetail.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQBaseVCModel.h"
#include "screen/ui/ZQColorSetting.h"
#include "screen/ui/ZQCustomNavBar.h"
#include "screen/ui/ZQCustomNavigationItem.h"
#include "screen/ui/ZQNaviBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"

namespace zq::test::base_screen_test {
namespace {

// Counts how often it is asked to follow the player, in place of the shared way.
class CountingScreen : public ZQBaseVC, public ZQPlayStateDetecting {
 public:
  // Read once, while the view loads, so it has to be set before the screen is shown or pushed.
  bool withButton = false;
  int detections = 0;
  void viewDidLoad() override {
    ZQBaseVC::viewDidLoad();
    if (withButton) initPlayingBarItem(this);
  }
  // Replaces the shared behaviour without forwarding to it, so the count goes up and the button
  // itself is left as it was.
  void detectPlayManagerPlayState() override { ++detections; }
};

TEST_F(ScreenTest, LoadingSetsThePageUp) {
  auto* screen = new ZQBaseVC;
  show(screen);
  EXPECT_EQ(screen->view()->backgroundColor(), QColor(238, 238, 238));
  EXPECT_FALSE(screen->automaticallyAdjustsScrollViewInsets());
  EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
  EXPECT_TRUE(playingButtonAlwaysRight(screen));
  EXPECT_TRUE(screen->canBecomeFirstResponder());
}

// The boundary lies at 7.0. The 10.3 row guards against comparing versions as text, where "10.3"
// would sort before "7.0" and wrongly give no edges.
TEST_F(ScreenTest, ExtendedLayoutEdgesFollowTheSystemVersion) {
  const struct {
    const char* system;
    int edges;
  } cases[] = {{"6.1", ZQRectEdgeNone}, {"7.0", ZQRectEdgeAll}, {"10.3", ZQRectEdgeAll}};
  for (const auto& c : cases) {
    // The profile is in place before the screen exists, so whichever step reads the system
    // version, construction or loading, sees the one under test.
    Device::setProfile(profileWith(QString::fromLatin1(c.system)));
    ZQBaseVC screen;
    // Called for its side effect: the first request for the view loads it, and the edges are
    // checked after that.
    screen.view();
    EXPECT_EQ(edgesForExtendedLayout(&screen), c.edges) << c.system;
  }
}

TEST_F(ScreenTest, OnlyScreensWithAButtonFollowThePlayerOnAppearing) {
  auto* plain = new CountingScreen;
  show(plain);
  EXPECT_EQ(plain->detections, 0);
  auto* withButton = new CountingScreen;
  withButton->withButton = true;
  nav->pushViewController(withButton, false);
  driver->settle();
  EXPECT_EQ(withButton->detections, 1);
  // Covers the button's screen and uncovers it again. The pop is a second appearance, so the count
  // goes from 1 to 2: the player is followed on each appearance and not just when the view loads.
  nav->pushViewController(new ZQBaseVC, false);
  driver->settle();
  nav->popViewController(false);
  driver->settle();
  EXPECT_EQ(withButton->detections, 2);
  EXPECT_EQ(plain->detections, 0);
}

TEST_F(ScreenTest, NavigationBarIsHiddenUnlessTheScreenAsksForIt) {
  auto* shows = new ZQBaseVC;
  shows->setShowNavigaitionBar(true);
  show(shows);
  EXPECT_FALSE(nav->isNavigationBarHidden());
  // This screen leaves the setting at its default, so its appearance hides the bar that the first
  // screen had showing.
  nav->pushViewController(new ZQBaseVC, false);
  driver->settle();
  EXPECT_TRUE(nav->isNavigationBarHidden());
  // Popping back to a screen that wants the bar does not bring it back by itself.
  nav->popViewController(false);
  driver->settle();
  EXPECT_TRUE(nav->isNavigationBarHidden());
  // The bar is still hidden from the step before. Showing it by hand gives the last push something
  // to hide; without this the final check would hold whatever the push did.
  nav->setNavigationBarHidden(false);
  nav->pushViewController(new ZQBaseVC, false);
  driver->settle();
  EXPECT_TRUE(nav->isNavigationBarHidden());
}

TEST_F(ScreenTest, RemoteControlDeliveryIsHandedOverOnPushAndPop) {
  Application& app = Application::shared();
  // Starts from a known "off", so that the first check proves delivery was switched on by the
  // screen appearing and not left on by earlier code.
  app.endReceivingRemoteControlEvents();
  auto* first = new ZQBaseVC;
  show(first);
  EXPECT_TRUE(app.isReceivingRemoteControlEvents());
  // The steps share one stack and depend on their order: each pop removes the screen pushed by the
  // step before. The plain screen is the one that must end with delivery off, and leaving it must
  // switch delivery on again for the base screen underneath.
  const struct {
    const char* step;
    std::function<void()> run;
    bool receiving;
  } steps[] = {
      {"push a base screen", [&] { nav->pushViewController(new ZQBaseVC, true); }, true},
      {"pop back to a base screen", [&] { nav->popViewController(true); }, true},
      {"push a plain screen", [&] { nav->pushViewController(new ui::ViewController, true); }, false},
      {"pop back from it", [&] { nav->popViewController(true); }, true},
  };
  for (const auto& s : steps) {
    s.run();
    // Half the steps are animated pushes and the rest animated pops, so the state is read after
    // the transition and its appearance callbacks have run.
    driver->settle();
    EXPECT_EQ(app.isReceivingRemoteControlEvents(), s.receiving) << s.step;
  }
  // The application object is shared by the whole process, so delivery is switched off again for
  // whatever runs next.
  app.endReceivingRemoteControlEvents();
}

TEST_F(ScreenTest, ExclusiveTouchReachesControlsButNotTheirInsides) {
  ui::View root;
  auto* container = new ui::View;
  auto* inner = new ui::View;
  auto* nested = new ui::Button;
  auto* button = new ui::Button;
  auto* labelInButton = new ui::Label(QStringLiteral("播放"));
  auto* plainLabel = new ui::Label(QStringLiteral("标题"));
  root.addSubview(container);
  container->addSubview(inner);
  inner->addSubview(nested);
  root.addSubview(button);
  button->addSubview(labelInButton);
  root.addSubview(plainLabel);
  // Works on a bare view tree, with no screen involved. The walk marks the views below the given
  // one, not that view itself, and stops at a button: the button is marked while its title and
  // added subviews are left alone. Containers and plain labels are marked too, not just controls.
  ZQBaseVC::setExclusiveTouchForButtons(&root);
  const struct {
    const char* name;
    ui::View* view;
    bool exclusive;
  } cases[] = {{"the given view", &root, false},   {"container", container, true},
               {"nested container", inner, true}, {"button two levels down", nested, true},
               {"button", button, true},          {"label inside a button", labelInButton, false},
               {"plain label", plainLabel, true}, {"button's own title", button->titleLabel(), false}};
  for (const auto& c : cases) EXPECT_EQ(c.view->isExclusiveTouch(), c.exclusive) << c.name;
}

TEST(BaseViewModel, LoadsNothingAndAnswersNo) {
  ZQBaseVCModel model;
  // One counter serves both blocks, so zero at the end proves that neither success nor failure
  // ran. A subclass that doesn't override a load therefore leaves its caller waiting without any
  // answer.
  int calls = 0;
  auto success = [&](const QVariant&) { ++calls; };
  auto failure = [&](const std::shared_ptr<const ZQError>&) { ++calls; };
  model.loadDataWithSuccessBlock(success, failure);
  model.loadDataWithSuccessBlock(success, failure, true);
  model.loadDataWithSuccessListBlock(success, failure);
  model.loadDataWithSuccessListBlock(success, failure, false);
  model.loadMoreDataWithSuccessListBlock(success, failure);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(model.isCacheValid());
  EXPECT_FALSE(model.cachedData());
  EXPECT_FALSE(model.hasNextPage());
}

TEST_F(ScreenTest, DetailPushesOpenTheListArea) {
  auto* root = new ZQBaseVC;
  show(root);
  auto programme = std::make_shared<ZQProgramme>();
  programme->pId = 31;
  // The 2 is the list type and comes back from the detail screen unchanged. The view index of 1 is
  // not passed in: the push helper itself opens the list area.
  ZQLProgrammeDetailVC* p = pushProgrammeDetailVC(root, programme, nullptr, 2, nav);
  driver->settle();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(nav->topViewController(), p);
  EXPECT_EQ(p->viewIndex(), 1);
  EXPECT_EQ(p->contentActuallyListType(), 2);
  EXPECT_EQ(p->autoPlayingAudio(), nullptr);
  auto audio = std::make_shared<ZQProgrammeAudio>();
  ZQLProgrammeDetailVC* withAudio = pushProgrammeDetailVC(root, programme, audio, 0, nav);
  driver->settle();
  EXPECT_EQ(withAudio->autoPlayingAudio(), audio);
  // Two separate screens count as the same when they show the same programme, even though this one
  // was given an audio and another list type.
  EXPECT_TRUE(withAudio->isSameVC(p));

  auto detail = std::make_shared<ZQBookDetail>();
  detail->bId = 8;
  ZQBBookDetailVC* b = pushBookDetailVC(root, detail, nullptr, 1, nav);
  driver->settle();
  EXPECT_EQ(nav->topViewController(), b);
  EXPECT_EQ(b->viewIndex(), 1);
  EXPECT_EQ(b->sectionListType(), 1);
  EXPECT_FALSE(b->isSameVC(p));
  // Without a navigation controller the helper returns null and does not fall back on the one that
  // holds root, so callers must allow for a null result.
  EXPECT_EQ(pushBookDetailVC(root, detail, nullptr, 1, nullptr), nullptr);
}

// The first-style bar of a base screen: title, back button, a 4-character title button
// and the now-playing button, which goes leftmost while hidden.
class Downloads : public ZQBaseVC {
 public:
  // Null until viewDidLoad() has run, so it may be used only after the screen has been pushed and
  // settled.
  ui::Button* rightTitle = nullptr;
  void viewDidLoad() override {
    ZQBaseVC::viewDidLoad();
    setTitle(QStringLiteral("我的下载"));
    auto* content = new ui::Label(QStringLiteral("已下载 3 本书"));
    content->setFrame(QRectF(0, 100, 375, 40));
    content->setTextAlignment(ui::TextAlignment::Center);
    view()->addSubview(content);
    // The bar goes in before the title and items that are placed on it, and the playing item is
    // created before rightPlayingItem() is asked for it below.
    addCustomNavigationBar(this);
    setVCTitle(this, QStringLiteral("我的下载"));
    addLeftBackBarItem(this);
    rightTitle = setRightBarButtonItemWithTitle(this, QStringLiteral("全部删除"), this, [] {});
    initPlayingBarItem(this);
    // The list runs from the right edge inwards: the playing button is outermost and the title
    // button sits to its left, moving out to the edge while the playing button is hidden.
    setRightNaviBarItems(this, {rightPlayingItem(this), rightTitle});
  }
};

TEST_F(PlayerScreenTest, BaseScreenBarRendersInItsThreeLooks) {
  show(new ZQBaseVC);
  auto* screen = new Downloads;
  nav->pushViewController(screen, false);
  driver->settle();
  ZQNavigationBarPlayingButton* playing = rightPlayingItem(screen);
  // The looks build on one another and must keep this order. The history added for "still" is also
  // there for "animating", and "hidden" needs a player without any.
  const struct {
    const char* name;
    std::function<void()> arrange;
    bool hidden, animating;
    // Right-hand items end at 375 - 16 + 10 = 369. With the playing button shown, it starts at 319
    // and the title button at 319 - 8 - 60 = 251; with it hidden, the title button starts at 369 -
    // 60 = 309. The -1 is a filler that is never compared.
    double playingX, titleX;
  } looks[] = {
      {"hidden", [] {}, true, false, -1, 375 - 16 + 10 - 60},
      {"still", [&] { addHistory(12); }, false, false, 375 - 16 + 10 - 50, 375 - 16 + 10 - 50 - 8 - 60},
      {"animating", [&] { manager->apm_state().set(1); }, false, true, 375 - 16 + 10 - 50, 375 - 16 + 10 - 50 - 8 - 60},
  };
  for (const auto& look : looks) {
    look.arrange();
    // Changing the player's state is followed by an explicit request to the screen, which brings
    // the button in line before the layout is measured.
    detectPlayManagerPlayState(screen);
    driver->settle();
    SCOPED_TRACE(look.name);
    EXPECT_EQ(playing->isHidden(), look.hidden);
    EXPECT_EQ(playing->isAnimating(), look.animating);
    if (!look.hidden) {
      EXPECT_EQ(onScreen(playing).x(), look.playingX);
    }
    EXPECT_EQ(onScreen(screen->rightTitle).x(), look.titleX);
    // The title stays at half the 375 width in each look, so neither the right-hand items nor
    // their moves may push it aside.
    EXPECT_EQ(onScreen(customNavigationBarTitleView(screen)).center(), QPointF(187.5, 42));
    save(QStringLiteral("base_screen_bar_%1.png").arg(QLatin1String(look.name)));
  }
  EXPECT_EQ(misuseCount(), 0);
}

// The second bar style with its item view, back and title buttons.
class Ranking : public ZQBaseVC {
 public:
  void viewDidLoad() override {
    ZQBaseVC::viewDidLoad();
    setTitle(QStringLiteral("排行榜"));
    addCustomNaviBar(this);
    addLeftBackButton(this);
    setRightButtonWithTitle(this, QStringLiteral("筛选"), this, [] {});
    // The frame starts at 375 - 50 - 40 = 285 and ends at 335, leaving the last 40 points for the
    // title button. It spans 22 to 62 vertically, so its middle is at 42, the same height as the
    // title's centre.
    addRightNavigationPlayingButtonForFrame(this, QRectF(375 - 50 - 40, 22, 50, 40));
  }
};

TEST_F(PlayerScreenTest, SecondStyleBarRenders) {
  show(new ZQBaseVC);
  auto* screen = new Ranking;
  nav->pushViewController(screen, false);
  driver->settle();
  checkPlayManagerPlayState(screen);
  EXPECT_TRUE(rightPlayingItem(screen)->isHidden());
  addHistory(12);
  // The new history shows on the button after this second check; the earlier check had been made
  // with an empty history and left it hidden.
  checkPlayManagerPlayState(screen);
  driver->settle();
  EXPECT_FALSE(rightPlayingItem(screen)->isHidden());
  EXPECT_EQ(onScreen(customNaviItem(screen)->titleLabel()).center(), QPointF(187.5, 42));
  save(QStringLiteral("base_screen_second_style.png"));
}

}  // namespace
}  // namespace zq::test::base_screen_test
