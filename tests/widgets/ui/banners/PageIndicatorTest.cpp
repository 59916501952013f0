// The page-number strip and the pulsing guide dot.
#include "UiTestFixture.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "support/TestSupport.h"
#include "widgets/ui/banners/ZQNewPageControl.h"
#include "widgets/ui/banners/ZQPageControlDotGuideV.h"

namespace zq::ui::test {
namespace {

using PageIndicators = UiTest;

// The label shows the current index plus one, then the count, so a strip without pages reads
// "1/0". The moving part is a tenth of the width, 37.5 of 375.
TEST_F(PageIndicators, StripReadsPageOfCountAndSlidesFromFiveToNinetyFivePercent) {
  root->setBackgroundColor(QColor(60, 60, 60));
  auto* strip = new ZQNewPageControl(QRectF(0, 100, 375, 30));
  root->addSubview(strip);
  driver->settle();
  EXPECT_EQ(strip->pageNumLabel()->text(), "1/0");
  EXPECT_EQ(strip->contentView()->frame(), QRectF(0, 0, 37.5, 30));
  // The bar is 2 points high and sits on the lower edge: 30 - 2 = 28.
  EXPECT_EQ(strip->rectView()->frame(), QRectF(0, 28, 37.5, 2));

  strip->setNumberOfPages(10);
  driver->settle();
  EXPECT_EQ(strip->pageNumLabel()->text(), "1/10");
  // 0.05 * 375 = 18.75 is half of the 37.5 wide part, so on the first page it lies flush with the
  // left edge.
  EXPECT_DOUBLE_EQ(strip->contentView()->center().x(), 0.05 * 375);
  EXPECT_FALSE(driver->savePng(zq::test::outputDir() + "/banners", "page_strip_1_of_10.png").isEmpty());

  strip->setCurrentPage(9);
  driver->settle();
  EXPECT_EQ(strip->pageNumLabel()->text(), "10/10");
  // 0.95 * 375 = 356.25, so the part spans 337.5 to 375 and ends flush with the right edge.
  EXPECT_DOUBLE_EQ(strip->contentView()->center().x(), 0.95 * 375);
  EXPECT_EQ(strip->contentView()->center().y(), 15) << "only the horizontal position moves";
  EXPECT_FALSE(driver->savePng(zq::test::outputDir() + "/banners", "page_strip_10_of_10.png").isEmpty());

  // The same value again: neither text nor position changes, no animation starts.
  strip->setCurrentPage(9);
  // Checked before any settle(), which would let a wrongly started animation finish unseen.
  EXPECT_FALSE(strip->contentView()->hasViewAnimations());
  EXPECT_EQ(strip->pageNumLabel()->text(), "10/10");

  // Index 12 lies beyond the ten pages. The text and position both run on past the end, so callers
  // have to keep the index in range themselves.
  strip->setCurrentPage(12);
  driver->settle();
  EXPECT_EQ(strip->pageNumLabel()->text(), "13/10") << "no clamping";
  EXPECT_GT(strip->contentView()->center().x(), 0.95 * 375);

  strip->setNumberOfPages(1);
  driver->settle();
  EXPECT_EQ(strip->pageNumLabel()->text(), "13/1");
  // With one page there is no range to spread over, so the centre is 18.75 although the current
  // index is still 12.
  EXPECT_EQ(strip->contentView()->center().x(), 37.5 / 2) << "one page: the strip at the left edge";
}

TEST_F(PageIndicators, GuideDotAddsBothGroupsPerStartAndStopRemovesAll) {
  auto* dot = new ZQPageControlDotGuideV(QRectF(195, 300, 7, 7));
  // Half of the 7 point side, which makes the square view a circle.
  dot->layer().setCornerRadius(3.5);
  dot->setBackgroundColor(Qt::white);
  root->setBackgroundColor(QColor(40, 40, 40));
  root->addSubview(dot);
  EXPECT_FALSE(dot->layer().hasAnimations()) << "idle after creation";
  ASSERT_EQ(dot->scaleGroup()->animations.size(), 2u);
  EXPECT_EQ(dot->scaleGroup()->animations[0]->toValue.toDouble(), 3.0);
  EXPECT_EQ(dot->bgChangeGroup()->animations[0]->duration, 0.75);
  dot->beginGuideAnimation();
  // One key for each group. Starts add up instead of replacing each other, hence 2 + 2 = 4 after
  // the second start, and a single stop has to clear them all.
  EXPECT_EQ(dot->layer().animationKeys().size(), 2);
  dot->beginGuideAnimation();
  EXPECT_EQ(dot->layer().animationKeys().size(), 4) << "a second start adds the groups again";
  dot->stopGuideAnimation();
  EXPECT_FALSE(dot->layer().hasAnimations());
  // Stopping takes the groups off the layer but must leave the dot's own groups usable for another
  // start.
  dot->beginGuideAnimation();
  EXPECT_EQ(dot->layer().animationKeys().size(), 2) << "the kept groups start again";
  EXPECT_FALSE(driver->savePng(zq::test::outputDir() + "/banners", "guide_dot.png").isEmpty());
}

}  // namespace
}  // namespace zq::ui::test
