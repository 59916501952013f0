// The two turning covers on the driver's virtual clock: the player page's cover keeps its
// angle while paused (72 s a turn of playing time), the tab bar's play item drops it (16 s
// a turn, snapping back and jumping ahead). Also the cover's inset per screen class, its
// circle or ellipse, and the play item's looks.
#include "ChromeTestSupport.h"
#include "base/DeviceAddition.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "player/ui/ZQPlayRotateCover.h"
#include "player/ui/ZQTabbarPlayItem.h"

#include <QPainter>
#include <cmath>

namespace zq::test::covers_test {
namespace {

// The angle the screen shows for a view's layer, in (−π, π].
double shownAngle(const ui::View* view) {
  const QTransform t = view->presentationValue(QStringLiteral("transform")).value<QTransform>();
  return std::atan2(t.m12(), t.m11());
}

ui::Image stripes(int side) {
  QImage image(side, side, QImage::Format_ARGB32);
  QPainter p(&image);
  for (int x = 0; x < side; x += 20) p.fillRect(x, 0, 20, side, (x / 20) % 2 ? QColor(200, 60, 40) : QColor(30, 80, 170));
  p.end();
  return ui::Image(image, 2);
}

class CoversTest : public ChromeTest {
 protected:
  ZQPlayRotateCover* makeCover(const QRectF& frame) {
    auto* cover = new ZQPlayRotateCover(frame);
    screen->view()->addSubview(cover);
    cover->cover()->setImage(stripes(int(frame.width() * 2)));
    driver->settle();
    cover->resetRotateAniamtion();
    return cover;
  }
};

TEST_F(CoversTest, PlayerCoverKeepsItsAngleWhilePausedAndTurnsOnceIn72SecondsOfPlay) {
  host();
  ZQPlayRotateCover* cover = makeCover(QRectF(37, 120, 300, 300));
  ui::ImageView* disc = cover->cover();
  EXPECT_TRUE(cover->isRotating());
  driver->advance(18000);
  EXPECT_NEAR(shownAngle(disc), M_PI / 2, 1e-6) << "a quarter turn after 18 s";

  cover->pauseRotate();
  const double pausedOffset = disc->layer().timeOffset();
  cover->pauseRotate();  // a second pause keeps the first pause's moment
  EXPECT_EQ(disc->layer().timeOffset(), pausedOffset);
  EXPECT_FALSE(cover->isRotating());
  driver->advance(30000);
  EXPECT_NEAR(shownAngle(disc), M_PI / 2, 1e-6) << "still while paused";

  cover->startRotate();
  cover->startRotate();  // a second resume does not skip ahead
  EXPECT_NEAR(shownAngle(disc), M_PI / 2, 1e-6) << "no jump on resume";
  driver->advance(36000);  // 18 + 36 s of play: three quarters
  EXPECT_NEAR(shownAngle(disc), -M_PI / 2, 1e-6);
  driver->advance(18000);  // 72 s of play in all: a full turn
  EXPECT_NEAR(std::remainder(shownAngle(disc), 2 * M_PI), 0, 1e-6);
}

TEST_F(CoversTest, AResetWhilePausedStaysUnrotatedUntilStarted) {
  host();
  ZQPlayRotateCover* cover = makeCover(QRectF(37, 120, 300, 300));
  driver->advance(9000);
  cover->pauseRotate();
  cover->resetRotateAniamtion();
  EXPECT_FALSE(cover->isRotating()) << "a reset keeps the layer's speed";
  EXPECT_NE(cover->cover()->layer().animationForKey(ZQPlayRotateCover::kRotateAnimationKey), nullptr);
  driver->advance(20000);
  EXPECT_NEAR(shownAngle(cover->cover()), 0, 1e-9);
  cover->startRotate();
  driver->advance(18000);
  EXPECT_NEAR(shownAngle(cover->cover()), M_PI / 2, 1e-6) << "the turn starts from the reset";
}

TEST_F(CoversTest, CoverInsetFollowsTheScreenClassAndTheMaskFollowsTheArea) {
  const struct {
    int cls;
    double inset;
  } classes[] = {{2, 10}, {3, 13}, {4, 16}};
  for (const auto& c : classes) {
    host(screenClass(c.cls));
    ASSERT_EQ(currentResolution(), c.cls);
    ZQPlayRotateCover* cover = makeCover(QRectF(20, 100, 280, 280));
    EXPECT_EQ(cover->cover()->frame(), QRectF(c.inset, c.inset, 280 - 2 * c.inset, 280 - 2 * c.inset)) << c.cls;
    EXPECT_EQ(cover->backgroundImageView()->frame(), QRectF(0, 0, 280, 280));
    EXPECT_EQ(cover->backgroundImageView()->image().name(), QStringLiteral("player_loading_photo"));
    driver->advance(9000);  // an eighth of a turn, for the picture
    shot(QStringLiteral("cover-class%1.png").arg(c.cls));
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
  }
  // A non-square area: the mask is the ellipse inside the cover's bounds.
  host();
  ZQPlayRotateCover* wide = makeCover(QRectF(20, 150, 335, 200));
  QImage grey(10, 10, QImage::Format_ARGB32);
  grey.fill(QColor(90, 90, 90));
  wide->backgroundImageView()->setImage(ui::Image(grey));
  const QRectF bounds = wide->cover()->bounds();
  EXPECT_EQ(bounds.size(), QSizeF(335 - 32, 200 - 32));
  ASSERT_NE(wide->coverMaskLayer(), nullptr);
  ASSERT_NE(wide->cycleLayer(), nullptr);
  EXPECT_EQ(wide->coverMaskLayer()->path.boundingRect(), QRectF(QPointF(0, 0), bounds.size()));
  EXPECT_EQ(wide->cycleLayer()->path, wide->coverMaskLayer()->path);
  EXPECT_EQ(wide->cycleLayer()->fillColor, QColor(Qt::transparent));
  // Unrotated, the ellipse leaves the cover's corners to the background.
  const QImage image = driver->render(wide, 1);
  EXPECT_EQ(image.pixelColor(16 + 6, 16 + 6), QColor(90, 90, 90)) << "outside the ellipse";
  EXPECT_NE(image.pixelColor(335 / 2, 100), QColor(90, 90, 90)) << "inside it";
  shot(QStringLiteral("cover-non-square.png"));
}

TEST_F(CoversTest, PlayItemTurnsIn16SecondsAndDropsItsAngleWhenPaused) {
  host();
  auto* item = new ZQTabbarPlayItem(QRectF(150, 300, 75, 64));
  screen->view()->addSubview(item);
  ui::ImageView* disc = item->bottomLayer();
  driver->advance(2000);
  EXPECT_NEAR(shownAngle(disc), M_PI / 4, 1e-6) << "turning from construction";
  item->setPlayState(true);
  driver->advance(2000);  // 4 s: a quarter turn
  EXPECT_NEAR(shownAngle(disc), M_PI / 2, 1e-6);
  item->setPlayState(false);
  EXPECT_NEAR(shownAngle(disc), 0, 1e-9) << "a pause snaps back to unrotated";
  item->setPlayState(false);
  EXPECT_EQ(disc->layer().speed(), 0.0);
  driver->advance(4000);
  EXPECT_NEAR(shownAngle(disc), 0, 1e-9);
  item->setPlayState(true);
  // 8 s since the turn began: half a turn, as if it had never stopped.
  EXPECT_NEAR(std::abs(shownAngle(disc)), M_PI, 1e-6) << "a resume jumps ahead";
  driver->advance(8000);  // 16 s: a full turn
  EXPECT_NEAR(std::remainder(shownAngle(disc), 2 * M_PI), 0, 1e-6);
}

TEST_F(CoversTest, PlayItemLooks) {
  for (const DeviceProfile& profile : {DeviceProfile::phone320x568(), DeviceProfile::phone375x667()}) {
    host(profile);
    const double w = profile.width / 5;
    ZQTabbarPlayItem* items[3];
    for (int i = 0; i < 3; ++i) {
      items[i] = new ZQTabbarPlayItem(QRectF(20 + i * (w + 10), 300, w, 64));
      screen->view()->addSubview(items[i]);
      items[i]->setRotateCover(stripes(160));
    }
    items[1]->setPlayState(true);
    items[2]->setPlayState(false);
    items[0]->onTouchDown();  // the look while a finger is down
    EXPECT_EQ(items[0]->midLayer()->isHighlighted(), true);
    EXPECT_EQ(items[1]->midLayer()->image().name(), QStringLiteral("tab_bar_play_transparent"));
    EXPECT_TRUE(items[1]->topLayer()->isHidden());
    EXPECT_EQ(items[2]->midLayer()->image().name(), QStringLiteral("tab_bar_play_white"));
    EXPECT_FALSE(items[2]->topLayer()->isHidden());
    EXPECT_EQ(items[1]->bottomLayer()->image().size(), QSizeF(80, 80));
    shot(QStringLiteral("play-item-looks-%1.png").arg(int(profile.width)));
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
  }
}

}  // namespace
}  // namespace zq::test::covers_test
