// The full-screen picture viewer against the local service: the address request with
// entity types 10 and 6, small and large pictures, the thumbnail fallbacks and tips, no
// network, local files, a tap closing it while it loads, and hostile replies.
#include "ApiTestSupport.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQListenerGroupDynamic.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageDownloader.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkInfo.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "widgets/ui/controls/ZQFullScreenImageView.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QUrl>

namespace zq::test {
namespace {

// Opens the full-screen picture viewer through its static show calls and checks what ends up on
// the window: opacity, picture, tips and whether the viewer is freed. A failing, made-up or held
// reply is queued before the viewer opens, since opening sends the request. Viewers are watched
// through QPointer because they delete themselves after leaving the window, and results are polled
// with spinUntil because replies arrive on the event loop. Opacity tells the states apart: 0 for a
// viewer that never shows, kOpenAlpha for one open without a picture, 1 once a picture or its
// fallback is up.
const QString kPictureAction = "/zzharu/snsresource/getPicture.action";

class PictureViewer : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that method alone, so it is checked again
    // here. The driver then stays null, which TearDown allows for.
    if (HasFatalFailure()) return;
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    root = new ui::View(window->bounds());
    root->setBackgroundColor(Qt::white);
    window->setRootView(root);
    window->makeKeyAndVisible();
    driver->settle();
  }
  void TearDown() override {
    window.reset();
    // The window is already gone: settling lets the work it left pending run while the driver
    // still exists.
    if (driver) driver->settle();
    driver.reset();
    ActionTest::TearDown();
  }
  static std::shared_ptr<ZQAnnouncer> announcer(qint64 id) {
    auto a = std::make_shared<ZQAnnouncer>();
    a->aId = id;
    return a;
  }
  // The contentId goes out as the request's entityId. An empty topicPic together with no local
  // file gives a post that has nothing to show.
  static std::shared_ptr<ZQListenerGroupDynamic> post(qint64 id, const QString& topicPic) {
    auto d = std::make_shared<ZQListenerGroupDynamic>();
    d->contentId = id;
    d->topicPic = topicPic;
    return d;
  }
  // The 40 by 40 size is the marker for the fallback: the service's pictures measure 900 by 1400
  // and 96 by 96, so the pixel size alone tells which picture a viewer holds.
  static ui::Image thumbnail() {
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(QColor(200, 120, 40));
    return ui::Image(img);
  }
  // Waits until the viewer stopped loading (indicator hidden after it was shown).
  bool waitLoaded(QPointer<ZQFullScreenImageView> viewer) {
    // The pointer is tested on every turn because the viewer may be deleted during the wait. The
    // request log is never emptied within a test, so this wait suits the first request of a test;
    // later viewers compare counts or pictures instead.
    return spinUntil([&] {
      driver->settle();
      return viewer && viewer->alpha() > 0 && viewer->loadingView()->isHidden() &&
             !received(kPictureAction).isEmpty();
    });
  }
  // Waits for one more tip of `text` than `before` (tips stay while the clock stands).
  bool tipShows(const QString& text, qsizetype before = 0) {
    // The comparison is strict: with the default of 0 one matching text is enough, while a caller
    // that already sees two passes 2 and waits for the third.
    return spinUntil([&] {
      driver->settle();
      return driver->findAllByText(text).size() > before;
    }, 5000);
  }
  qsizetype tips(const QString& text) const { return driver->findAllByText(text).size(); }
  void replyPicUrl(const QString& value) {
    // The value goes into the JSON as it stands, so a caller brings its own quotes for a string,
    // and a bare 12345 makes picUrl a number.
    const QString body = QString(R"({"status":0,"msg":"成功","picUrl":%1})").arg(value);
    // The body travels inside a key=value string, so its quotes, signs and Chinese text are
    // percent-encoded. The result is plain ASCII, which fromLatin1 keeps unchanged.
    failNext(kPictureAction, "content=" + QString::fromLatin1(QUrl::toPercentEncoding(body)));
  }
  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  ui::View* root = nullptr;
};

TEST_F(PictureViewer, CoverAndPostAskWithTheirTypesAndShowLargeFittedSmallCentred) {
  QPointer<ZQFullScreenImageView> cover = ZQFullScreenImageView::showWithAnnounce(announcer(501), thumbnail());
  ASSERT_TRUE(cover);
  EXPECT_EQ(cover->superview(), window.get());
  ASSERT_TRUE(waitLoaded(cover));
  EXPECT_TRUE(hasParams(lastParams(kPictureAction), {{"entityId", "501"}, {"entityType", "10"}}));
  // The size tells the service's picture from the thumbnail, which the viewer was also given.
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return cover->imageView()->image().pixels().size() == QSize(900, 1400);
  }));
  EXPECT_EQ(cover->alpha(), 1);
  EXPECT_EQ(cover->imageView()->contentMode(), ui::ContentMode::ScaleAspectFit) << "larger than the screen";
  EXPECT_FALSE(driver->savePng(outputDir() + "/controls", "viewer_large.png").isEmpty());
  ASSERT_TRUE(driver->tap(cover));
  driver->settle();
  // Both outcomes count as closed: the viewer already deleted, or still alive but off the window.
  EXPECT_FALSE(cover && cover->superview()) << "a tap closes and removes the viewer";

  auto dynamic = post(77, "http://pictures.example/p77.jpg");
  QPointer<ZQFullScreenImageView> picture = ZQFullScreenImageView::showWithDynamic(dynamic, thumbnail());
  // waitLoaded would not do here, because the cover's request already fills the log. The 96 by 96
  // picture can come from this viewer's own load alone.
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return picture && picture->imageView()->image().pixels().size() == QSize(96, 96);
  }));
  EXPECT_TRUE(hasParams(lastParams(kPictureAction), {{"entityId", "77"}, {"entityType", "6"}}));
  // The address from the reply is written back into the post, and it differs from the topicPic the
  // post came with.
  EXPECT_EQ(dynamic->bigTopicPic, service->baseUrl() + "/files/images/cover-1.bmp");
  EXPECT_EQ(picture->imageView()->contentMode(), ui::ContentMode::Center) << "smaller than the screen";
  EXPECT_EQ(picture->alpha(), 1);
  EXPECT_FALSE(driver->savePng(outputDir() + "/controls", "viewer_small.png").isEmpty());

  // Zoom stays between half and double size, the picture centred on the screen.
  ui::ScrollView* scroll = picture->scrollView();
  // 5 is cut to 2 and 0.1 is raised to 0.5. The centre stays at half of the 375 by 667 screen at
  // both ends of the range.
  scroll->setZoomScale(5);
  EXPECT_EQ(scroll->zoomScale(), 2);
  EXPECT_EQ(picture->imageView()->center(), QPointF(187.5, 333.5));
  scroll->setZoomScale(0.1);
  EXPECT_EQ(scroll->zoomScale(), 0.5);
  EXPECT_EQ(picture->imageView()->center(), QPointF(187.5, 333.5));
}

TEST_F(PictureViewer, FailuresShowTheThumbnailOrTheTip) {
  // The address request refused: the thumbnail.
  failNext(kPictureAction, "code=1");
  QPointer<ZQFullScreenImageView> withThumb = ZQFullScreenImageView::showWithAnnounce(announcer(1), thumbnail());
  // A refused request is logged like an answered one, so the same wait works for a failure.
  ASSERT_TRUE(waitLoaded(withThumb));
  EXPECT_EQ(withThumb->alpha(), 1);
  EXPECT_EQ(withThumb->imageView()->image().pixels().size(), QSize(40, 40));
  EXPECT_FALSE(driver->savePng(outputDir() + "/controls", "viewer_thumbnail_fallback.png").isEmpty());
  driver->tap(withThumb);
  driver->settle();

  // Refused without a thumbnail: the tip, and the viewer stays dimmed. (A 500 would move
  // the client to another host, and the requests below would never reach the service.)
  failNext(kPictureAction, "status=404");
  QPointer<ZQFullScreenImageView> bare = ZQFullScreenImageView::showWithAnnounce(announcer(2), ui::Image());
  EXPECT_TRUE(tipShows("读取图片失败"));
  // Without a picture or a thumbnail the opacity never goes on to 1; that last step belongs to
  // something being shown.
  EXPECT_EQ(bare->alpha(), ZQFullScreenImageView::kOpenAlpha);
  driver->tap(bare);
  driver->settle();

  // The picture itself missing, with and without a thumbnail; and a "picUrl" that is no address.
  for (const QString& picUrl : {QString("\"%1/files/images/nothing.bmp\"").arg(service->baseUrl()),
                                QString("\"::not an address::\""), QString("12345")}) {
    SCOPED_TRACE(picUrl.toStdString());
    replyPicUrl(picUrl);
    // The log keeps the requests of earlier rounds, so the count is taken anew for each address.
    const qsizetype before = received(kPictureAction).size();
    QPointer<ZQFullScreenImageView> v = ZQFullScreenImageView::showWithAnnounce(announcer(3), thumbnail());
    ASSERT_TRUE(spinUntil([&] {
      driver->settle();
      return v && v->alpha() == 1;
    }));
    // Exactly one more: the viewer neither skips the request nor repeats it after the picture
    // fails to load.
    EXPECT_EQ(received(kPictureAction).size(), before + 1) << "the address came from the service";
    EXPECT_EQ(v->imageView()->image().pixels().size(), QSize(40, 40));
    driver->tap(v);
    driver->settle();
  }
  replyPicUrl(QString("\"%1/files/images/nothing.bmp\"").arg(service->baseUrl()));
  const qsizetype sent = received(kPictureAction).size();
  QPointer<ZQFullScreenImageView> none = ZQFullScreenImageView::showWithAnnounce(announcer(4), ui::Image());
  // The grown count ties the wait to this viewer's request, since earlier ones are still in the
  // log.
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return none && received(kPictureAction).size() > sent && none->loadingView()->isHidden();
  }));
  EXPECT_GT(tips("读取图片失败"), 0);
  EXPECT_EQ(none->alpha(), ZQFullScreenImageView::kOpenAlpha) << "no thumbnail: the viewer stays dimmed";
  EXPECT_TRUE(none->imageView()->image().isNull());
}

TEST_F(PictureViewer, NoNetworkTipsWithoutARequestAndPostsWithoutPicturesShowNothing) {
  // Set before the viewer opens, because the network is looked at on opening. The thumbnail does
  // not help here: the viewer stays at 0.
  network->setStatus(NetworkInfo::NotReachable);
  QPointer<ZQFullScreenImageView> offline = ZQFullScreenImageView::showWithAnnounce(announcer(9), thumbnail());
  ASSERT_TRUE(offline);
  EXPECT_EQ(offline->alpha(), 0);
  EXPECT_TRUE(tipShows("无可用网络，请检查您的网络!"));
  EXPECT_TRUE(spinUntil([&] { return !offline; })) << "the viewer that never shows is not left on the window";
  EXPECT_TRUE(received(kPictureAction).isEmpty());
  // Back on Wi-Fi, so that the missing request below is due to the empty post and not to the
  // network.
  network->setStatus(NetworkInfo::ReachableViaWiFi);

  QPointer<ZQFullScreenImageView> empty = ZQFullScreenImageView::showWithDynamic(post(5, ""), thumbnail());
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->alpha(), 0) << "no picture, no file: nothing shows";
  EXPECT_TRUE(spinUntil([&] { return !empty; }));
  EXPECT_TRUE(driver->findAll<ZQFullScreenImageView>().isEmpty());
  EXPECT_TRUE(received(kPictureAction).isEmpty());
}

TEST_F(PictureViewer, LocalFilesShowWithoutARequest) {
  QTemporaryDir dir;
  const QString path = dir.filePath("picked.png");
  QImage img(200, 120, QImage::Format_RGB32);
  img.fill(QColor(30, 140, 90));
  ASSERT_TRUE(img.save(path));
  // The post carries both an address and a file with showRepublish set. The 200 by 120 pixels seen
  // below can come from the file alone.
  auto failed = post(6, "http://pictures.example/p6.jpg");
  failed->showRepublish = true;
  failed->imageFilePath = path;
  QPointer<ZQFullScreenImageView> local = ZQFullScreenImageView::showWithDynamic(failed, thumbnail());
  driver->settle();
  EXPECT_EQ(local->alpha(), 1);
  EXPECT_EQ(local->imageView()->image().pixels().size(), QSize(200, 120));
  EXPECT_TRUE(received(kPictureAction).isEmpty()) << "the local file wins over the address";
  driver->tap(local);

  const QString corrupt = dir.filePath("corrupt.jpg");
  QFile file(corrupt);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // This file exists and opens, so it is the decoding that fails, unlike the path that does not
  // exist in the next test.
  file.write(QByteArray("\xff\xd8\xff\xe0 not really a picture", 26));
  file.close();
  QPointer<ZQFullScreenImageView> broken = ZQFullScreenImageView::showLocalImageWithPath(corrupt);
  driver->settle();
  EXPECT_EQ(broken->alpha(), 1) << "an unreadable file: an empty picture at full opacity";
  EXPECT_TRUE(broken->imageView()->image().isNull());
}

// However a viewer leaves the window it is freed: closed by a tap, taken off by anyone
// else while it loads, or taken off just before its window goes with no turn in between.
TEST_F(PictureViewer, AViewerOffItsWindowIsFreedHoweverItLeft) {
  QPointer<ZQFullScreenImageView> tapped = ZQFullScreenImageView::showWithAnnounce(announcer(1), thumbnail());
  ASSERT_TRUE(waitLoaded(tapped));
  ASSERT_TRUE(driver->tap(tapped));
  EXPECT_TRUE(spinUntil([&] {
    driver->settle();
    return !tapped;
  }));

  // Holding the reply back keeps the viewer loading for as long as the test needs, so the removal
  // surely falls into that phase.
  holdNext(kPictureAction);
  QPointer<ZQFullScreenImageView> removed = ZQFullScreenImageView::showWithAnnounce(announcer(8), thumbnail());
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return removed && !removed->loadingView()->isHidden();
  }));
  removed->removeFromSuperview();
  EXPECT_TRUE(spinUntil([&] { return !removed; }));
  // A held request enters the log once it is released, so this count is taken just before. Growth
  // then means the reply went out, and an operation count of 0 means the client is done with it.
  const qsizetype before = received(kPictureAction).size();
  release(kPictureAction);
  ASSERT_TRUE(spinUntil([&] { return received(kPictureAction).size() > before && HttpClient::shared().operationCount() == 0; }));
  driver->settle();

  // An unreadable file shows an empty picture and stays until it is closed.
  QPointer<ZQFullScreenImageView> last = ZQFullScreenImageView::showLocalImageWithPath(QStringLiteral("/nonexistent/p.png"));
  driver->settle();
  ASSERT_TRUE(last && last->superview() == window.get());
  // No settle and no spin may come between this removal and the window reset: a turn of the event
  // loop would run the pending deletion, and the window's part in freeing the viewer would go
  // unseen.
  last->removeFromSuperview();
  ASSERT_TRUE(last) << "deleted on the next turn, not inside the removal";
  window.reset();
  EXPECT_FALSE(last) << "the window it left holds it until then";
}

TEST_F(PictureViewer, ATapWhileLoadingClosesItAndTheLateReplyChangesNothing) {
  holdNext(kPictureAction);
  QPointer<ZQFullScreenImageView> viewer = ZQFullScreenImageView::showWithAnnounce(announcer(8), thumbnail());
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return viewer && !viewer->loadingView()->isHidden();
  }));
  EXPECT_TRUE(viewer->loadingView()->isAnimating());
  ASSERT_TRUE(driver->tap(viewer));
  driver->settle();
  EXPECT_FALSE(viewer && viewer->superview());
  // Taken after the close and before the release, so that any difference at the end could come
  // from the late reply alone.
  const int transfers = ImageDownloader::shared().transferCount();
  // The service holds the reply back until now: wait until it has come in and been handled.
  release(kPictureAction);
  ASSERT_TRUE(spinUntil([&] {
    return !received(kPictureAction).isEmpty() && HttpClient::shared().operationCount() == 0;
  }));
  driver->settle();
  EXPECT_TRUE(driver->findAll<ZQFullScreenImageView>().isEmpty());
  EXPECT_EQ(ImageDownloader::shared().transferCount(), transfers) << "the picture of the late reply is not loaded";
  // A closed viewer also keeps quiet: the late reply brings up no failure tip.
  EXPECT_EQ(tips("读取图片失败"), 0);
}

}  // namespace
}  // namespace zq::test
