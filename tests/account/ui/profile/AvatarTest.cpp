// The avatar chain of the personal information editor: the photo-source sheet, a photo
// picked from the library stand-in, the crop screen, the upload, the user refresh and the
// redraw ten seconds later; its failures, a cancelled crop and an editor closed mid-way.
#include <QPainter>

#include "ProfileTestSupport.h"
#include "data/ZQImageCacheManager.h"
#include "platform/device/FakePhotoLibrary.h"
#include "platform/device/ImagePicker.h"
#include "platform/ui/ImageView.h"
#include "screen/ui/CameraOrPhotosAlbum.h"
#include "widgets/ui/controls/ZQImagePickerEditor.h"
#include "widgets/ui/dialogs/ZQActionSheet.h"

namespace zq::test {
namespace {

LibraryImage photo() {
  QImage img(500, 400, QImage::Format_ARGB32_Premultiplied);
  img.fill(QColor(70, 130, 180));
  QPainter p(&img);
  p.setBrush(QColor(250, 200, 60));
  p.drawEllipse(QRectF(150, 100, 200, 200));
  p.end();
  return LibraryImage{QStringLiteral("头像.jpg"), ui::Image(img), QUrl(QStringLiteral("assets-library://asset/head"))};
}

class AvatarTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    library = std::make_shared<FakePhotoLibrary>();
    library->setImages({photo()});
    PhotoLibrary::install(library);
    profileUser();
    editor = openEditor();
  }
  void TearDown() override {
    ProfileTest::TearDown();
    PhotoLibrary::install(nullptr);
  }

  // Opens the sheet on the avatar row and chooses the album.
  ImagePicker* openAlbum() {
    EXPECT_TRUE(driver->tap(row(editor, 1))) << driver->lastFailure().toStdString();
    driver->settle();
    EXPECT_NE(editor->actionSheet(), nullptr);
    if (!driver->tapText(QStringLiteral("从手机相册选择"))) return nullptr;
    driver->settle();
    return imagePicker(editor);
  }
  // Picks the library's first photo and waits for the crop screen.
  ZQImagePickerEditor* pickAndCrop() {
    ImagePicker* picker = openAlbum();
    if (!picker || !picker->pickImageAt(0)) return nullptr;
    if (!driver->runUntil([&] { return imageEditor(editor) && picker->topViewController() == imageEditor(editor); }))
      return nullptr;
    driver->settle();
    return imageEditor(editor);
  }
  ui::ImageView* avatarView() {
    ui::TableViewCell* cell = row(editor, 1);
    return cell ? qobject_cast<ui::ImageView*>(driver->findByTag(ZQPersonalInfoVC::kAvatarTag, cell)) : nullptr;
  }

  std::shared_ptr<FakePhotoLibrary> library;
  ZQPersonalInfoVC* editor = nullptr;
};

TEST_F(AvatarTest, PickCropUploadRefreshAndRedrawTenSecondsLater) {
  QPointer<ui::ImageView> before = avatarView();
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->frame(), QRectF(375 - 34 - 65, 11, 65, 65));
  ASSERT_EQ(editor->actionSheet(), nullptr);
  const QString cover = active()->cover;
  auto& cache = ZQImageCacheManager::shareManager();
  ASSERT_TRUE(driver->runUntil([&] { return cache.checkImageCacheWithUrl(cover); }));
  // The page may load the avatar again when it reloads its rows as the picker closes; once
  // the cached copy is gone that load goes to the network. Holding it back keeps the
  // removal observable below.
  holdNext(QUrl(cover).path());
  ZQImagePickerEditor* crop = pickAndCrop();
  ASSERT_NE(crop, nullptr);
  // The sheet is gone once a source was chosen.
  EXPECT_EQ(driver->findByText(QStringLiteral("拍照")), nullptr);
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
  ASSERT_TRUE(hudShows(QStringLiteral("正在更新头像..")));
  EXPECT_EQ(nav()->presentedViewController(), nullptr);

  ASSERT_TRUE(receivedCount(kUploadTokenPath, 1));
  EXPECT_EQ(lastParams(kUploadTokenPath).value("type").toString(), "1");
  ASSERT_TRUE(receivedCount(kUploadPath, 1));
  const QJsonObject form = received(kUploadPath).at(0).toObject().value("form").toObject();
  EXPECT_EQ(form.value("key").toString(), "upload/demo-file");
  EXPECT_EQ(form.value("token").toString(), "demo-upload-token");
  ASSERT_TRUE(receivedCount(kEditPath, 1));
  ASSERT_TRUE(receivedCount(kUserInfoPath, 1));
  EXPECT_EQ(lastParams(kUserInfoPath).value("userId").toString(), "2001");

  // The refreshed user is active and stored, with the account's points as the service
  // keeps them; the redraw waits for the clock.
  ASSERT_TRUE(driver->runUntil([&] { return active()->point == 460; }));
  EXPECT_EQ(storedRow(2001)->point, 460);
  EXPECT_EQ(active()->token, "demo-user-token-2001");
  // The refresh makes the fetched user active as soon as it arrives; the cached picture's
  // file is removed on a worker thread after that.
  EXPECT_TRUE(driver->runUntil([&] { return !cache.checkImageCacheWithUrl(cover); })) << "the cached avatar is removed";
  release(QUrl(cover).path());
  EXPECT_TRUE(spinUntilQuiet());
  driver->settle();
  EXPECT_TRUE(ui::ProgressHud::isVisible());
  EXPECT_EQ(avatarView(), before.data());

  driver->advance(ZQPersonalInfoVC::kAvatarRedrawDelayMs);
  ASSERT_TRUE(driver->runUntil([&] { return !ui::ProgressHud::isVisible(); }));
  ui::ImageView* after = avatarView();
  ASSERT_NE(after, nullptr);
  // The avatar view is made anew (the old one leaves the row).
  EXPECT_TRUE(before.isNull() || before->superview() == nullptr);
  EXPECT_EQ(after->frame(), QRectF(375 - 34 - 65, 11, 65, 65));
  int tagged = 0;
  for (ui::View* v : driver->allViews(row(editor, 1))) tagged += v->tag() == ZQPersonalInfoVC::kAvatarTag ? 1 : 0;
  EXPECT_EQ(tagged, 1) << "the old avatar view is replaced, not stacked";
  ASSERT_TRUE(driver->runUntil([&] { return !accountNotices.isEmpty(); }));
  savePng("profile_avatar_redrawn_375");
}

TEST_F(AvatarTest, UploadOrRefreshFailureShowsTheErrorAndKeepsTheUser) {
  for (const QString& path : {kUploadPath, kUserInfoPath}) {
    SCOPED_TRACE(path.toStdString());
    const qint64 point = active()->point;
    active()->point = 7;
    const qsizetype infos = received(kUserInfoPath).size();
    if (path == kUploadPath)
      failNext(path, "status=500");
    else
      failNext(path, "code=3");
    ASSERT_NE(pickAndCrop(), nullptr);
    ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
    ASSERT_TRUE(driver->runUntil([] { return ui::ProgressHud::kind() == ui::ProgressHud::Kind::Error; }));
    EXPECT_EQ(received(kUserInfoPath).size(), infos + (path == kUploadPath ? 0 : 1));
    EXPECT_EQ(active()->point, 7) << "the user is not replaced";
    active()->point = point;
    ui::ProgressHud::dismiss();
    driver->settle();
  }
}

TEST_F(AvatarTest, CancelledCropAndDismissedSheetChangeNothing) {
  ui::ImageView* before = avatarView();
  ASSERT_NE(pickAndCrop(), nullptr);
  ASSERT_TRUE(driver->tapText(QStringLiteral("取消")));
  driver->settle();
  EXPECT_EQ(nav()->presentedViewController(), nullptr);
  EXPECT_FALSE(ui::ProgressHud::isVisible());
  EXPECT_EQ(avatarView(), before);

  // A tap on the dimmed area above the sheet closes it.
  ASSERT_TRUE(driver->tap(row(editor, 1)));
  driver->settle();
  ASSERT_NE(driver->findByText(QStringLiteral("拍照")), nullptr);
  ASSERT_TRUE(driver->tapAt(QPointF(20, 120)));
  driver->settle();
  EXPECT_EQ(driver->findByText(QStringLiteral("拍照")), nullptr);
  EXPECT_EQ(nav()->presentedViewController(), nullptr);

  // Without a camera the first item does nothing.
  ASSERT_TRUE(driver->tap(row(editor, 1)));
  driver->settle();
  ASSERT_TRUE(driver->tapText(QStringLiteral("拍照")));
  driver->settle();
  EXPECT_EQ(nav()->presentedViewController(), nullptr);
  EXPECT_TRUE(received(kUploadTokenPath).isEmpty());
  EXPECT_TRUE(received(kEditPath).isEmpty());
}

TEST_F(AvatarTest, EditorClosedMidChainStillEndsTheHud) {
  ASSERT_NE(pickAndCrop(), nullptr);
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
  ASSERT_TRUE(hudShows(QStringLiteral("正在更新头像..")));
  QPointer<ZQPersonalInfoVC> gone(editor);
  nav()->popToRootViewController(false);
  driver->settle();
  ASSERT_TRUE(driver->runUntil([&] { return gone.isNull(); }));
  ASSERT_TRUE(receivedCount(kUserInfoPath, 1));
  ASSERT_TRUE(driver->runUntil([&] { return active()->point == 460; }));
  EXPECT_TRUE(spinUntilQuiet());
  driver->settle();
  driver->advance(ZQPersonalInfoVC::kAvatarRedrawDelayMs);
  EXPECT_TRUE(driver->runUntil([] { return !ui::ProgressHud::isVisible(); }));
}

TEST_F(AvatarTest, CorruptPhotoFailsBeforeAnyRequest) {
  editor->imageCropperDidFinished(nullptr, ui::Image(QImage()));
  ASSERT_TRUE(driver->runUntil([] { return ui::ProgressHud::kind() == ui::ProgressHud::Kind::Error; }));
  EXPECT_TRUE(received(kUploadTokenPath).isEmpty());
}

}  // namespace
}  // namespace zq::test
