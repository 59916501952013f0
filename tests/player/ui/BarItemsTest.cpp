// The navigation-bar items of each kind, their frame animations, use types and touches,
// and the loading play button's spin.
#include <gtest/gtest.h>

#include "platform/foundation/Device.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "player/ui/ZQLoadingPlayButton.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "support/TestSupport.h"

#include <cmath>

namespace zq::test {
namespace {

using Factory = ZQNavigationBarPlayingButton* (*)(const QRectF&, ZQNavigationBarPlayingButton::Action);

// Runs each factory through one table. A row holds what that factory must produce, and its type
// number also labels a failure, so a new kind needs a row of its own here.
TEST(BarItems, EachKindBuildsItsPictureAndFrames) {
  struct Case {
    Factory make;
    int type;
    QSizeF picture;
    // The download row is the off-centre one: its 22 by 33 picture centred on (15, 14) spans x 4
    // to 26 and y -2.5 to 30.5, so it sticks out a little above the item.
    QPointF centre;  // in an item of 0, 0, 40, 40
    ui::ContentMode mode;
    int frames;
    const char* first;
    const char* last;
    // Length of one full run, not of a frame: 29 frames in 2.9 seconds make 0.1 seconds each,
    // while the 11 download frames share 1.0 second.
    double seconds;
    // The picture at rest need not be the first frame: the playing kinds rest on playing_01 though
    // their run begins at playing_00, and download rests on download_08 from the middle of its
    // run.
    const char* still;
    bool edit;
  } cases[] = {
      {&ZQNavigationBarPlayingButton::instancePlayingItemWithFrame, 0, {36, 36}, {20, 20}, ui::ContentMode::Center, 29,
       "playing_00", "playing_28", 2.9, "playing_01", false},
      {&ZQNavigationBarPlayingButton::instanceSearchItemWithFrame, 1, {19, 19}, {20, 20},
       ui::ContentMode::ScaleAspectFit, 0, "", "", 0, "search", false},
      {&ZQNavigationBarPlayingButton::instancePlayAndEditItemWithFrame, 4, {36, 36}, {20, 20}, ui::ContentMode::Center,
       29, "playing_00", "playing_28", 2.9, "playing_01", true},
      {&ZQNavigationBarPlayingButton::instanceDownloadItemWithFrame, 5, {22, 33}, {15, 14}, ui::ContentMode::Center, 11,
       "download_01", "download_11", 1.0, "download_08", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    std::unique_ptr<ZQNavigationBarPlayingButton> item(c.make(QRectF(0, 0, 40, 40), {}));
    EXPECT_EQ(item->buttonType(), c.type);
    ui::ImageView* picture = item->playingImage();
    EXPECT_EQ(picture->frame().size(), c.picture);
    EXPECT_EQ(picture->center(), c.centre);
    EXPECT_EQ(picture->contentMode(), c.mode);
    EXPECT_EQ(picture->image().name(), QString::fromLatin1(c.still));
    const QList<ui::Image> frames = picture->animationImages();
    // Asserted rather than expected, so that first() and last() below are not reached on an empty
    // list when a row promises frames.
    ASSERT_EQ(frames.size(), c.frames);
    if (c.frames) {
      EXPECT_EQ(frames.first().name(), QString::fromLatin1(c.first));
      EXPECT_EQ(frames.last().name(), QString::fromLatin1(c.last));
      EXPECT_DOUBLE_EQ(picture->animationDuration(), c.seconds);
    }
    // Kinds without an edit mode return null here, so callers must check the label before using
    // it.
    EXPECT_EQ(item->editTextLabel() != nullptr, c.edit);
    EXPECT_EQ(item->subviews().last(), picture) << "the picture is on top";
  }
}

TEST(BarItems, AnimationStartsAndStopsBackToTheStillPicture) {
  for (Factory make : {&ZQNavigationBarPlayingButton::instancePlayingItemWithFrame,
                       &ZQNavigationBarPlayingButton::instanceDownloadItemWithFrame}) {
    std::unique_ptr<ZQNavigationBarPlayingButton> item(make(QRectF(0, 0, 40, 40), {}));
    // Read before the first start, so the same check serves both kinds, whose resting pictures
    // differ.
    const QString still = item->playingImage()->image().name();
    item->runAnimation(true);
    // Starts are not counted: after two of them a single stop must still end the animation.
    item->runAnimation(true);
    EXPECT_TRUE(item->isAnimating());
    item->runAnimation(false);
    EXPECT_FALSE(item->isAnimating());
    EXPECT_EQ(item->playingImage()->image().name(), still);
  }
  // The search item has no frames: nothing visible changes.
  std::unique_ptr<ZQNavigationBarPlayingButton> search(
      ZQNavigationBarPlayingButton::instanceSearchItemWithFrame(QRectF(0, 0, 40, 40), {}));
  search->runAnimation(true);
  search->runAnimation(false);
  EXPECT_EQ(search->playingImage()->image().name(), QStringLiteral("search"));
}

TEST(BarItems, UseTypeSwitchesPictureAndEditText) {
  std::unique_ptr<ZQNavigationBarPlayingButton> item(
      ZQNavigationBarPlayingButton::instancePlayAndEditItemWithFrame(QRectF(0, 0, 50, 40), {}));
  ui::Label* edit = item->editTextLabel();
  EXPECT_EQ(item->useType(), 1);
  EXPECT_EQ(edit->text(), QStringLiteral("编辑"));
  // The label does not follow the item's width: in this item 50 wide, a 40 by 20 label centred on
  // (20, 20) covers x 0 to 40, leaving the last 10 points free.
  EXPECT_EQ(edit->center(), QPointF(20, 20));
  EXPECT_EQ(edit->frame().size(), QSizeF(40, 20));
  EXPECT_TRUE(edit->isHidden());
  EXPECT_EQ(item->accessibilityLabel(), QStringLiteral("正在收听"));
  item->setUseType(2);
  EXPECT_TRUE(item->playingImage()->isHidden());
  EXPECT_FALSE(edit->isHidden());
  EXPECT_EQ(item->accessibilityLabel(), QStringLiteral("编辑"));
  item->setUseType(7);  // only stored
  EXPECT_EQ(item->useType(), 7);
  // Still hidden from use type 2: an unknown value leaves the visibility as the last known type
  // set it, so the outcome depends on what came before.
  EXPECT_TRUE(item->playingImage()->isHidden());
  item->setUseType(1);
  EXPECT_FALSE(item->playingImage()->isHidden());
  EXPECT_TRUE(edit->isHidden());
}

// Puts a download item on the root screen of a navigation controller in a live window. The item's
// callback records its count and arguments in the fixture, so tests can tell who called and how
// often.
class BarItemTouches : public ::testing::Test {
 protected:
  void SetUp() override {
    // The driver is made first and released last, because both SetUp and TearDown settle through
    // it while the window exists.
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    screen = new ui::ViewController;
    nav = new ui::NavigationController(screen);
    ui::ViewController::setRootViewController(window.get(), nav);
    window->makeKeyAndVisible();
    driver->settle();
    item = ZQNavigationBarPlayingButton::instanceDownloadItemWithFrame(
        QRectF(300, 120, 40, 40), [this](ZQNavigationBarPlayingButton* sender, ui::NavigationController* n) {
          ++calls;
          gotItem = sender;
          gotNav = n;
        });
    // The controller set here is the one the callback receives as its second argument; the tests
    // compare it with gotNav.
    item->setNavigationController(nav);
    screen->view()->addSubview(item);
    driver->settle();
  }
  void TearDown() override {
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    window.reset();
    driver.reset();
  }
  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  ui::ViewController* screen = nullptr;
  ui::NavigationController* nav = nullptr;
  ZQNavigationBarPlayingButton* item = nullptr;
  int calls = 0;
  ZQNavigationBarPlayingButton* gotItem = nullptr;
  ui::NavigationController* gotNav = nullptr;
};

// What counts is where the touch begins. The second argument of swipe is an offset from the start,
// not an end point: (-250, 300) from the centre of a 40 by 40 item ends well outside it.
TEST_F(BarItemTouches, ATouchThatBeganOnTheItemCallsBackWhereverItEnds) {
  ASSERT_TRUE(driver->tap(item));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(gotItem, item);
  EXPECT_EQ(gotNav, nav);
  // Begins on the item, ends far outside it.
  driver->swipe(item->convertPointTo(QPointF(20, 20), nullptr), QPointF(-250, 300));
  driver->settle();
  EXPECT_EQ(calls, 2);
  // A touch that began elsewhere and ends on the item does not count.
  driver->swipe(QPointF(40, 500), item->convertPointTo(QPointF(20, 20), nullptr) - QPointF(40, 500));
  driver->settle();
  EXPECT_EQ(calls, 2);
}

TEST_F(BarItemTouches, ACancelledTouchDoesNotCallBack) {
  ui::Touch touch;
  touch.view = item;
  // The handlers are called directly, with a null event, to force an order that a tap does not
  // produce: the end arrives after the cancel and must find no touch still pending.
  item->touchesBegan({&touch}, nullptr);
  item->touchesCancelled({&touch}, nullptr);
  item->touchesEnded({&touch}, nullptr);
  EXPECT_EQ(calls, 0);
  // The navigation controller is held weakly.
  QPointer<ui::NavigationController> other = new ui::NavigationController(new ui::ViewController);
  item->setNavigationController(other);
  // Deleting the controller must turn the item's reference into null instead of leaving it
  // dangling, so whoever reads navigationController() has to expect null.
  delete other.data();
  EXPECT_EQ(item->navigationController(), nullptr);
}

// Lays the kinds side by side with gaps, the play-and-edit kind twice so that both of its use
// types appear in one picture.
TEST_F(BarItemTouches, EveryKindOnABar) {
  auto* bar = new ui::View(QRectF(0, 200, 375, 64));
  bar->setBackgroundColor(QColor(37, 191, 160));
  screen->view()->addSubview(bar);
  auto* playing = ZQNavigationBarPlayingButton::instancePlayingItemWithFrame(QRectF(10, 22, 40, 40), {});
  auto* search = ZQNavigationBarPlayingButton::instanceSearchItemWithFrame(QRectF(70, 22, 40, 40), {});
  auto* edit = ZQNavigationBarPlayingButton::instancePlayAndEditItemWithFrame(QRectF(130, 22, 50, 40), {});
  auto* editText = ZQNavigationBarPlayingButton::instancePlayAndEditItemWithFrame(QRectF(200, 22, 50, 40), {});
  editText->setUseType(2);
  auto* download = ZQNavigationBarPlayingButton::instanceDownloadItemWithFrame(QRectF(270, 22, 30, 34), {});
  for (ui::View* v : {static_cast<ui::View*>(playing), static_cast<ui::View*>(search), static_cast<ui::View*>(edit),
                      static_cast<ui::View*>(editText), static_cast<ui::View*>(download)})
    bar->addSubview(v);
  driver->settle();
  // Checks what is really on the screen, which asks more than the hidden flag: the label must also
  // be attached to the window and not be covered.
  EXPECT_TRUE(driver->isVisibleOnScreen(editText->editTextLabel()));
  EXPECT_FALSE(driver->isVisibleOnScreen(edit->editTextLabel()));
  EXPECT_FALSE(driver->savePng(outputDir() + "/player", QStringLiteral("bar-item-kinds"), bar).isEmpty());
}

// Drives the spin with stepped time, so the angles follow from the milliseconds advanced and not
// from the speed of the machine.
TEST(LoadingPlayButton, SpinsOnceASecondAndStopsUnrotated) {
  ui::UiDriver driver(ui::UiDriver::AnimationMode::Stepped);
  ZQLoadingPlayButton button(QRectF(0, 0, 60, 60));
  EXPECT_EQ(button.cover()->frame(), QRectF(0, 0, 60, 60));
  EXPECT_EQ(button.cycle()->frame(), QRectF(0, 0, 60, 60));
  EXPECT_EQ(button.subviews().last(), button.cover());
  button.stopAnimation();  // never started: harmless
  EXPECT_FALSE(button.isSpinning());

  // Reads the angle as displayed in mid-animation; with no rotation running it falls back to the
  // default of 0.
  auto angle = [&] {
    return button.cycle()->layer().presentationValue(QStringLiteral("transform.rotation.z"), 0.0).toDouble();
  };
  button.startAnimation();
  driver.advance(250);
  // 250 ms of a one-second turn is a quarter, so the angle is about 1.571. The tolerance of 0.05
  // radians equals roughly 8 ms of spin.
  EXPECT_NEAR(angle(), M_PI / 2, 0.05);
  driver.advance(1000);  // a whole turn later, the same angle: it repeats
  EXPECT_NEAR(angle(), M_PI / 2, 0.05);
  button.startAnimation();  // restarts from 0
  // No time has passed since the last reading, so an angle of 0 can only come from the restart; a
  // spin left running would still show a quarter turn.
  EXPECT_NEAR(angle(), 0, 0.05);
  // One key after two starts: the second start replaced the first animation instead of adding
  // another beside it.
  EXPECT_EQ(button.cycle()->layer().animationKeys(), QStringList{QStringLiteral("cycleRotateAniamtion")});
  button.stopAnimation();
  EXPECT_FALSE(button.isSpinning());
  EXPECT_DOUBLE_EQ(angle(), 0);
}

}  // namespace
}  // namespace zq::test
