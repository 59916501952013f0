// The text and picture post composer against the local service: the counter, the cut of
// long text (not while composing), the return key; the checks before sending and the
// single request of two taps; the sheet, picking from the album, the thumbnail at both
// screen classes and the saved JPEG; the picture's file going with the screen unless it
// was handed on; the text path and the picture path through the publisher; hostile text
// and pictures. PNGs go to the output folder's "social/groups".
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImageReader>

#include "ComposerTestSupport.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQListenerGroupDynamic.h"
#include "platform/device/FakePhotoLibrary.h"
#include "platform/device/ImagePicker.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/CameraOrPhotosAlbum.h"
#include "social/ui/share/ZQShareBar.h"
#include "social/ui/groups/ZQPostTopicVC.h"
#include "social/ui/groups/ZQLGComposerArt.h"
#include "social/ui/groups/ZQSelectImageView.h"
#include "support/ArtTestSupport.h"

namespace zq::test::post_topic_composer_test {
namespace {

// QImage::Format_RGB32 takes four bytes a pixel, so the 10000 × 10000 picture made in SetUp needs
// about 400 MB. The fill gives every pixel a defined colour, since a new QImage starts with
// uninitialized data.
ui::Image pictureOf(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(QColor(200, 120, 60));
  return ui::Image(image);
}

// The composer is held by a plain pointer which the fixture never deletes. Tests that wait for the
// screen to be destroyed watch it through a QPointer and must not use the member afterwards.
class PostTopicComposerTest : public LGComposerTest {
 protected:
  void SetUp() override {
    LGComposerTest::SetUp();
    library = std::make_shared<FakePhotoLibrary>();
    // The order matters, because pick() takes a position in this list: 0 is the ordinary 4000 ×
    // 3000 picture, 1 the single pixel, 2 the huge square and 3 a null image that plays the
    // unreadable one.
    library->setImages({{QStringLiteral("窗外"), pictureOf(4000, 3000), QUrl(QStringLiteral("assets://1"))},
                        {QStringLiteral("一点"), pictureOf(1, 1), QUrl(QStringLiteral("assets://2"))},
                        {QStringLiteral("巨幅"), pictureOf(10000, 10000), QUrl(QStringLiteral("assets://3"))},
                        {QStringLiteral("坏的"), ui::Image(), QUrl(QStringLiteral("assets://4"))}});
    PhotoLibrary::install(library);
  }
  // The base teardown runs first, so anything it still sets off sees the same album as the test
  // did.
  void TearDown() override {
    LGComposerTest::TearDown();
    PhotoLibrary::install(nullptr);
  }
  // Each call builds a new composer and overwrites the member, so the loop over screen sizes works
  // on the latest one. Group 601 is the id that the sent parameters are checked against later.
  ZQPostTopicVC* open() {
    composer = new ZQPostTopicVC;
    composer->setCurGroupId(601);
    showPushed(composer);
    driver->settle();
    return composer;
  }
  // A true result means only that the button was tapped. The refused posts below return true as
  // well, so a test has to look at the tips and the request counts.
  bool tapPost() {
    return driver->tapText(QStringLiteral("发布"));
  }
  // The sheet, then the album, then its picture `index`.
  bool pick(int index) {
    // The keyboard goes first (on a small screen it covers the bar).
    if (composer->textView()->isFirstResponder()) driver->pressReturn();
    if (!driver->tap(composer->shareBar()->imageButton())) {
      ADD_FAILURE() << driver->lastFailure().toStdString();
      return false;
    }
    // The sheet has to be on screen before its entry can be found by text, and the album before a
    // picture can be taken from it, hence a settle after each step.
    driver->settle();
    if (!driver->tapText(QStringLiteral("从手机相册选择"))) {
      ADD_FAILURE() << driver->lastFailure().toStdString();
      return false;
    }
    driver->settle();
    ImagePicker* picker = imagePicker(composer);
    if (!picker || !picker->pickImageAt(index)) return false;
    driver->settle();
    // True says that the album took the choice, not that a picture is attached: pick(3) succeeds,
    // yet the composer then refuses the unreadable image.
    return true;
  }

  std::shared_ptr<FakePhotoLibrary> library;
  ZQPostTopicVC* composer = nullptr;
};

TEST_F(PostTopicComposerTest, CounterCutCompositionAndReturnKey) {
  open();
  // The counter shows what is left, not what is used: 1000 for an empty text, 998 after two
  // characters.
  EXPECT_EQ(composer->lengthLabel()->text(), QStringLiteral("1000/1000"));
  ASSERT_TRUE(composer->textView()->isFirstResponder()) << "the keyboard is up at once";
  ASSERT_TRUE(driver->type(QStringLiteral("今晚")));
  EXPECT_EQ(composer->lengthLabel()->text(), QStringLiteral("998/1000"));
  EXPECT_TRUE(composer->placeholderLabel()->isHidden());
  driver->pressReturn();
  EXPECT_EQ(composer->textView()->text(), QStringLiteral("今晚")) << "return inserts nothing";
  EXPECT_FALSE(composer->textView()->isFirstResponder());

  // A pasted text over the limit waits while a composition is open, then is cut at a
  // character boundary: the pair at the limit goes whole.
  composer->textView()->becomeFirstResponder();
  ASSERT_TRUE(driver->clear());
  // 999 letters and an emoji make 1001 UTF-16 units, as the emoji is a surrogate pair. That is one
  // over the limit, and the counter stops at 0 instead of showing -1.
  ASSERT_TRUE(driver->compose(QString(999, QLatin1Char('a')) + QStringLiteral("😀")));
  EXPECT_EQ(composer->textView()->text().size(), 1001);
  EXPECT_EQ(composer->lengthLabel()->text(), QStringLiteral("0/1000"));
  // Once the text is committed the cut applies. Keeping 1000 units would leave half of the pair,
  // so 999 stay and the counter reads 1.
  ASSERT_TRUE(driver->commit(QString(999, QLatin1Char('a')) + QStringLiteral("😀")));
  EXPECT_EQ(composer->textView()->text(), QString(999, QLatin1Char('a')));
  EXPECT_EQ(composer->lengthLabel()->text(), QStringLiteral("1/1000"));
  // The cut also ends editing and shows the tip, which is why the field is made first responder
  // again before the next paste.
  EXPECT_FALSE(composer->textView()->isFirstResponder());
  EXPECT_TRUE(tipShown(QStringLiteral("帖子超过限定长度！")));

  // Hostile pastes: ten thousand characters, marks and NULs, long combining runs.
  composer->textView()->becomeFirstResponder();
  ASSERT_TRUE(driver->clear());
  // The paste is 10000 + 1 + 50 = 10051 units without surrogate pairs, so exactly 1000 remain.
  // Those are all direction marks with nothing to see, so the hint must depend on the length of
  // the text and not on how it looks.
  ASSERT_TRUE(driver->paste(QString(10000, QChar(0x202E)) + QChar(0) + QString(50, QChar(0x0301))));
  EXPECT_EQ(composer->textView()->text().size(), 1000);
  EXPECT_TRUE(composer->placeholderLabel()->isHidden()) << "no hint over the pasted text";
  saveGroups(QStringLiteral("post_composer_hostile_375"));
}

TEST_F(PostTopicComposerTest, ChecksBeforeSendingAndOneRequestForTwoTaps) {
  open();
  // Requests are counted from here, so the later checks do not depend on what the service had
  // received before.
  const int before = arrived(kLGAddPostPath);
  ASSERT_TRUE(tapPost());
  EXPECT_TRUE(tipShown(QStringLiteral("帖子内容不能为空")));
  composer->textView()->becomeFirstResponder();
  ASSERT_TRUE(driver->paste(QStringLiteral("好听😀")));
  ASSERT_TRUE(tapPost());
  EXPECT_TRUE(tipShown(QStringLiteral("目前暂不支持表情字符，请重新输入")));
  composer->textView()->becomeFirstResponder();
  ASSERT_TRUE(driver->clear());
  // Two spaces do not count as empty: they get as far as the network check, and later they are
  // sent as they are, without trimming.
  ASSERT_TRUE(driver->type(QStringLiteral("  ")));
  network->setDetail(0);
  ASSERT_TRUE(tapPost());
  EXPECT_TRUE(tipShown(QStringLiteral("无可用网络，请检查您的网络!")));
  // The network must be back before the real post below. The count on the next line then shows
  // that none of the three refused taps reached the service.
  network->setDetail(2);
  EXPECT_EQ(arrived(kLGAddPostPath), before);
  // finished() is true while no post is running. A refused check must leave it so, or the user
  // could not try again.
  EXPECT_TRUE(composer->finished());

  // Spaces pass; the second tap while the first runs sends nothing.
  holdNext(kLGAddPostPath);
  ASSERT_TRUE(tapPost());
  // The request has to have arrived, and be held there, before the second tap is tried; otherwise
  // the test would not show that a running post blocks another.
  ASSERT_TRUE(driver->runUntil([&] { return arrived(kLGAddPostPath) == before + 1; }));
  EXPECT_FALSE(composer->finished());
  // The handler is called directly, so the second attempt reaches the composer's own guard
  // whatever state the button is in.
  composer->onPostButton();
  // The guard is taken before the release, because the reply leads to the screen being destroyed
  // and the plain pointer says nothing about that.
  QPointer<ZQPostTopicVC> guard(composer);
  release(kLGAddPostPath);
  ASSERT_TRUE(driver->runUntil([&] { return !guard; })) << "the screen closes after the text post";
  EXPECT_EQ(arrived(kLGAddPostPath), before + 1);
  EXPECT_TRUE(hasParams(lastParams(kLGAddPostPath), {{"type", 3}, {"groupId", 601}, {"desc", "  "}}));
}

TEST_F(PostTopicComposerTest, TheTextPathAnnouncesReportsAndCloses) {
  open();
  int done = 0;
  const auto token = NotificationCenter::defaultCenter().addObserver(QStringLiteral("postTopicDone"), nullptr,
                                                                    [&](const Notification&) { ++done; });
  const int reports = arrived(kLGShareReportPath);
  // The share choice is set on the button itself, without a tap, and comes back below as shareFlag
  // 2 in the report.
  composer->shareBar()->sinaShareButton()->setSelected(true);
  ASSERT_TRUE(driver->type(QStringLiteral("今晚一起听")));
  ASSERT_TRUE(tapPost());
  // The notice, the closing and the share report are awaited one by one, so the test does not fix
  // their order.
  EXPECT_TRUE(driver->runUntil([&] { return done == 1; }));
  EXPECT_TRUE(driver->runUntil([&] { return nav->viewControllers().size() == 1; }));
  ASSERT_TRUE(driver->runUntil([&] { return arrived(kLGShareReportPath) == reports + 1; }));
  EXPECT_TRUE(hasParams(lastParams(kLGShareReportPath), {{"entityId", 9201}, {"shareFlag", 2}}));
  NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(PostTopicComposerTest, ThumbnailSizesAndTheSavedJpegAtBothScreenClasses) {
  // The expected side is 150 on the 320-wide screen and 200 on both wider ones. The picture name
  // also labels the trace, so a failure tells which screen it came from.
  const struct {
    DeviceProfile profile;
    double side;
    const char* png;
  } cases[] = {{DeviceProfile::phone320x480(), 150, "post_composer_picture_320"},
               {DeviceProfile::phone375x667(), 200, "post_composer_picture_375"},
               {DeviceProfile::phone414x736(), 200, "post_composer_picture_414"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.png);
    // The profile is set before the composer is built, so that its layout and the thumbnail limit
    // follow this screen size.
    useProfile(c.profile);
    open();
    ASSERT_TRUE(pick(0));
    ZQSelectImageView* thumb = composer->selectImage();
    ASSERT_TRUE(thumb);
    EXPECT_EQ(ZQSelectImageView::maxThumbnailSide(), c.side);
    // 4000 × 3000 fitted by its short side into M × M: M × 4M/3, shown within M.
    EXPECT_DOUBLE_EQ(thumb->viewSize().height(), c.side);
    // With a side of 150 the picture is 200 × 150, with 200 it is about 266.7 × 200. The width
    // goes past the square, which shows only a part of it.
    EXPECT_DOUBLE_EQ(thumb->viewSize().width(), c.side * 4 / 3);
    // The view is 34 wider than the picture: 17 on the left and 17 on the right, where half of the
    // delete button sticks out.
    EXPECT_EQ(thumb->frame(), QRectF(16, composer->shareBar()->frame().bottom() + 16, c.side + 34, c.side));
    EXPECT_EQ(thumb->imageView()->frame(), QRectF(17, 17, c.side, c.side));
    // The button is centred on the picture's top right corner. For a side of 150 it spans x from
    // 150 to 184, its middle at 167, which is 17 + 150.
    EXPECT_EQ(thumb->deleteButton()->frame(), QRectF(17 + c.side - 17, 0, 34, 34));
    EXPECT_TRUE(composer->shareBar()->imageButton()->isSelected());
    QImageReader saved(thumb->imagePath());
    EXPECT_EQ(saved.format(), QByteArray("jpeg"));
    // The saved size does not depend on the screen: 4000 × 3000 shrinks by 0.16 to 640 × 480. The
    // thumbnail size matters only for display.
    EXPECT_EQ(saved.size(), QSize(640, 480));
    EXPECT_TRUE(QFileInfo(thumb->imagePath()).fileName().endsWith(QStringLiteral(".jpg")));
    EXPECT_EQ(QFileInfo(thumb->imagePath()).absolutePath(), postImageFolder());
    if (composer->textView()->isFirstResponder()) driver->pressReturn();
    saveGroups(QString::fromLatin1(c.png));
  }
}

TEST_F(PostTopicComposerTest, OnePictureAtATimeAndItsFileGoesWithIt) {
  open();
  ASSERT_TRUE(pick(0));
  ASSERT_EQ(postImageFiles().size(), 1);
  // The sheet stays shut while a picture is attached.
  ASSERT_TRUE(driver->tap(composer->shareBar()->imageButton()));
  driver->settle();
  EXPECT_EQ(driver->findByText(QStringLiteral("从手机相册选择")), nullptr);
  // Deleting the thumbnail has to undo three things together: the view, the saved file and the
  // selected state of the image button. After that the sheet opens again, as the next pick needs.
  ASSERT_TRUE(driver->tap(composer->selectImage()->deleteButton()));
  driver->settle();
  EXPECT_FALSE(composer->selectImage());
  EXPECT_TRUE(postImageFiles().isEmpty());
  EXPECT_FALSE(composer->shareBar()->imageButton()->isSelected());

  // Hostile pictures: the tiny and the huge attach; an image that cannot be read is not
  // attached and says so.
  ASSERT_TRUE(pick(3));
  EXPECT_TRUE(tipShown(QStringLiteral("读取图片失败")));
  EXPECT_FALSE(composer->selectImage());
  ASSERT_TRUE(pick(1));
  ASSERT_TRUE(composer->selectImage());
  // A small picture is not enlarged; only a longer side over 640 is brought down, as the 10000 ×
  // 10000 one is below.
  EXPECT_EQ(QImageReader(composer->selectImage()->imagePath()).size(), QSize(1, 1));
  ASSERT_TRUE(driver->tap(composer->selectImage()->deleteButton()));
  driver->settle();
  ASSERT_TRUE(pick(2));
  ASSERT_TRUE(composer->selectImage());
  EXPECT_EQ(QImageReader(composer->selectImage()->imagePath()).size(), QSize(640, 640));

  // Without a camera "拍照" opens nothing and the sheet closes.
  ASSERT_TRUE(driver->tap(composer->selectImage()->deleteButton()));
  driver->settle();
  ASSERT_TRUE(driver->tap(composer->shareBar()->imageButton()));
  driver->settle();
  saveGroups(QStringLiteral("post_composer_sheet_375"));
  ASSERT_TRUE(driver->tapText(QStringLiteral("拍照")));
  driver->settle();
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  EXPECT_EQ(driver->findByText(QStringLiteral("从手机相册选择")), nullptr);

  // Leaving by the back item takes the attached picture's file with the screen.
  ASSERT_TRUE(pick(0));
  ASSERT_EQ(postImageFiles().size(), 1);
  QPointer<ZQPostTopicVC> guard(composer);
  nav->popViewController(true);
  // The pop is animated, so the screen lives on for a while. The file is looked for only after the
  // composer is really gone.
  ASSERT_TRUE(driver->runUntil([&] { return !guard; }));
  EXPECT_TRUE(postImageFiles().isEmpty());
}

TEST_F(PostTopicComposerTest, ThePicturePathChecksHandsOnAndClosesBeforeTheUpload) {
  open();
  ASSERT_TRUE(pick(0));
  // The path is copied now, because the composer has closed by the time the file is checked again.
  const QString path = composer->selectImage()->imagePath();
  const int adds = arrived(kLGAddPostPath);
  ASSERT_TRUE(driver->type(QStringLiteral("窗外的雨")));
  holdNext(kLGStorePath);
  const int stored = arrived(kLGStorePath);
  ASSERT_TRUE(tapPost());
  ASSERT_TRUE(driver->runUntil([&] { return !begun.isEmpty(); }));
  // The screen closes while the store still holds the upload, so publishing must not depend on the
  // composer being alive.
  EXPECT_TRUE(driver->runUntil([&] { return nav->viewControllers().size() == 1; }));
  EXPECT_TRUE(QFileInfo::exists(path)) << "the publisher holds the file now";
  EXPECT_EQ(received(kLGStorePath).size(), 0) << "the upload is still under way";
  release(kLGStorePath);
  ASSERT_TRUE(noticeCount(1));
  EXPECT_EQ(notices.first().name, QString::fromLatin1(kPostImageTopicSuccessNotification));
  EXPECT_EQ(arrived(kLGStorePath), stored + 1);
  // The add-post path is used twice: first with type 0 to have the text checked before the upload,
  // then with type 3 to add the post. That is why the check is the last entry but one.
  EXPECT_EQ(arrived(kLGAddPostPath), adds + 2);
  const QJsonArray adding = received(kLGAddPostPath);
  ASSERT_GE(adding.size(), 2);
  EXPECT_EQ(adding.at(adding.size() - 2).toObject().value("form").toObject().value("type").toString(), "0");
  EXPECT_TRUE(hasParams(lastParams(kLGAddPostPath), {{"type", 3}, {"desc", "窗外的雨"}}));
  // After success the publisher removes the file; until then it had to outlive the screen that
  // made it.
  EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(PostTopicComposerTest, ARefusedCheckKeepsTheScreenAndItsPicture) {
  open();
  ASSERT_TRUE(pick(0));
  // These three characters are far below the composer's limit of 1000, so the refusal below comes
  // from the service's answer to the check.
  ASSERT_TRUE(driver->type(QStringLiteral("状态三")));
  ASSERT_TRUE(tapPost());
  EXPECT_TRUE(tipShown(QStringLiteral("帖子内容过长，请修改后重新发布")));
  EXPECT_TRUE(composer->finished());
  EXPECT_EQ(nav->topViewController(), composer);
  ASSERT_TRUE(composer->selectImage());
  // Nothing was handed on, so the file still belongs to the composer and must be there for the
  // next attempt.
  EXPECT_TRUE(QFileInfo::exists(composer->selectImage()->imagePath()));
}

TEST(LGComposerArt, EveryPictureIsDrawn) {
  // No fixture or screen prepares anything here, so the art is registered before its table is
  // looked up.
  registerLGComposerArt();
  expectArtTableDrawn(QStringLiteral("lgcomposer"));
}

}  // namespace
}  // namespace zq::test::post_topic_composer_test
