// "我发布的": the segment given at creation, swipes that settle, vertical scrolling inside
// a page, and the pictures of the recording area's and the share bar's tables.
#include <gtest/gtest.h>

#include "RecordUiSupport.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "record/ui/ZQMinePublishVC.h"
#include "record/ui/ZQRecordArt.h"
#include "social/ui/personal/ZQPersonalCenterMyProgramVC.h"
#include "social/ui/share/ZQShareArt.h"
#include "support/ArtTestSupport.h"
#include "support/TestSupport.h"
#include "widgets/ui/segments/ZQScrollView.h"
#include "widgets/ui/status/ZQErrorView.h"

namespace zq::test::mine_publish_test {
namespace {

// Runs against the local service as user 3001, whom the base fixture logs in, so that user's
// publications are the ones listed.
class MinePublishTest : public RecordUiTest {
 protected:
  // Pushes the page and waits until both child lists hold rows, so a test can read either list
  // whichever segment is showing. The wait is an EXPECT because an ASSERT cannot be used in a
  // function that returns a value; on a timeout the page still comes back and the test goes on.
  ZQMinePublishVC* open(qint64 index) {
    auto* page = ZQMinePublishVC::initWithSegmentIndex(index);
    showPushed(page);
    EXPECT_TRUE(driver->runUntil([&] {
      return !page->myPublishProgramVC()->items().isEmpty() && !page->myPublishBookVC()->items().isEmpty();
    }));
    driver->settle();
    return page;
  }
};

TEST_F(MinePublishTest, OpensOnTheGivenSegmentWithBothListsInPlace) {
  auto* page = open(1);
  EXPECT_EQ(page->segement()->selectedIndex(), 1);
  const double width = page->view()->bounds().width();
  // Segment 1 is the second page, which begins one page width to the right.
  EXPECT_EQ(page->scrollView()->contentOffset().x(), width);
  EXPECT_EQ(page->scrollView()->frame().top(), 64 + 38);
  EXPECT_EQ(page->myPublishProgramVC()->publishType(), 1);
  EXPECT_EQ(page->myPublishBookVC()->publishType(), 0);
  EXPECT_EQ(page->myPublishBookVC()->publishUser(), 3001);
  EXPECT_EQ(page->myPublishBookVC()->view()->frame().x(), width);
  EXPECT_FALSE(page->myPublishBookVC()->items().isEmpty());
  EXPECT_TRUE(driver->findByText(QStringLiteral("青石街旧事")));
  save(QStringLiteral("mine-publish-books"));

  ASSERT_TRUE(driver->tapText(QStringLiteral("上传的节目")));
  driver->settle();
  EXPECT_EQ(page->scrollView()->contentOffset().x(), 0);
  save(QStringLiteral("mine-publish-programmes"));

  // Back leaves the page.
  page->navigationController()->popViewController(false);
  driver->settle();
  // The popped page is only compared by address here; it must not be dereferenced after the pop.
  EXPECT_NE(nav->topViewController(), page);
}

TEST_F(MinePublishTest, SwipesSettleOnAPageAndVerticalScrollingKeepsTheSegment) {
  auto* page = open(0);
  auto* pager = page->scrollView();
  const double width = page->view()->bounds().width();
  // Half-way and back: still the first page.
  driver->drag(pager, QPointF(-width * 0.3, 0), QPointF(300, 0));
  driver->settle();
  EXPECT_EQ(pager->contentOffset().x(), 0);
  EXPECT_EQ(page->segement()->selectedIndex(), 0);

  // Past the half-way point with the speed in the same direction, so the pager settles on the
  // second page and the segment follows it.
  driver->drag(pager, QPointF(-width * 0.7, 0), QPointF(-800, 0));
  driver->settle();
  EXPECT_EQ(pager->contentOffset().x(), width);
  EXPECT_EQ(page->segement()->selectedIndex(), 1);

  // The page's scroll callback is handed the inner table instead of the pager. Along with the
  // vertical drag below, this must not be read as a page change, so the segment stays at 1.
  page->scrollViewDidEndDecelerating(page->myPublishBookVC()->tableView());
  driver->drag(page->myPublishBookVC()->tableView(), QPointF(0, -200), QPointF(0, -900));
  driver->settle();
  EXPECT_EQ(page->segement()->selectedIndex(), 1);
}

TEST_F(MinePublishTest, AFailedListShowsItsErrorView) {
  // Has to be set before the list is shown, because the failure applies to a request the list
  // makes once it is on screen.
  failNext(QStringLiteral("/zzharu/snsresource/getBookList.action"), QStringLiteral("status=500"));
  auto* list = ZQPersonalCenterMyProgramVC::initWithPublishUser(3001, 0);
  showPushed(list);
  ASSERT_TRUE(driver->runUntil([&] { return !list->errorView()->isHidden(); }));
  EXPECT_TRUE(list->tableView()->isHidden());
}

TEST(RecordArt, EveryPictureOfTheRecordingAndShareTablesIsDrawn) {
  // The tables are looked up by name below, so both have to be registered first.
  registerRecordArt();
  registerShareArt();
  expectArtTableDrawn(QStringLiteral("record"));
  expectArtTableDrawn(QStringLiteral("share"));
}

}  // namespace
}  // namespace zq::test::mine_publish_test
