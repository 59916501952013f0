// The three-cover row: geometry at 320 and 375 points and on a tablet, the author font by
// its characters, touches by thirds (a touch on a third touches nothing, a drag the
// scroll view takes reports nothing); rendered with covers from the local service.
#include "ApiTestSupport.h"
#include "models/ZQBook.h"
#include "platform/foundation/Device.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "store/ui/rankings/ZQRecommendTableViewCell.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace zq;
using namespace zq::ui;

namespace recommend_table_view_cell_test {
namespace {

// Puts books straight into a row's left, middle and right data fields, settles the driver so that
// layout fills the columns, and checks frames, fonts and touch reports. Touches come back through
// a recording delegate as a column index with that column's book, or null where there is none. The
// fixture builds driver, window and row on request and not in SetUp, so one test can go through
// several screen sizes.
std::shared_ptr<ZQBook> book(qint64 id, const QString& name, const QString& author, const QString& cover = {}) {
  auto b = std::make_shared<ZQBook>();
  b->bId = id;
  b->setName(name);
  b->setAuthor(author);
  b->setCover(cover);
  return b;
}

class Reports : public ZQRecommendTableViewCellDelegate {
 public:
  // Keeps reports in arrival order and holds the same shared pointer it was given, so tests can
  // compare books by identity and not just by id.
  void onTouchEventHappenWitchCellIndex(qint64 index, const std::shared_ptr<ZQBook>& book) override {
    reports.append({index, book});
  }
  QList<std::pair<qint64, std::shared_ptr<ZQBook>>> reports;
};

class RecommendCellTest : public zq::test::ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    saved = Device::profile();
    ImageStore::registerPlaceholder("loading_cover", QSizeF(56, 56), QColor(225, 225, 225));
  }
  void TearDown() override {
    window.reset();
    // There is no driver until open() or the test itself makes one, hence the check.
    if (driver) driver->settle();
    driver.reset();
    Device::setProfile(saved);
    ActionTest::TearDown();
  }
  // The profile comes first because the window, its bounds and the static rowHeight(), which takes
  // no width, are all read after it. Calling this again replaces driver, window and root, so
  // callers reset the old window beforehand, and a cell pointer from the earlier call must not be
  // used any more.
  ZQRecommendTableViewCell* open(const DeviceProfile& profile) {
    Device::setProfile(profile);
    driver = std::make_unique<UiDriver>();
    window = std::make_unique<Window>();
    root = new View(window->bounds());
    window->setRootView(root);
    window->makeKeyAndVisible();
    auto* cell = new ZQRecommendTableViewCell(TableViewCell::Style::Default, "three");
    cell->setFrame(QRectF(0, 0, profile.width, ZQRecommendTableViewCell::rowHeight()));
    root->addSubview(cell);
    return cell;
  }
  DeviceProfile saved;
  std::unique_ptr<UiDriver> driver;
  std::unique_ptr<Window> window;
  View* root = nullptr;
};

TEST_F(RecommendCellTest, CoversScaleWithTheScreenAndSpreadOnATablet) {
  ZQRecommendTableViewCell* cell = open(DeviceProfile::phone375x667());
  // The scale is 375 / 320 = 1.171875: the left margin 12 becomes 14.0625 and the 84 by 112 cover
  // 98.4375 by 131.25. The top margin of 10 is not scaled.
  EXPECT_EQ(cell->cover(0)->frame(), QRectF(14.0625, 10, 98.4375, 131.25));
  // Columns repeat every 106 points at width 320, a cover of 84 and a gap of 22, so the second
  // cover starts at 138.28125.
  EXPECT_DOUBLE_EQ(cell->cover(1)->frame().x(), 14.0625 + 106 * 375.0 / 320);
  EXPECT_DOUBLE_EQ(cell->bookTitle(2)->frame().y(), 10 + 131.25 + 7);
  // Title and author lines are whole lines of their font, and the row holds them: the
  // row clips, and its 13-point lines cut the author in half.
  cell->dataForLeftCover = book(1, "青石街旧事", "林晚舟");
  driver->settle();
  // Measured from the font the label really uses, since that font changes with the author's
  // characters.
  const double line = TextMetrics::shared().lineHeight(cell->authorName(0)->font());
  EXPECT_GE(cell->bookTitle(0)->frame().height(), line);
  EXPECT_GE(cell->authorName(0)->frame().height(), line);
  EXPECT_GE(cell->authorName(0)->frame().y(), cell->bookTitle(0)->frame().bottom());
  EXPECT_LE(cell->authorName(0)->frame().bottom(), ZQRecommendTableViewCell::rowHeight());
  EXPECT_GE(ZQRecommendTableViewCell::rowHeight(), 48 + 131.25);

  window.reset();
  cell = open(DeviceProfile::phone320x568());
  // At scale 1 the third cover runs from 224 to 308, which leaves 12 points on the right, the same
  // as on the left.
  EXPECT_EQ(cell->cover(2)->frame(), QRectF(12 + 2 * 106, 10, 84, 112));

  window.reset();
  cell = open(DeviceProfile::tablet768x1024());
  cell->dataForLeftCover = book(1, "书", "作者");
  driver->settle();
  // On a tablet each cover is centred in its own third: the scale is 2.4, a third 256 and a cover
  // 201.6 wide, so the margin is 27.2 and the covers start at 27.2, 283.2 and 539.2.
  const double s = 768.0 / 320, c = 768.0 / 3, a = (c - 84 * s) / 2;
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(cell->cover(i)->frame().x(), i * c + a) << i;
    // Only the first column has a book here, so the author labels are placed in empty columns too.
    EXPECT_DOUBLE_EQ(cell->authorName(i)->frame().x(), i * c + a) << i;
  }
}

TEST_F(RecommendCellTest, AuthorFontFollowsItsCharacters) {
  // Despite its name the check covers more than letters: a space or a digit also brings the
  // smaller font. The fifth case lies outside the basic plane, where each character takes two
  // UTF-16 units, and must still count as Chinese. An empty author keeps size 12.
  const struct {
    const char* author;
    double size;
  } cases[] = {{"林晚舟", 12}, {"林晚舟A", 11}, {"作者 乙", 11}, {"作者3", 11}, {"𠀀𠀁", 12}, {"", 12}};
  for (const auto& c : cases) {
    EXPECT_EQ(ZQRecommendTableViewCell::isHasLetters(QString::fromUtf8(c.author)), c.size == 11) << c.author;
  }
  ZQRecommendTableViewCell* cell = open(DeviceProfile::phone375x667());
  cell->dataForLeftCover = book(1, "书一", "林晚舟");
  cell->dataForMidCover = book(2, "书二", "Lin");
  // Forces one layout and then asks for another, so the fonts must come out the same when a filled
  // row is laid out again.
  cell->layoutIfNeeded();
  cell->setNeedsLayout();
  driver->settle();
  EXPECT_EQ(cell->authorName(0)->font().pointSizeF(), 12);
  EXPECT_EQ(cell->authorName(1)->font().pointSizeF(), 11);
  EXPECT_EQ(cell->bookTitle(1)->text(), "书二");
  EXPECT_EQ(cell->authorName(2)->text(), "");  // a column without a book is not filled
}

TEST_F(RecommendCellTest, TouchesReportTheirThirdAtTheEnd) {
  ZQRecommendTableViewCell* cell = open(DeviceProfile::phone375x667());
  auto left = book(1, "左", "甲"), middle = book(2, "中", "乙");
  cell->dataForLeftCover = left;
  cell->dataForMidCover = middle;
  Reports reports;
  cell->setDelegate(&reports);
  driver->settle();

  // x 187 lies in the middle third, 125 to 250, and y 160 is below the cover's bottom at 141.25,
  // so the whole column takes touches and not just its picture.
  ASSERT_TRUE(driver->tapAt(QPointF(187, 160)));  // under the middle cover's title
  ASSERT_EQ(reports.reports.size(), 1);
  EXPECT_EQ(reports.reports[0].first, 1);
  EXPECT_EQ(reports.reports[0].second, middle);
  // Highlight and touched index are back at rest once the touch has ended.
  EXPECT_TRUE(cell->bookCoverHightLight()->isHidden());
  EXPECT_EQ(cell->touchCoverIndex(), 0);

  driver->tapAt(QPointF(300, 50));  // a column without a book
  ASSERT_EQ(reports.reports.size(), 2);
  // An empty column is still reported, so a delegate has to expect a null book.
  EXPECT_EQ(reports.reports[1].first, 2);
  EXPECT_EQ(reports.reports[1].second, nullptr);

  // 375 / 3 is exactly 125: the boundary belongs to neither neighbour and the count stays at 2.
  driver->tapAt(QPointF(125, 50));  // exactly on a third
  EXPECT_EQ(reports.reports.size(), 2);
}

TEST_F(RecommendCellTest, ADragTakenByTheScrollViewReportsNothing) {
  // Builds its own window because the row has to sit inside a scroll view, which open() does not
  // provide.
  Device::setProfile(DeviceProfile::phone375x667());
  driver = std::make_unique<UiDriver>();
  window = std::make_unique<Window>();
  auto* scroll = new ScrollView;
  scroll->setFrame(window->bounds());
  // Content taller than the screen gives the scroll view room to move, so it can take the drag.
  scroll->setContentSize(QSizeF(375, 2000));
  window->setRootView(scroll);
  window->makeKeyAndVisible();
  auto* cell = new ZQRecommendTableViewCell(TableViewCell::Style::Default, "three");
  cell->setFrame(QRectF(0, 0, 375, ZQRecommendTableViewCell::rowHeight()));
  scroll->addSubview(cell);
  cell->dataForLeftCover = book(1, "左", "甲");
  Reports reports;
  cell->setDelegate(&reports);
  driver->settle();
  // The drag starts on the left column, which has a book, so a touch that ended normally there
  // would have been reported.
  driver->pan(QPointF(50, 120), QPointF(0, -100));
  driver->settle();
  EXPECT_TRUE(reports.reports.isEmpty());
  EXPECT_TRUE(cell->bookCoverHightLight()->isHidden());
  EXPECT_EQ(cell->touchCoverIndex(), 0);
}

TEST_F(RecommendCellTest, RendersThreeBooksWithServiceCovers) {
  ZQRecommendTableViewCell* cell = open(DeviceProfile::phone375x667());
  const QString base = service->baseUrl() + "/files/images/cover-%1.bmp";
  cell->dataForLeftCover = book(1, "青石街旧事", "林晚舟", base.arg(1));
  cell->dataForMidCover = book(2, "海边读物很长很长的名字", "Anna Lee", base.arg(2));
  cell->dataForRightCover = book(3, "山中夜话", "白露", base.arg(3));
  root->setBackgroundColor(QColor(238, 238, 238));
  // The root is cut down to the row, so the saved picture holds nothing else.
  root->setFrame(QRectF(0, 0, 375, ZQRecommendTableViewCell::rowHeight()));
  // A null image counts as not arrived, just like the placeholder; all three covers must be in
  // before the picture is saved.
  ASSERT_TRUE(zq::test::spinUntil([&] {
    driver->settle();
    for (int i = 0; i < 3; ++i)
      if (cell->cover(i)->image().name() == "loading_cover" || cell->cover(i)->image().isNull()) return false;
    return true;
  }));
  EXPECT_FALSE(driver->savePng(zq::test::outputDir() + "/store", "RecommendTableViewCell_375", root).isEmpty());
}

}  // namespace

}  // namespace recommend_table_view_cell_test
