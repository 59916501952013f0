// Banners against the local service: pictures by their size-suffixed addresses with the
// placeholder first, in both banner configurations, with tag backgrounds and dots.
#include "ApiTestSupport.h"
#include "app/ZQTools.h"
#include "models/ZQEntity.h"
#include "platform/image/ImageDownloader.h"
#include "platform/net/HttpClient.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "support/UnderStatusBar.h"
#include "widgets/ui/banners/XLCycleScrollView.h"
#include "widgets/ui/banners/ZQCycleView.h"

namespace zq::test {
namespace {

class BannerEndToEnd : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    if (HasFatalFailure()) return;
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    root = new ui::View(window->bounds());
    root->setBackgroundColor(Qt::white);
    window->setRootView(root);
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    window.reset();
    if (driver) driver->settle();
    driver.reset();
    ActionTest::TearDown();
  }
  std::shared_ptr<ZQEntity> entity(qint64 type, const QString& name, const QString& file) {
    auto e = std::make_shared<ZQEntity>();
    e->et_type = type;
    e->et_name = name;
    e->et_cover = service->baseUrl() + "/files/images/" + file;
    return e;
  }
  static ui::ImageView* middle(ZQCycleView* banner) {
    return static_cast<ui::ImageView*>(banner->scrollCycleView()->curViews().at(1));
  }
  bool waitForPicture(ZQCycleView* banner, const QSize& size) {
    return spinUntil([&] {
      driver->settle();
      // The placeholder art has a name and may have the same pixel size.
      const ui::Image shown = middle(banner)->image();
      return shown.name().isEmpty() && shown.pixels().size() == size;
    });
  }
  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  ui::View* root = nullptr;
};

TEST_F(BannerEndToEnd, PicturesComeBySizeSuffixAfterThePlaceholderInBothConfigurations) {
  // The recommend page's banner: 174/375 of the width, 720x333 pictures, tags shown; below
  // the status bar, as on a screen.
  auto* tall = new ZQCycleView(QRectF(0, ui::StatusBar::height(), 375, 375 * 174 / 375.0));
  root->addSubview(tall);
  tall->setShowTypeTag(true);
  tall->setImagesInfoArray({entity(0, "青石街旧事", "banner-1.bmp"), entity(7, "春日活动", "banner-2.bmp")});
  tall->setContents();
  EXPECT_EQ(middle(tall)->image().name(), "banner_bg_720x333") << "the placeholder until the picture arrives";
  // The service holds only the size-suffixed "banner-1_720x333.bmp": a 720 × 333 picture
  // shows that the banner asked for it.
  ASSERT_TRUE(waitForPicture(tall, QSize(720, 333)));
  EXPECT_EQ(tall->typeTagBtn()->titleForState(ui::StateNormal), "书籍");
  tall->startScrollView();
  EXPECT_TRUE(tall->isAutoScrolling());

  // The VIP page's banner: 124/375 high, 720x238 pictures, no tag.
  auto* low = new ZQCycleView(QRectF(0, 0, 375, 124));
  low->setPhotoSize("720x238", "banner_bg_720x238");
  low->setShowTypeTag(false);
  auto* holder = new ui::View(QRectF(0, 200, 375, 124));
  holder->addSubview(low);
  root->addSubview(holder);
  low->setImagesInfoArray({entity(27, "开通会员", "banner-1.bmp"), entity(0, "星海拾遗", "missing.bmp")});
  low->setContents();
  ASSERT_TRUE(waitForPicture(low, QSize(720, 238)));
  EXPECT_TRUE(low->typeTagBtn()->isHidden());
  EXPECT_EQ(shownUnderStatusBar(*driver), QStringList());
  EXPECT_FALSE(driver->savePng(outputDir() + "/banners", "banners_first_page.png").isEmpty());

  // The next page: the advertisement tag on the tall banner; a missing picture keeps the
  // placeholder on the low one.
  driver->advance(3000);
  driver->settle();
  EXPECT_EQ(tall->scrollCycleView()->currentPage(), 1);
  EXPECT_EQ(tall->typeTagBtn()->backgroundImageForState(ui::StateNormal).name(), "banner_spacial_tag");
  low->scrollCycleView()->setCurrentPage(1);
  low->setContents();
  // Checked once the load has failed, not only while it is under way.
  const QUrl missing(ZQTools::getNewImageUrlWithTail("720x238", service->baseUrl() + "/files/images/missing.bmp"));
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return HttpClient::shared().operationCount() == 0 && ImageDownloader::shared().isFailed(missing);
  }));
  EXPECT_EQ(middle(low)->image().name(), "banner_bg_720x238") << "a missing picture: the placeholder";
  tall->stopScrollView();
  EXPECT_EQ(shownUnderStatusBar(*driver), QStringList());
  EXPECT_FALSE(driver->savePng(outputDir() + "/banners", "banners_second_page.png").isEmpty());
}

}  // namespace
}  // namespace zq::test
