// Blurred cover backgrounds (screen-class radius, background forms that fade in on the
// main thread) and covers in circles; snapshots and captures of views.
#include <QThreadPool>
#include <gtest/gtest.h>

#include "base/BlurCover.h"
#include "base/ImageColor.h"
#include "base/ViewFrame.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "support/TestSupport.h"

using namespace zq;
using zq::test::spinUntil;

namespace blur_cover_test {
namespace {

QImage solid(int w, int h, const QColor& c) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(c);
  return image;
}

class Covers : public testing::Test {
 protected:
  ~Covers() override { Device::setProfile(saved); }
  DeviceProfile saved = Device::profile();
};

TEST_F(Covers, RadiusFollowsTheScreenClass) {
  Device::setProfile(DeviceProfile::phone375x667());
  EXPECT_EQ(coverBlurRadius(), 52);
  Device::setProfile(DeviceProfile::phone414x736());
  EXPECT_EQ(coverBlurRadius(), 45);
  Device::setProfile(DeviceProfile::tablet768x1024());
  EXPECT_EQ(coverBlurRadius(), 45);
}

TEST_F(Covers, PlainFormBlursAndTintsOrLeavesTheViewAlone) {
  ui::ImageView view;
  const ui::Image before(solid(4, 4, Qt::green));
  view.setImage(before);
  blurImage(&view, ui::Image(), true);
  EXPECT_EQ(view.image(), before);
  blurImage(&view, ui::Image(solid(20, 20, Qt::white)), false, 0, 3);
  // White under white 0.04 at alpha 0.5.
  EXPECT_NEAR(view.image().pixels().pixelColor(10, 10).red(), 255 * 0.52, 2);
}

TEST_F(Covers, BackgroundFormsFadeInOnTheMainThread) {
  ui::ImageView view;
  player_setBlurImageWithTransition(&view, ui::Image(solid(20, 10, Qt::white)));
  ASSERT_TRUE(spinUntil([&] { return !view.image().isNull(); }));
  EXPECT_EQ(view.image().pixels().size(), QSize(20, 10));
  boutique_setBlurImageWithTransition(&view, ui::Image());
  ASSERT_TRUE(spinUntil([&] { return view.image().isNull(); }));
}

TEST_F(Covers, OverlappingBackgroundBlursKeepTheLatestCall) {
  // A large picture blurs slowly; asked for first, it finishes last and must not stay.
  for (auto* set : {&boutique_setBlurImageWithTransition, &player_setBlurImageWithTransition}) {
    ui::ImageView view;
    (*set)(&view, ui::Image(solid(1600, 1600, Qt::red)), {});
    (*set)(&view, ui::Image(solid(8, 8, Qt::blue)), {});
    ASSERT_TRUE(spinUntil([&] { return !view.image().isNull(); }));
    // The slow blur comes back too and is turned away.
    QThreadPool::globalInstance()->waitForDone();
    zq::test::drainMainQueue();
    ASSERT_FALSE(view.image().isNull());
    EXPECT_EQ(view.image().pixels().size(), QSize(8, 8));
    EXPECT_GT(view.image().pixels().pixelColor(4, 4).blue(), view.image().pixels().pixelColor(4, 4).red());
  }
}

TEST_F(Covers, BackgroundBlurNoLongerWantedIsDropped) {
  ui::ImageView view;
  bool wanted = true;
  boutique_setBlurImageWithTransition(&view, ui::Image(solid(8, 8, Qt::white)), [&] { return wanted; });
  ASSERT_TRUE(spinUntil([&] { return !view.image().isNull(); }));
  wanted = false;
  boutique_setBlurImageWithTransition(&view, ui::Image(solid(6, 6, Qt::black)), [&] { return wanted; });
  QThreadPool::globalInstance()->waitForDone();
  zq::test::drainMainQueue();
  EXPECT_EQ(view.image().pixels().size(), QSize(8, 8));
}

TEST_F(Covers, CircleWithRingKeepsOneInnerView) {
  ui::ImageView view;
  view.setFrame(QRectF(0, 0, 60, 60));
  const ui::Image cover(solid(10, 10, Qt::red));
  imageTransferToCycleWith(&view, cover, 3, Qt::blue);
  imageTransferToCycleWith(&view, cover, 3, Qt::blue);
  ASSERT_EQ(view.subviews().size(), 1);
  auto* inner = qobject_cast<ui::ImageView*>(view.subviews().first());
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->frame(), QRectF(3, 3, 54, 54));
  EXPECT_EQ(inner->image(), cover);
  EXPECT_EQ(inner->layer().maskPath->boundingRect(), QRectF(0, 0, 54, 54));
  EXPECT_EQ(view.layer().maskPath->boundingRect(), QRectF(0, 0, 60, 60));
  EXPECT_EQ(view.backgroundColor(), QColor(Qt::blue));
  EXPECT_TRUE(view.image().isNull());

  ui::ImageView plain;
  plain.setFrame(QRectF(0, 0, 30, 30));
  imageTransferToCycleWith(&plain, cover);
  EXPECT_EQ(plain.image(), cover);
  EXPECT_EQ(plain.layer().maskPath->boundingRect(), QRectF(0, 0, 30, 30));
}

TEST_F(Covers, SnapshotAndCaptureShowTheView) {
  DeviceProfile p;
  p.scale = 2;
  Device::setProfile(p);
  ui::View view(QRectF(5, 6, 10, 8));
  view.setBackgroundColor(Qt::red);
  view.setAlpha(0.5);
  std::unique_ptr<ui::ImageView> shot(snapShotForView(&view));
  EXPECT_EQ(shot->frame(), QRectF(5, 6, 10, 8));
  EXPECT_DOUBLE_EQ(shot->alpha(), 0.5);
  EXPECT_EQ(shot->image().size(), QSizeF(10, 8));
  EXPECT_EQ(shot->image().pixels().size(), QSize(20, 16));
  const ui::Image capture = captureWithView(&view);
  EXPECT_EQ(capture.pixels().size(), QSize(10, 8));
  EXPECT_EQ(capture.pixels().pixelColor(5, 4).red(), 255);
}

}  // namespace

}  // namespace blur_cover_test
