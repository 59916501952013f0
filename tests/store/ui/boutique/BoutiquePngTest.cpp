// The premium picks rendered headless at the three phone sizes for a person to look at:
// the introduction, the hint, picture mode over its blur, the spinner mid-drag, list
// mode, and the loading and error states.
#include <QFileInfo>
#include <gtest/gtest.h>

#include "BoutiqueTestSupport.h"
#include "support/PicturesArrived.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/image/ImageDownloader.h"
#include "platform/ui/Contrast.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "store/ui/boutique/ZQAnimatedCollectionView.h"
#include "widgets/ui/banners/ZQNewPageControl.h"
#include "store/ui/boutique/ZQBoutiqueIndicateView.h"
#include "store/ui/boutique/ZQBoutiqueIntroduceView.h"
#include "store/ui/boutique/ZQBoutiqueNormalVC.h"
#include "store/ui/boutique/ZQBoutiquePictureVC.h"
#include "store/ui/boutique/ZQBoutiqueViewController.h"
#include "widgets/ui/status/ErrorView.h"

using namespace zq;
using namespace zq::test;

namespace {

class BoutiquePngTest : public BoutiqueTest {
 protected:
  void saveAndCheck(const QString& name) {
    const QString path = save(name + "_" + size);
    ASSERT_FALSE(path.isEmpty()) << name.toStdString();
    EXPECT_GT(QFileInfo(path).size(), 0);
  }
  // Lets the covers and the blurred background arrive: the blur is shown, no picture is
  // being fetched, and every decode or blur off the main thread has landed.
  void waitForPictures(ZQBoutiqueViewController* screen) {
    EXPECT_TRUE(spinUntil([&] {
      driver->settle();
      return !screen->pictureVC()->blurImageView()->image().isNull();
    }, 5000));
    EXPECT_TRUE(idle());
    EXPECT_TRUE(spinUntilBackgroundWorkDone());
    driver->settle();
  }
  void forgetAids() {
    for (const QString& key : {kBoutiqueViewIntroduceViewDidShow, kBoutiqueViewIndicateViewDidShow,
                               kBoutiqueViewDisplayMode})
      UserDefaults::standard().removeObjectForKey(key);
  }
  QString size;
};

TEST_F(BoutiquePngTest, EveryStateAtEveryPhoneSize) {
  // A failed first load, before any page was stored: both modes' error states.
  for (const DeviceProfile& profile :
       {DeviceProfile::phone320x480(), DeviceProfile::phone375x667(), DeviceProfile::phone414x736()}) {
    setProfile(profile);
    size = QStringLiteral("%1x%2").arg(profile.width).arg(profile.height);
    UserDefaults::standard().setBool(true, kBoutiqueViewIntroduceViewDidShow);
    UserDefaults::standard().setBool(true, kBoutiqueViewIndicateViewDidShow);
    failNext(kBoutiquePath, QStringLiteral("code=1"));  // refused, so the hosts stay as they are
    ZQBoutiqueViewController* failed = open();
    ASSERT_NE(failed, nullptr);
    ASSERT_TRUE(zqr_ErrorView(failed->pictureVC()->view())->superview());
    EXPECT_FALSE(driver->isVisibleOnScreen(failed->pictureVC()->pageControl())) << "nothing loaded to count";
    saveAndCheck("error_picture");
    // With no cover to blur the bar's white title and buttons still read on what lies under them.
    {
      const QImage shot = driver->render();
      const double scale = shot.width() / profile.width;
      const QRect bar(QPoint(0, int(20 * scale)), QSize(shot.width(), int(44 * scale)));
      EXPECT_GE(ui::contrastRatio(ui::meanLuminance(shot, bar), QColor(Qt::white)), 4.5) << "under the picture-mode bar";
    }
    failed->switchToNormalVC();
    driver->settle();
    saveAndCheck("error_list");
  }

  for (const DeviceProfile& profile :
       {DeviceProfile::phone320x480(), DeviceProfile::phone375x667(), DeviceProfile::phone414x736()}) {
    setProfile(profile);
    size = QStringLiteral("%1x%2").arg(profile.width).arg(profile.height);
    forgetAids();

    // The first visit loads the first page (held back: the loading state under the
    // introduction); later ones take it from the store at once.
    const bool first = profile.height == 480;
    if (first) control(*service, QStringLiteral("/_test/fail?path=%1&times=1&hold=1").arg(kBoutiquePath));
    ZQBoutiqueViewController* screen = open(false);
    ASSERT_NE(screen, nullptr);
    if (first) {
      screen->introducePageView()->setHidden(true);
      screen->indicatePageView()->setHidden(true);
      EXPECT_FALSE(driver->isVisibleOnScreen(screen->pictureVC()->pageControl())) << "no \"1/10\" before a page came";
      saveAndCheck("loading");
      screen->introducePageView()->setHidden(false);
      screen->indicatePageView()->setHidden(false);
      control(*service, QStringLiteral("/_test/release?path=") + kBoutiquePath);
    }
    ASSERT_TRUE(idle());
    ASSERT_EQ(screen->pictureVC()->dataSource().size(), 20);
    waitForPictures(screen);
    saveAndCheck("introduction");

    driver->pan(QPointF(profile.width - 40, profile.height / 2), QPointF(-200, 0));
    driver->advance(600);
    driver->settle();
    saveAndCheck("hint");
    ASSERT_TRUE(driver->tapAt(QPointF(profile.width / 2, profile.height / 2)));
    driver->advance(300);
    driver->settle();
    saveAndCheck("picture");

    ZQAnimatedCollectionView* cards = screen->pictureVC()->collectionView();
    cards->setContentOffset(QPointF(18 * cards->frame().width(), 0), false);
    driver->settle();
    cards->setContentOffset(cards->maximumContentOffset(), false);
    ASSERT_TRUE(idle());  // the last card's own request
    driver->advance(2000);
    waitForPictures(screen);
    cards->setContentOffset(cards->maximumContentOffset(), false);
    driver->settle();
    cards->beginDragging();
    cards->dragTo(QPointF(-80, 0));
    saveAndCheck("spinner_mid_drag");
    cards->endDragging(QPointF());
    driver->advance(2000);
    ASSERT_TRUE(idle());

    ASSERT_TRUE(driver->tap(screen->switchBtn()));
    driver->settle();
    waitForPictures(screen);
    EXPECT_EQ(picturesShown(*driver, {QStringLiteral("loading_cover")}), QStringList()) << "every row shows its cover";
    driver->advance(qint64(kImageCrossFadeSeconds * 1000));  // the covers that came last fade in
    driver->settle();
    saveAndCheck("list");
  }
}

}  // namespace
