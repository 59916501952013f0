// The picture cropper: starting frames, pinches and pans that spring back, the cut-out,
// the delegate check and photos in every EXIF orientation coming out upright.
#include "UiTestFixture.h"
#include "platform/image/ImageCodec.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "support/TestSupport.h"
#include "widgets/ui/controls/ZQImagePickerEditor.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

namespace zq::ui::test {
namespace {

const QRectF kCrop(0, 100, 375, 375);

// Quadrants of distinct colours, so a turned or mirrored picture shows.
QImage quadrants(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  p.fillRect(0, 0, w / 2, h / 2, QColor(220, 40, 40));
  p.fillRect(w / 2, 0, w - w / 2, h / 2, QColor(40, 200, 40));
  p.fillRect(0, h / 2, w / 2, h - h / 2, QColor(40, 40, 220));
  p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor(230, 230, 40));
  return img;
}

struct Owner : public QObject, public VPImageCropperDelegate {
  void imageCropperDidFinished(VPImageCropperViewController*, const Image& edited) override { finished << edited; }
  void imageCropperDidCancel(VPImageCropperViewController*) override { ++cancels; }
  QList<Image> finished;
  int cancels = 0;
};

class Cropper : public UiTest {
 protected:
  ZQImagePickerEditor* show(const Image& photo) {
    auto* cropper = new ZQImagePickerEditor(Image(), kCrop, 5);
    cropper->setOriginalImage(photo);
    cropper->setDelegate(&owner, &owner);
    nav = new NavigationController(cropper);
    nav->setNavigationBarHidden(true, false);
    ViewController::setRootViewController(window.get(), nav);
    driver->settle();
    return cropper;
  }
  void TearDown() override {
    ViewController::setRootViewController(window.get(), nullptr);
    UiTest::TearDown();
  }
  Owner owner;
  NavigationController* nav = nullptr;
};

TEST_F(Cropper, PhotoStartsAcrossTheFrameWidthAndCentredOnIt) {
  ZQImagePickerEditor* portrait = show(Image(quadrants(600, 900)));
  EXPECT_EQ(portrait->oldFrame(), QRectF(0, 100 + (375 - 562.5) / 2, 375, 562.5));
  EXPECT_EQ(portrait->showImgView()->frame(), portrait->oldFrame());
  EXPECT_EQ(portrait->largeFrame(), QRectF(0, 0, 5 * 375, 5 * 562.5));
  EXPECT_EQ(portrait->ratioView()->frame(), kCrop);
  EXPECT_EQ(portrait->overlayView()->alpha(), 0.5);
  EXPECT_FALSE(driver->savePng(zq::test::outputDir() + "/controls", "cropper_before.png").isEmpty());

  // Landscape: lower than the frame, centred on it, and the cut-out is the centred square
  // of full photo height.
  ZQImagePickerEditor* landscape = show(Image(quadrants(600, 400)));
  EXPECT_EQ(landscape->oldFrame(), QRectF(0, 162.5, 375, 250));
  ASSERT_TRUE(driver->tapText("确定"));
  ASSERT_EQ(owner.finished.size(), 1);
  const QImage cut = owner.finished[0].pixels();
  EXPECT_EQ(cut.size(), QSize(400, 400));
  EXPECT_EQ(owner.finished[0].scale(), 1);
  EXPECT_EQ(cut.pixelColor(0, 0), QColor(220, 40, 40)) << "starts 100 pixels in: still the left half";
  EXPECT_EQ(cut.pixelColor(399, 399), QColor(230, 230, 40));
  ASSERT_TRUE(driver->tapText("取消"));
  EXPECT_EQ(owner.cancels, 1);
}

TEST_F(Cropper, PinchesSpringBackBetweenStartAndFiveTimes) {
  ZQImagePickerEditor* cropper = show(Image(quadrants(600, 900)));
  const QPointF centre = kCrop.center();
  driver->pinch(centre, 40, 400);  // ten times
  driver->settle();
  EXPECT_EQ(cropper->showImgView()->frame().size(), cropper->largeFrame().size());
  EXPECT_EQ(cropper->latestFrame(), cropper->showImgView()->frame());
  EXPECT_LE(cropper->latestFrame().left(), kCrop.left());
  EXPECT_GE(cropper->latestFrame().bottom(), kCrop.bottom());
  EXPECT_FALSE(driver->savePng(zq::test::outputDir() + "/controls", "cropper_after_pinch.png").isEmpty());

  driver->pinch(centre, 300, 10);  // far below the starting size
  driver->settle();
  EXPECT_EQ(cropper->showImgView()->frame().size(), cropper->oldFrame().size());
  // At the starting size the photo covers the frame again.
  const QRectF f = cropper->showImgView()->frame();
  EXPECT_LE(f.left(), kCrop.left());
  EXPECT_GE(f.right(), kCrop.right());
  EXPECT_LE(f.top(), kCrop.top());
  EXPECT_GE(f.bottom(), kCrop.bottom());
}

TEST_F(Cropper, PansThatOpenAGapSpringBackToTheFrameEdge) {
  ZQImagePickerEditor* cropper = show(Image(quadrants(600, 900)));
  driver->pan(QPointF(180, 300), QPointF(120, 0));
  driver->settle();
  EXPECT_EQ(cropper->showImgView()->frame().x(), kCrop.x()) << "the left edge meets the frame's";
  driver->pan(QPointF(180, 300), QPointF(0, 400));
  driver->settle();
  EXPECT_EQ(cropper->showImgView()->frame().y(), kCrop.y());
  driver->pan(QPointF(180, 400), QPointF(0, -600));
  driver->settle();
  EXPECT_EQ(cropper->showImgView()->frame().bottom(), kCrop.bottom());
  EXPECT_EQ(cropper->latestFrame(), cropper->showImgView()->frame());

  // A wide photo lower than the frame stays centred on it vertically.
  ZQImagePickerEditor* wide = show(Image(quadrants(900, 300)));
  driver->pan(QPointF(180, 300), QPointF(0, 150));
  driver->settle();
  EXPECT_EQ(wide->showImgView()->frame().center().y(), kCrop.center().y());
}

TEST_F(Cropper, NoConformingDelegateHearsNothing) {
  auto* cropper = new VPImageCropperViewController(Image(quadrants(40, 40)), kCrop, 5);
  nav = new NavigationController(cropper);
  ViewController::setRootViewController(window.get(), nav);
  driver->settle();
  ASSERT_TRUE(driver->tapText("确定"));
  ASSERT_TRUE(driver->tapText("取消"));
  EXPECT_TRUE(owner.finished.isEmpty());
  EXPECT_EQ(owner.cancels, 0);

  // No photo at all: the frame itself, and an empty cut-out.
  ZQImagePickerEditor* empty = show(Image());
  EXPECT_EQ(empty->oldFrame(), kCrop);
  ASSERT_TRUE(driver->tapText("确定"));
  ASSERT_EQ(owner.finished.size(), 1);
  EXPECT_TRUE(owner.finished[0].isNull());
}

// A JPEG of `upright` stored turned as EXIF `value` says, decoded through the codec.
Image photoWithExif(const QImage& upright, int value) {
  // The stored pixels are the upright picture turned back by the orientation.
  QImage stored = upright;
  QTransform t;
  switch (value) {
    case 2: stored = stored.mirrored(true, false); break;
    case 3: t.rotate(180); break;
    case 4: stored = stored.mirrored(false, true); break;
    case 5: stored = stored.transformed(QTransform().rotate(90)).mirrored(true, false); break;  // transposed
    case 6: t.rotate(-90); break;  // a portrait photo from a camera held upright
    case 7: stored = stored.transformed(QTransform().rotate(-90)).mirrored(true, false); break;  // transverse
    case 8: t.rotate(90); break;
    default: break;
  }
  if (!t.isIdentity()) stored = stored.transformed(t);
  return Image(stored, 1, Image::orientationFromExif(value));
}

TEST_F(Cropper, PhotosInEveryOrientationComeOutUpright) {
  const QImage upright = quadrants(60, 40);
  for (int value = 1; value <= 8; ++value) {
    SCOPED_TRACE(value);
    const Image photo = photoWithExif(upright, value);
    EXPECT_EQ(photo.size(), QSizeF(60, 40));
    const Image fixed = VPImageCropperViewController::fixOrientation(photo);
    EXPECT_EQ(fixed.orientation(), Image::Orientation::Up);
    EXPECT_EQ(fixed.pixels().convertToFormat(QImage::Format_RGB32), upright);
    ZQImagePickerEditor* cropper = show(photo);
    EXPECT_EQ(cropper->originalImage().orientation(), Image::Orientation::Up);
    EXPECT_EQ(cropper->originalImage().size(), QSizeF(60, 40));
  }
  EXPECT_EQ(Image::orientationFromExif(0), Image::Orientation::Up);
  EXPECT_EQ(Image::orientationFromExif(9), Image::Orientation::Up);

  // Through the codec: a corrupt file decodes to nothing and the screen still opens.
  const DecodedImage corrupt = decodeImage(QByteArray("\xff\xd8\xff garbage", 12));
  EXPECT_TRUE(corrupt.image.isNull());
  ZQImagePickerEditor* cropper = show(Image(corrupt.image, 1, Image::orientationFromExif(corrupt.orientation)));
  EXPECT_EQ(cropper->oldFrame(), kCrop);
}

}  // namespace
}  // namespace zq::ui::test
