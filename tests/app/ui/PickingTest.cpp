// Choosing a picture from a screen: the picker on the library or the camera, the crop
// screen pushed inside it, cancelling, and the failures that leave the picker open.
#include "ScreenTestSupport.h"
#include "platform/device/FakePhotoLibrary.h"
#include "platform/device/ImagePicker.h"
#include "platform/ui/Label.h"
#include "screen/ui/CameraOrPhotosAlbum.h"
#include "widgets/ui/controls/ZQImagePickerEditor.h"

#include <QPainter>

namespace zq::test {
namespace {

// Takes a picture from the picker through cropping and back to the screen that asked for it. The
// fixture installs a fake photo library holding two painted pictures of known size, which makes
// crop results predictable. Profile acts as the requesting screen and as the crop delegate: it
// records the answer and closes the picker itself. The tests open the picker, script the fake's
// next answer where needed, and then check which screen is on top and whether the picker is still
// presented.
LibraryImage picture(const QString& name, int w, int h, QColor colour) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(colour);
  QPainter p(&img);
  p.setPen(QPen(Qt::white, 8));
  p.drawEllipse(QRectF(w * 0.2, h * 0.2, w * 0.6, h * 0.6));
  p.end();
  return LibraryImage{name, ui::Image(img), QUrl(QStringLiteral("assets-library://asset/%1").arg(name))};
}

// The personal-information screen's part: picks an avatar, closes the picker on either answer.
class Profile : public ui::ViewController, public VPImageCropperDelegate {
 public:
  std::vector<ui::Image> cropped;
  int cancels = 0;
  void viewDidLoad() override { view()->addSubview(new ui::Label(QStringLiteral("个人资料"))); }
  // The crop screen sits inside the picker, so dismissing the picker removes both. The tests rely
  // on this when they expect nothing to be presented after an answer.
  void imageCropperDidFinished(VPImageCropperViewController*, const ui::Image& edited) override {
    cropped.push_back(edited);
    imagePicker(this)->dismissViewController(true);
  }
  void imageCropperDidCancel(VPImageCropperViewController*) override {
    ++cancels;
    imagePicker(this)->dismissViewController(true);
  }
};

class PickingTest : public ScreenTest {
 protected:
  // The order of the pictures matters, since the tests pick by index: 0 is the 600 by 400 one and
  // 1 is the 400 square.
  void SetUp() override {
    ScreenTest::SetUp();
    library = std::make_shared<FakePhotoLibrary>();
    library->setImages({picture("晨光.jpg", 600, 400, QColor(70, 130, 180)), picture("书架.jpg", 400, 400, QColor(160, 82, 45))});
    PhotoLibrary::install(library);
  }
  // The base fixture is torn down first, so the fake library is still installed while that runs.
  void TearDown() override {
    ScreenTest::TearDown();
    PhotoLibrary::install(nullptr);
  }
  // Keeps the call names and drops the rest, which is enough to tell whether a lookup by URL took
  // place.
  QStringList libraryCalls() const {
    QStringList names;
    for (const auto& c : library->calls()) names << c.name;
    return names;
  }
  std::shared_ptr<FakePhotoLibrary> library;
};

TEST_F(PickingTest, LibraryPickGoesToTheCropScreenInsideThePicker) {
  auto* screen = new Profile;
  show(screen);
  // The picked picture is looked up by its URL in this library, and the crop screen is pushed only
  // once it is set; the last test leaves it out.
  setAssetsLibrary(screen, &PhotoLibrary::shared());
  ASSERT_TRUE(showMediaBrowserFromViewController(screen, screen, screen));
  driver->settle();
  ImagePicker* picker = imagePicker(screen);
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(nav->presentedViewController(), picker);
  EXPECT_EQ(sourceType(screen), ZQPickSourcePhotoLibrary);
  EXPECT_EQ(picker->mediaTypes(), QStringList{QStringLiteral("public.image")});
  EXPECT_FALSE(picker->allowsEditing());

  ASSERT_TRUE(picker->pickImageAt(0));
  ASSERT_TRUE(driver->runUntil([&] { return picker->topViewController() == imageEditor(screen); }));
  driver->settle();
  ZQImagePickerEditor* editor = imageEditor(screen);
  EXPECT_TRUE(picker->isNavigationBarHidden());
  // The frame is a square as wide as the screen with its top at 100, so a screen 320 wide gives
  // 320 by 320 at the same height.
  EXPECT_EQ(editor->cropFrame(), QRectF(0, 100, 375, 375));
  EXPECT_EQ(editor->limitRatio(), 5);
  EXPECT_EQ(editor->originalImage().size(), QSizeF(600, 400));
  EXPECT_EQ(editor->delegate(), screen);
  EXPECT_TRUE(libraryCalls().contains(QStringLiteral("assetForUrl")));
  save(QStringLiteral("picker_crop_screen.png"));

  // Confirming calls the delegate, which stores the crop and closes the picker. The photo is 600
  // by 400, so a square over its full height comes out as 400 by 400 pixels, not the 375 of the
  // frame on screen.
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
  driver->settle();
  ASSERT_EQ(screen->cropped.size(), 1u);
  // The square under the frame, at the photo's own resolution (the photo is 600 wide).
  EXPECT_EQ(screen->cropped[0].pixels().size(), QSize(400, 400));
  EXPECT_EQ(nav->presentedViewController(), nullptr);
}

TEST_F(PickingTest, CancelClosesThePickerAndLeavesTheStateAsItWas) {
  auto* screen = new Profile;
  show(screen);
  ASSERT_TRUE(showMediaBrowserFromViewController(screen, screen, screen));
  driver->settle();
  ImagePicker* picker = imagePicker(screen);
  picker->cancel();
  driver->settle();
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  // No picture was chosen, so no crop screen was made. The source type still names the library
  // after the picker has closed.
  EXPECT_EQ(imageEditor(screen), nullptr);
  EXPECT_EQ(sourceType(screen), ZQPickSourcePhotoLibrary);
}

TEST_F(PickingTest, CameraAbsentShowsNothing) {
  auto* screen = new Profile;
  show(screen);
  // Three refusals in a row: no camera is available, then either of the last two arguments is
  // null. Each must return false, and none may leave a picker stored on the screen.
  EXPECT_FALSE(showCameraControllerFromViewController(screen, screen, screen));
  EXPECT_FALSE(showMediaBrowserFromViewController(screen, nullptr, screen));
  EXPECT_FALSE(showMediaBrowserFromViewController(screen, screen, nullptr));
  driver->settle();
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  EXPECT_EQ(imagePicker(screen), nullptr);
}

TEST_F(PickingTest, CameraPhotoGoesStraightToTheCropScreen) {
  auto* screen = new Profile;
  show(screen, profileWith("9.3", DeviceProfile::phone320x568()));
  // Both camera settings must be in place before the picker opens, because the test does nothing
  // afterwards to trigger the shot.
  library->setCameraAvailable(true);
  library->scriptNextPhoto(1);
  ASSERT_TRUE(showCameraControllerFromViewController(screen, screen, screen));
  ASSERT_TRUE(driver->runUntil([&] { return imageEditor(screen) != nullptr; }));
  driver->settle();
  EXPECT_EQ(sourceType(screen), ZQPickSourceCamera);
  EXPECT_EQ(imagePicker(screen)->topViewController(), imageEditor(screen));
  EXPECT_EQ(imageEditor(screen)->cropFrame(), QRectF(0, 100, 320, 320));
  // A camera photo needs no lookup by URL, so this path works without setAssetsLibrary.
  EXPECT_FALSE(libraryCalls().contains(QStringLiteral("assetForUrl")));
  ASSERT_TRUE(driver->tapText(QStringLiteral("取消")));
  driver->settle();
  EXPECT_EQ(screen->cancels, 1);
  EXPECT_EQ(nav->presentedViewController(), nullptr);
}

// A Qt message handler is a plain function and cannot capture a local, so the test passes its list
// through this pointer. While it is null, messages are dropped.
QStringList* capturedLog = nullptr;
void captureLog(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (capturedLog) capturedLog->append(message);
}

TEST_F(PickingTest, RefusedLibraryLookupLogsAndKeepsThePickerOpen) {
  auto* screen = new Profile;
  show(screen);
  setAssetsLibrary(screen, &PhotoLibrary::shared());
  ASSERT_TRUE(showMediaBrowserFromViewController(screen, screen, screen));
  driver->settle();
  // The refusal is armed before the pick, because the pick is what starts the lookup.
  library->failNextAssetLookup(QStringLiteral("denied"));
  QStringList log;
  capturedLog = &log;
  QtMessageHandler previous = qInstallMessageHandler(captureLog);
  ImagePicker* picker = imagePicker(screen);
  ASSERT_TRUE(picker->pickImageAt(1));
  // The list is searched for a whole entry, so the message must match this text exactly and not
  // merely contain it.
  const bool logged = driver->runUntil([&] { return log.contains(QStringLiteral("Failed to get asset from library")); });
  qInstallMessageHandler(previous);
  capturedLog = nullptr;
  EXPECT_TRUE(logged) << log.join('\n').toStdString();
  driver->settle();
  EXPECT_EQ(nav->presentedViewController(), picker);
  // The failed lookup must not push the crop screen, and the navigation bar, which a successful
  // pick hides, must stay visible.
  EXPECT_NE(picker->topViewController(), imageEditor(screen));
  EXPECT_FALSE(picker->isNavigationBarHidden());
}

TEST_F(PickingTest, LibraryPickWithoutAnAssetsLibraryStopsAtTheCropScreen) {
  auto* screen = new Profile;
  show(screen);
  ASSERT_TRUE(showMediaBrowserFromViewController(screen, screen, screen));
  driver->settle();
  ImagePicker* picker = imagePicker(screen);
  ASSERT_TRUE(picker->pickImageAt(0));
  driver->settle();
  // The crop screen has been created and stored but not pushed, so the picker stays open on its
  // own page.
  EXPECT_NE(imageEditor(screen), nullptr);
  EXPECT_NE(picker->topViewController(), imageEditor(screen));
  EXPECT_EQ(nav->presentedViewController(), picker);
}

}  // namespace
}  // namespace zq::test
