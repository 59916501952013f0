// The image picker on the photo library stand-in: the list of pictures, picking by a tap
// (with and without editing, orientation kept), cancelling, the camera's scripted photos,
// the asset lookup, and the pictures of a folder read with their stored orientation.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QBuffer>
#include <memory>
#include <ostream>

#include "platform/device/FakePhotoLibrary.h"
#include "platform/device/ImagePicker.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"

using namespace zq;
using O = ui::Image::Orientation;

namespace {

// A picture of `w` × `h` pixels: left half red, right half blue, so a crop shows where it came from.
QImage picture(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::blue);
  // Blue is already everywhere, so only the left columns are painted: for a width of 400 these are
  // x 0 to 199. An odd width leaves the middle column blue.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w / 2; ++x) image.setPixelColor(x, y, Qt::red);
  return image;
}

// The orientation is only a tag and the pixels stay as stored: 300 × 200 tagged Right shows as 200
// × 300. The name also becomes the id in the reference URL, which the tests use to tell pictures
// apart.
LibraryImage libraryImage(const QString& name, int w, int h, O orientation) {
  return {name, ui::Image(picture(w, h), 1, orientation), QUrl("assets-library://asset/asset.JPG?id=" + name)};
}

// JPEG bytes of `image` carrying the EXIF orientation `value` (an APP1 segment with one
// orientation entry, right after the start marker), as cameras store turned photos.
QByteArray jpegWithOrientation(const QImage& image, quint8 value) {
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG");
  // The segment's length field, 0x0022, is 34 bytes and counts itself and all that follows: 2 + 6
  // for the Exif mark + 26 for the orientation data. Adding an entry means raising it. The mark
  // needs its explicit size of 6, since a plain C string would end at the first zero byte.
  const QByteArray app1 = QByteArray::fromHex("FFE10022") + QByteArray("Exif\0\0", 6) +
                          QByteArray::fromHex("4D4D002A00000008" "0001" "011200030000000100") + char(value) +
                          QByteArray::fromHex("0000" "00000000");
  return jpeg.left(2) + app1 + jpeg.mid(2);
}

// Records what the picker reports. A cancel also dismisses the picker, but a pick leaves it on
// screen, so a test that picks and then presents again has to dismiss it first.
struct Delegate : ImagePickerDelegate {
  std::vector<ImagePickerInfo> picked;
  int cancels = 0;
  void imagePickerDidFinishPicking(ImagePicker*, const ImagePickerInfo& info) override { picked.push_back(info); }
  void imagePickerDidCancel(ImagePicker* picker) override {
    ++cancels;
    picker->dismissViewController(true);
  }
};

class ImagePickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library = std::make_shared<FakePhotoLibrary>();
    // The order matters: tests pick by index, and 0, 1 and 2 are these three pictures, each with a
    // different orientation.
    library->setImages({libraryImage("晨光.jpg", 400, 300, O::Up), libraryImage("书架.jpg", 300, 200, O::Right),
                        libraryImage("封面.png", 240, 240, O::Left)});
    PhotoLibrary::install(library);
    window = std::make_unique<ui::Window>();
    presenter = new ui::ViewController;
    ui::ViewController::setRootViewController(window.get(), presenter);
    window->makeKeyAndVisible();
    driver.settle();
  }
  // The window goes first and the driver settles while the fake library is still installed, so
  // work left over from closing the screens still finds it.
  void TearDown() override {
    ui::ViewController::setRootViewController(window.get(), nullptr);
    window.reset();
    driver.settle();
    PhotoLibrary::install(nullptr);
  }
  // Settles before returning, so the picker is on screen and the caller can tap at once. A null
  // delegate leaves the picker without one, which is a case of its own in the cancel test.
  ImagePicker* present(ImageSourceType source, Delegate* delegate, bool editing = false) {
    auto* picker = new ImagePicker(source);
    picker->setAllowsEditing(editing);
    if (delegate) picker->setDelegate(delegate);
    presenter->presentViewController(picker, true);
    driver.settle();
    return picker;
  }

  std::shared_ptr<FakePhotoLibrary> library;
  ui::UiDriver driver;
  std::unique_ptr<ui::Window> window;
  ui::ViewController* presenter = nullptr;
};

TEST_F(ImagePickerTest, TheLibraryListsItsPicturesAndATapPicksOneInItsOrientation) {
  Delegate delegate;
  auto* picker = present(ImageSourceType::PhotoLibrary, &delegate);
  EXPECT_EQ(presenter->presentedViewController(), picker);
  for (const char* name : {"晨光.jpg", "书架.jpg", "封面.png"}) EXPECT_NE(driver.findByText(name), nullptr) << name;
  EXPECT_NE(driver.findByText("200 × 300"), nullptr);  // the turned picture's upright size
  EXPECT_FALSE(driver.savePng(test::outputDir(), "image-picker").isEmpty());

  ASSERT_TRUE(driver.tapText("书架.jpg"));
  driver.settle();
  ASSERT_EQ(delegate.picked.size(), 1u);
  const ImagePickerInfo& info = delegate.picked[0];
  EXPECT_EQ(info.mediaType, "public.image");
  // The picture is handed over as stored: 300 × 200 pixels with the Right tag, although the list
  // shows its upright size.
  EXPECT_EQ(info.originalImage.orientation(), O::Right);
  EXPECT_EQ(info.originalImage.pixels().size(), QSize(300, 200));
  EXPECT_TRUE(info.editedImage.isNull());
  EXPECT_EQ(info.referenceUrl, QUrl("assets-library://asset/asset.JPG?id=书架.jpg"));
  // The delegate decides what happens next (the app pushes its crop screen): still shown.
  EXPECT_EQ(presenter->presentedViewController(), picker);
  // With three pictures the last valid index is 2; one past the end is refused with false.
  EXPECT_FALSE(picker->pickImageAt(3));
}

TEST_F(ImagePickerTest, EditingGivesTheCentredSquareInTheOriginalsOrientation) {
  // The square's side is the shorter edge, and the crop is given in upright coordinates, not
  // stored ones. The turned picture is stored 300 × 200 but stands 200 × 300, so its square starts
  // at y = (300 - 200) / 2 = 50 and x = 0. The wide one starts at x = (400 - 300) / 2 = 50.
  const struct {
    LibraryImage image;
    QSize editedPixels;
    QRectF crop;
  } cases[] = {
      {libraryImage("wide", 400, 300, O::Up), {300, 300}, {50, 0, 300, 300}},
      {libraryImage("turned", 300, 200, O::Right), {200, 200}, {0, 50, 200, 200}},
      {libraryImage("square", 240, 240, O::Left), {240, 240}, {0, 0, 240, 240}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.image.name.toStdString());
    const ImagePickerInfo info = ImagePicker::infoFor(c.image, true);
    EXPECT_EQ(info.editedImage.pixels().size(), c.editedPixels);
    EXPECT_EQ(info.editedImage.orientation(), c.image.image.orientation());
    EXPECT_EQ(info.cropRect, c.crop);
    EXPECT_EQ(info.originalImage, c.image.image);
  }
  // The wide picture's square is cut from its middle: red on the left, blue on the right.
  const QImage edited = ImagePicker::infoFor(cases[0].image, true).editedImage.pixels();
  // The cut covers columns 50 to 349 of the original, where red ends at 199. Column 10 of the
  // result is therefore 60 in the original, and column 290 is 340.
  EXPECT_EQ(edited.pixelColor(10, 150), QColor(Qt::red));
  EXPECT_EQ(edited.pixelColor(290, 150), QColor(Qt::blue));

  // The cases above call infoFor directly; this part checks that the picker's own editing switch
  // leads to the same square after a real tap.
  Delegate delegate;
  present(ImageSourceType::PhotoLibrary, &delegate, true);
  ASSERT_TRUE(driver.tapText("晨光.jpg"));
  ASSERT_EQ(delegate.picked.size(), 1u);
  EXPECT_EQ(delegate.picked[0].editedImage.pixels().size(), QSize(300, 300));
}

TEST_F(ImagePickerTest, CancellingTellsTheDelegateOrDismissesWithoutOne) {
  Delegate delegate;
  present(ImageSourceType::PhotoLibrary, &delegate);
  ASSERT_TRUE(driver.tapText("取消"));
  driver.settle();
  EXPECT_EQ(delegate.cancels, 1);
  EXPECT_TRUE(delegate.picked.empty());
  // The closing is asked for by Delegate::imagePickerDidCancel, and the settle above lets it
  // finish.
  EXPECT_EQ(presenter->presentedViewController(), nullptr);

  // Without a delegate a pick or a cancel closes the picker itself.
  auto* picker = present(ImageSourceType::PhotoLibrary, nullptr);
  EXPECT_TRUE(picker->pickImageAt(0));
  driver.settle();
  EXPECT_EQ(presenter->presentedViewController(), nullptr);
}

TEST_F(ImagePickerTest, TheCameraIsOffUntilTurnedOnAndTakesTheScriptedPhotos) {
  EXPECT_FALSE(ImagePicker::isSourceTypeAvailable(ImageSourceType::Camera));
  EXPECT_TRUE(ImagePicker::isSourceTypeAvailable(ImageSourceType::PhotoLibrary));
  library->setCameraAvailable(true);
  // Scripted photos are used up in order, one for each camera presentation. The 2 is an index into
  // the library's pictures, giving 封面.png, the only one tagged Left; nullopt stands for a user who
  // takes no photo.
  library->scriptNextPhoto(2);
  library->scriptNextPhoto(std::nullopt);

  Delegate delegate;
  // No tap is needed: presenting the camera takes the scripted photo, and settling delivers it.
  present(ImageSourceType::Camera, &delegate);
  driver.settle();
  ASSERT_EQ(delegate.picked.size(), 1u);
  EXPECT_EQ(delegate.picked[0].originalImage.orientation(), O::Left);
  EXPECT_TRUE(delegate.picked[0].referenceUrl.isEmpty());  // a new photo is in no library yet
  // The pick left the picker presented, so it is closed here before the presenter shows the second
  // one.
  presenter->dismissViewController(false);
  driver.settle();

  present(ImageSourceType::Camera, &delegate);
  driver.settle();
  // The empty script entry arrives as a cancel, and the count of picks stays at one.
  EXPECT_EQ(delegate.cancels, 1);
  EXPECT_EQ(delegate.picked.size(), 1u);

  QStringList asked;
  for (const auto& call : library->calls()) asked << call.name;
  // The two availability entries come from the checks at the top of the test. Presenting the
  // camera adds just one takePhoto each time, with no further availability query.
  EXPECT_EQ(asked, (QStringList{"isSourceTypeAvailable", "isSourceTypeAvailable", "takePhoto", "takePhoto"}));
}

TEST_F(ImagePickerTest, AssetLookupsSucceedFailWhenScriptedAndAreRecorded) {
  std::vector<QString> outcomes;
  auto lookup = [&](const QUrl& url) {
    // The callbacks write to the test's local `outcomes` by reference, so they have to run before
    // the test ends; the settle below sees to that.
    library->assetForUrl(
        url, [&](const LibraryAsset& a) { outcomes.push_back(a.image.isNull() ? "empty" : "found"); },
        [&](const QString& e) { outcomes.push_back("failed: " + e); });
  };
  // An empty URL is not a failure: it succeeds with an asset whose image is null.
  lookup(QUrl());
  lookup(QUrl("assets-library://asset/asset.JPG?id=书架.jpg"));
  // Applies to the next lookup only. The two earlier ones are still unanswered here yet succeed,
  // so the outcome is fixed when the lookup is made, not when it is answered.
  library->failNextAssetLookup("denied");
  lookup(QUrl());
  EXPECT_TRUE(outcomes.empty());  // answered later, as the library does
  driver.settle();
  EXPECT_EQ(outcomes, (std::vector<QString>{"empty", "found", "failed: denied"}));
  ASSERT_EQ(library->calls().size(), 3u);
  EXPECT_EQ(library->calls()[1].arguments.value(0).toUrl(), QUrl("assets-library://asset/asset.JPG?id=书架.jpg"));
}

TEST_F(ImagePickerTest, AFolderIsReadInNameOrderWithStoredOrientationAndJunkLeftOut) {
  const QString folder = test::testRoot() + "/photos";
  QDir().mkpath(folder);
  // Written before a-plain.png, so a listing in order of creation would fail the name-order checks
  // below.
  QFile turned(folder + "/b-turned.jpg");
  ASSERT_TRUE(turned.open(QIODevice::WriteOnly));
  turned.write(jpegWithOrientation(picture(64, 32), 6));  // to be turned right for showing
  turned.close();
  ASSERT_TRUE(picture(16, 16).save(folder + "/a-plain.png"));
  // The name ends in .jpg, so the file can be left out only by failing to read as a picture, not
  // by its extension.
  QFile junk(folder + "/c-junk.jpg");
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a picture");
  junk.close();

  // A separate library that is never installed; the fixture's own three pictures play no part
  // here.
  FakePhotoLibrary fromFolder;
  fromFolder.setFolder(folder);
  const auto images = fromFolder.images();
  ASSERT_EQ(images.size(), 2);
  EXPECT_EQ(images[0].name, "a-plain.png");
  EXPECT_EQ(images[0].image.orientation(), O::Up);
  EXPECT_EQ(images[1].name, "b-turned.jpg");
  EXPECT_EQ(images[1].image.orientation(), O::Right);
  // size() is the upright size: the stored 64 × 32 pixels, turned by the orientation value 6,
  // measure 32 × 64.
  EXPECT_EQ(images[1].image.size(), QSizeF(32, 64));
  EXPECT_NE(images[0].referenceUrl, images[1].referenceUrl);
}

}  // namespace
