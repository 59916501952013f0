// The slide-in ad panel through real drags of the test driver: the open and close table
// by distance and speed, clamping, the ad read afresh for drags from closed, members'
// drags ignored, enter and close, and a partner ad shown like the others.
#include <gtest/gtest.h>
#include <vector>

#include "account/ZQUserManager.h"
#include "ads/ZQOpenAdManager.h"
#include "ads/ui/ZQSliderADVC.h"
#include "models/ZQLaunchAd.h"
#include "models/ZQUser.h"
#include "platform/foundation/Device.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "AdTestSupport.h"
#include "support/OpenAdFixture.h"
#include "support/TestSupport.h"

namespace zq::test {
namespace {

class SlideAdPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    listener(0);
    Device::setProfile(DeviceProfile::phone375x667());
    clearStoredOpenAds();
    ZQOpenAdManager::releaseSharedInstance();
    ZQOpenAdManager::setStatisticsReporter([this](qint64 type, const std::shared_ptr<ZQLaunchAd>& ad) {
      shows.push_back({type, ad ? ad->adId : QString()});
    });
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    root = new ui::ViewController;
    ui::ViewController::setRootViewController(window.get(), root);
    window->makeKeyAndVisible();
    target = new ui::ViewController(root);
    target->view()->setFrame(root->view()->bounds());
    root->view()->addSubview(target->view());
    panel = new ZQSliderADVC(target);
    panel->view()->setFrame(target->view()->bounds());
    panel->addSliderAdControllerToVC(root, target);
    driver->settle();
  }
  void TearDown() override {
    delete panel.data();
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    window.reset();
    ZQOpenAdManager::setStatisticsReporter(nullptr);
    ZQOpenAdManager::releaseSharedInstance();
    clearStoredOpenAds();
    listener(0);
  }
  static void listener(qint64 feeType) { signInWithFeeType(feeType); }
  static ZQLaunchAd ad(const QString& id, const QString& title = QStringLiteral("立即查看"), qint64 type = 3) {
    ZQLaunchAd a;
    a.adId = id;
    a.adName = id;
    a.adTitle = title;
    a.adType = type;
    return a;
  }
  double W() const { return 375; }
  double x() const { return panel->contentView()->frame().x(); }
  // A drag of `dx` points starting at `fromX`, at `speed` points per second.
  void drag(double fromX, double dx, double speed) {
    const qint64 ms = std::max<qint64>(50, static_cast<qint64>(std::abs(dx) / speed * 1000));
    driver->pan(QPointF(fromX, 300), QPointF(dx, 0), ms, 10);
    driver->advance(400);  // the 0.3-s slide
    driver->settle();
  }
  bool open() const { return !panel->view()->isHidden() && panel->contentView()->frame().x() == 0; }
  bool closed() const { return panel->view()->isHidden() && panel->contentView()->frame().x() == -375; }

  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  ui::ViewController* root = nullptr;
  ui::ViewController* target = nullptr;
  QPointer<ZQSliderADVC> panel;
  std::vector<std::pair<qint64, QString>> shows;
};

TEST_F(SlideAdPanelTest, DragTableFromClosedAndFromOpen) {
  storeShowableOpenAd(ad("A"));
  ASSERT_TRUE(closed());
  EXPECT_EQ(panel->parentViewController(), root);
  EXPECT_EQ(root->view()->subviews().last(), panel->view());

  drag(2, 0.5 * W(), 300);  // slow and short: back
  EXPECT_TRUE(closed());
  EXPECT_TRUE(shows.empty());
  drag(2, 0.8 * W(), 300);  // slow but long (past two thirds once the pan has begun): open, one show
  EXPECT_TRUE(open());
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0], std::make_pair(qint64(1), QStringLiteral("A")));
  EXPECT_FALSE(panel->isMoving());

  drag(300, -0.2 * W(), 200);  // from open, a little left: open again
  EXPECT_TRUE(open());
  drag(300, -0.3 * W(), 200);  // far enough: closed
  EXPECT_TRUE(closed());

  drag(2, 0.2 * W(), 2000);  // a flick opens whatever the distance
  EXPECT_TRUE(open());
  EXPECT_EQ(shows.size(), 2u);
}

TEST_F(SlideAdPanelTest, DragsAreClampedAndMembersMoveNothing) {
  storeShowableOpenAd(ad("A"));
  drag(2, 2 * W(), 300);  // far beyond the width
  EXPECT_TRUE(open());
  // The offset rule itself: never right of 0 nor left of -W, and no move once there.
  panel->beginShowSidebar();
  panel->setSidebarOffset(120);
  EXPECT_EQ(x(), 0);
  panel->setSidebarOffset(-1000);
  EXPECT_EQ(x(), -W());
  panel->setSidebarOffset(-10);
  EXPECT_EQ(x(), -W());
  panel->setSidebarOriginX(0);
  drag(300, -2 * W(), 300);
  EXPECT_TRUE(closed());

  listener(3);
  drag(2, 0.9 * W(), 2000);
  EXPECT_TRUE(closed());
}

TEST_F(SlideAdPanelTest, EachDragFromClosedReadsTheNextAdAndEnterClosesAtOnce) {
  storeShowableOpenAd(ad("A"));
  storeShowableOpenAd(ad("B"));
  drag(2, 0.9 * W(), 2000);
  ASSERT_TRUE(panel->curShowAd());
  const QString first = panel->curShowAd()->adId;
  drag(300, -0.1 * W(), 100);  // a drag from open keeps the ad
  EXPECT_EQ(panel->curShowAd()->adId, first);
  panel->closeBtnTouch();
  driver->advance(400);
  driver->settle();
  EXPECT_TRUE(closed());
  drag(2, 0.9 * W(), 2000);
  EXPECT_NE(panel->curShowAd()->adId, first);  // the manager's rotation moved on
  EXPECT_EQ(panel->enterBtn()->superview(), panel->lanuchAdView());

  // Enter: a click, no shell to route to here, and the panel closed without a slide.
  ASSERT_TRUE(driver->tap(panel->enterBtn()));
  EXPECT_TRUE(panel->view()->isHidden());
  EXPECT_EQ(x(), -W());
  EXPECT_FALSE(panel->isMoving());
}

TEST_F(SlideAdPanelTest, APanelPicksItsAdWhenBuiltAndReadsThePictureWhenADragOpensIt) {
  storeShowableOpenAd(ad("A"));
  delete panel.data();
  panel = new ZQSliderADVC(target);
  panel->view()->setFrame(target->view()->bounds());
  panel->addSliderAdControllerToVC(root, target);
  driver->settle();
  ASSERT_TRUE(panel->curShowAd());
  EXPECT_EQ(panel->curShowAd()->adId, QStringLiteral("A"));
  EXPECT_TRUE(panel->lanuchAdImgV()->image().isNull()) << "a closed panel holds no picture";
  drag(2, 0.9 * W(), 2000);
  ASSERT_TRUE(open());
  EXPECT_FALSE(panel->lanuchAdImgV()->image().isNull());
  EXPECT_EQ(panel->enterBtn()->superview(), panel->lanuchAdView());
}

TEST_F(SlideAdPanelTest, WithoutAnAdOrWithAPartnerAd) {
  drag(2, 0.9 * W(), 2000);
  EXPECT_TRUE(open());
  EXPECT_FALSE(panel->curShowAd());
  EXPECT_EQ(panel->enterBtn()->superview(), nullptr);
  EXPECT_TRUE(shows.empty());
  panel->adImgVSingleTap();  // nothing to open
  EXPECT_TRUE(open());
  panel->closeBtnTouch();
  driver->advance(400);
  driver->settle();

  ZQLaunchAd partner = ad("P", QString(), 1001);
  partner.adName = QStringLiteral("合作伙伴推荐");
  storeShowableOpenAd(partner);
  drag(2, 0.9 * W(), 2000);
  ASSERT_TRUE(panel->curShowAd());
  // The partner's ad is seen, as the show counted for it says.
  EXPECT_FALSE(panel->lanuchAdView()->isHidden());
  EXPECT_FALSE(panel->lanuchAdImgV()->image().isNull());
  EXPECT_EQ(panel->enterBtn()->superview(), nullptr) << "no title, no enter bar";
  EXPECT_FALSE(panel->closeBtn()->isHidden());
  EXPECT_EQ(shows.size(), 1u);
  driver->savePng(outputDir() + QStringLiteral("/ads"), QStringLiteral("slide-panel-partner.png"));
  panel->closeBtnTouch();
  driver->advance(400);
  driver->settle();
  clearStoredOpenAds();
  storeShowableOpenAd(ad("Q", QStringLiteral("新书上架 · 立即查看")));
  drag(2, 0.9 * W(), 2000);
  driver->savePng(outputDir() + QStringLiteral("/ads"), QStringLiteral("slide-panel-open.png"));
}

}  // namespace
}  // namespace zq::test
