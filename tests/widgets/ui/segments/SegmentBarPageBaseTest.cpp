// The page base of the personal centre's segments: its table, the pull-down signal from a
// drag that starts at the top, and the downward swipe.
#include "UiTestFixture.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "screen/ui/ZQSegmentBaseVC.h"
#include "support/TestSupport.h"

namespace zq::ui::test {
namespace {

// Checks when a segment page asks for its table to be disabled, which is how it signals a pull
// down. The recording page replaces setMyTableViewEnable() and notes each value without calling
// the base, so a signal can be read from the list as false. The fixture makes a new page the
// window's root for each test. Two sources of the signal are tried apart: a drag of the table and
// a swipe over the page.
class RecordingSegmentPage : public ZQSegmentBaseVC {
 public:
  void setMyTableViewEnable(bool enable) override { enables << enable; }
  QList<bool> enables;
};

class SegmentBarPageBaseTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    page = new RecordingSegmentPage;
    ViewController::setRootViewController(window.get(), page);
    driver->settle();
  }
  void TearDown() override {
    ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    UiTest::TearDown();
  }
  RecordingSegmentPage* page = nullptr;
};

TEST_F(SegmentBarPageBaseTest, OneTableThatDoesNotScrollByItselfWithOneEmptyRow) {
  TableView* table = page->myTableView();
  EXPECT_EQ(table->frame(), page->view()->bounds());
  EXPECT_FALSE(table->isScrollEnabled());
  EXPECT_EQ(table->backgroundColor(), QColor(238, 238, 238));
  EXPECT_EQ(table->numberOfRowsInSection(0), 1);
  TableViewCell* cell = driver->cellAt(table, IndexPath(0, 0));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->reuseIdentifier(), "cell");
  EXPECT_TRUE(page->needUpdateDataSource());
  EXPECT_EQ(page->loadingMoreDataType(), 0);
  const QString path = driver->savePng(zq::test::outputDir() + "/segments", "page_base_screen.png");
  EXPECT_FALSE(path.isEmpty());
  // The view takes the rectangle as given, while the table keeps only its size and starts at (0,
  // 0), because its frame is in the page's own coordinates.
  page->refreshViewFrame(QRectF(0, 100, 375, 300));
  EXPECT_EQ(page->view()->frame(), QRectF(0, 100, 375, 300));
  EXPECT_EQ(table->frame(), QRectF(0, 0, 375, 300));
}

TEST_F(SegmentBarPageBaseTest, APullBelowTheTopSignalsOnlyWhenTheDragStartedAtTheTop) {
  TableView* table = page->myTableView();
  table->setScrollEnabled(true);  // the container lets it scroll; the page still decides
  table->setContentSize(QSizeF(375, 2000));
  driver->dragTo(table, QPointF(0, -30));
  EXPECT_TRUE(page->needScroll());
  EXPECT_TRUE(page->enables.contains(false));

  page->enables.clear();
  table->setContentOffset(QPointF(0, 10));
  // needScroll() is decided here, where the drag begins: an offset of 10 is not the top, so it
  // turns false and holds for the rest of the drag.
  table->beginDragging();
  EXPECT_FALSE(page->needScroll());
  table->dragTo(QPointF(0, 40));  // down past the top
  table->endDragging(QPointF());
  driver->settle();
  // Shows that the drag did move the table, so the empty list below does not come from a drag
  // without effect.
  EXPECT_LT(table->contentOffset().y(), 10);
  EXPECT_TRUE(page->enables.isEmpty());
}

TEST_F(SegmentBarPageBaseTest, ADownwardSwipeAnywhereSignals) {
  // The table's own scrolling is still off here, so the signal does not depend on a table that can
  // scroll.
  driver->swipe(QPointF(180, 200), QPointF(0, 200), 100);
  driver->settle();
  EXPECT_EQ(page->enables, QList<bool>({false}));
  page->enables.clear();
  driver->swipe(QPointF(180, 400), QPointF(0, -200), 100);
  driver->settle();
  EXPECT_TRUE(page->enables.isEmpty()) << "upward";
}

}  // namespace
}  // namespace zq::ui::test
