// What the ads look like: the open-screen window with an ad and its enter bar, without a
// title, and for a VIP member; the ad list cell in each type.
#include <QImage>
#include <gtest/gtest.h>

#include "account/ZQUserManager.h"
#include "ads/ui/ZQAdsEntityCellTableViewCell.h"
#include "ads/ui/ZQOpenAdWindow.h"
#include "app/ZQTools.h"
#include "models/ZQLaunchAd.h"
#include "models/ZQUser.h"
#include "platform/foundation/Device.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "AdTestSupport.h"
#include "ApiTestSupport.h"
#include "support/PicturesArrived.h"
#include "support/TestSupport.h"

namespace zq::test {
namespace {

// Signs in a user of the given fee type; in these tests 0 stands for no member and 3 for a member.
void member(qint64 feeType) { signInWithFeeType(feeType); }

// A picture as an ad would bring: a warm band with a book shape.
QImage adPicture() {
  QImage image(750, 1120, QImage::Format_RGB32);
  image.fill(QColor(236, 178, 96));
  // The book is 280 × 520 pixels, and its first 15 columns, x 235 to 249, are darker, like a
  // spine.
  for (int y = 300; y < 820; ++y)
    for (int x = 235; x < 515; ++x) image.setPixelColor(x, y, x < 250 ? QColor(120, 60, 30) : QColor(250, 238, 214));
  return image;
}

// One shared window goes through three states in turn: titled ad, untitled ad, then the titled ad
// for a member. Each prepareShowOpenAd must therefore undo what the call before it left on screen,
// which separate windows would not show.
TEST(AdPictures, OpenScreenWindowWithAndWithoutTitleAndForMembers) {
  Device::setProfile(DeviceProfile::phone375x667());
  // There is no fixture here, and the user manager keeps its last user, so a member left by
  // another test would hide the ad.
  member(0);
  ui::UiDriver driver;
  auto ad = std::make_shared<ZQLaunchAd>();
  ad->adId = QStringLiteral("301");
  ad->adAction = 1;
  ad->adTitle = QStringLiteral("新书上架");
  ad->adIcon = QStringLiteral("http://127.0.0.1:9/files/ad/picture-test.png");
  ad->setAdStayTime(3);
  // The cover is saved under the icon's address before the window is prepared, so a picture is at
  // hand without a download. The image check below depends on it, hence ASSERT.
  ASSERT_TRUE(ZQTools::saveLaunchAdCoverWithName(ad->adIcon, adPicture()));
  ZQOpenAdWindow* window = ZQOpenAdWindow::shareInstance();
  window->prepareShowOpenAd(ad, nullptr);
  driver.settle();
  EXPECT_FALSE(window->tagLabel()->isHidden());
  EXPECT_EQ(window->enterBtn()->superview(), window->lanuchAdView());
  EXPECT_FALSE(window->lanuchAdImgV()->image().isNull());
  driver.savePng(outputDir() + QStringLiteral("/ads"), QStringLiteral("open-ad-window.png"));

  // Copies the ad itself, not the pointer: clearing the title through a shared pointer would also
  // strip the ad used again in the member step.
  auto untitled = std::make_shared<ZQLaunchAd>(*ad);
  untitled->adTitle.clear();
  // Title and action change together, so the missing enter button below cannot be put down to one
  // of them alone.
  untitled->adAction = 2;
  window->prepareShowOpenAd(untitled, nullptr);
  driver.settle();
  EXPECT_TRUE(window->tagLabel()->isHidden());
  EXPECT_EQ(window->enterBtn()->superview(), nullptr);
  driver.savePng(outputDir() + QStringLiteral("/ads"), QStringLiteral("open-ad-window-untitled.png"));

  member(3);
  // The same ad that was shown in full above, so only the fee type can be the reason its view is
  // hidden now.
  window->prepareShowOpenAd(ad, nullptr);
  driver.settle();
  EXPECT_TRUE(window->lanuchAdView()->isHidden());
  EXPECT_FALSE(window->bgImgView()->image().isNull());
  driver.savePng(outputDir() + QStringLiteral("/ads"), QStringLiteral("open-ad-window-member.png"));
  member(0);
  // The window and the signed-in user both outlive the test, so both are put back; `window` must
  // not be used after this.
  ZQOpenAdWindow::releaseSharedInstance();
}

TEST(AdPictures, AdListCellInEachType) {
  Device::setProfile(DeviceProfile::phone375x667());
  ui::UiDriver driver;
  ui::Window window;
  window.makeKeyAndVisible();
  LocalService* service = sharedService();
  ASSERT_NE(service, nullptr);
  const QString icon = service->baseUrl() + QStringLiteral("/files/images/cover-3.bmp");
  const QVariantMap content{{"icon", QVariantMap{{"url", icon}}},
                            {"title", "夏日听书季：精选好书限时免费"},
                            {"description", "新用户首月畅听，超过一千本有声书每天更新，睡前故事、历史评书、悬疑推理应有尽有。"}};
  double y = 20;
  QList<ZQAdsEntityCellTableViewCell*> cells;
  for (quint64 type : {0ull, 1ull, 2ull, 3ull}) {
    auto* cell = new ZQAdsEntityCellTableViewCell(ui::TableViewCell::Style::Default, "ad", type);
    cells.append(cell);
    // Type 1 takes the final 70. With y starting at 20 and gaps of 12, the cells begin at 20, 144,
    // 226 and 298, and the last ends at 383.
    const double height = type == 0 ? 112 : type == 2 ? 60 : type == 3 ? 85 : 70;
    cell->setFrame(QRectF(0, y, 375, height));
    cell->setCellDataSource(content);
    window.addSubview(cell);
    // Forces the layout now, so the label frames read below are final without waiting for the
    // driver.
    cell->layoutIfNeeded();
    // The title stops 10 points before the mark; the description sits under the title.
    EXPECT_LE(cell->adsTitleL()->frame().right(), cell->markL()->frame().left() - 10 + 0.01);
    EXPECT_GT(cell->adsDesL()->frame().top(), cell->adsTitleL()->frame().top());
    EXPECT_GT(cell->adsDesL()->frame().height(), 0);
    y += height + 12;
  }
  // Each cell shows the ad's icon once it has come.
  ASSERT_TRUE(picturesArrived(driver));
  // A second pass over the kept pointers, since the icons load asynchronously and one wait covers
  // all four cells.
  for (ZQAdsEntityCellTableViewCell* cell : cells) {
    const ui::Image shown = cell->adsIV()->image();
    EXPECT_FALSE(shown.isNull());
    EXPECT_TRUE(shown.name().isEmpty()) << shown.name().toStdString();  // not a named placeholder
  }
  driver.savePng(outputDir() + QStringLiteral("/ads"), QStringLiteral("ad-cells.png"));
}

}  // namespace
}  // namespace zq::test
