// Section header, footer and centred-text rows: placement by row height and text width,
// the rank and right-button taps, the line and clear styles.
#include "UiTestFixture.h"
#include "app/ZQTools.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/ui/base/ZQMiddleTextCell.h"
#include "support/TestSupport.h"
#include "widgets/ui/rows/ZQRecommendSectionHeaderCell.h"
#include "widgets/ui/rows/ZQSectionBottomCell.h"

namespace zq::ui::test {
namespace {

using Style = TableViewCell::Style;

// Fixed metrics make text widths predictable: each character is as wide as its font size, so four
// characters at 16 points measure 64. They are installed once the base fixture is up and before a
// test makes its rows, because the expected positions are computed from those widths.
class SectionRows : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    TextMetrics::install(std::make_shared<FixedMetrics>());
  }
  void TearDown() override {
    // The metrics are shared by the whole program, so they are taken out again before the base
    // fixture closes; otherwise later tests would measure with them too.
    TextMetrics::install(nullptr);
    UiTest::TearDown();
  }
  // A header row laid out at `height` on a 375-point screen.
  static void layOut(TableViewCell& row, double height) {
    row.setFrame(QRectF(0, 0, 375, height));
    // Marking the row first makes layoutIfNeeded() do a pass even when a flag such as
    // setBottomTitle() changed and the size did not.
    row.setNeedsLayout();
    row.layoutIfNeeded();
  }
};

TEST_F(SectionRows, HeaderPlacesMarkAndTitleByRowHeight) {
  ZQRecommendSectionHeaderCell row(Style::Default, "topTitleCell", true);
  row.setTitleText("热门主播");  // 4 × 16 = 64 wide with fixed metrics
  struct Case { double height; bool bottom; double y; };
  // With the plain placement the title stays at 15 for both 44 and 45. With the bottom placement
  // its top is the height less 20: 35 gives 15 and 60 gives 40. One row goes through the four
  // cases, so each layout must overwrite the one before.
  for (const Case& c : {Case{45, false, 15}, Case{44, false, 15}, Case{35, true, 15}, Case{60, true, 40}}) {
    row.setBottomTitle(c.bottom);
    layOut(row, c.height);
    SCOPED_TRACE(c.height);
    EXPECT_EQ(row.leftRect()->frame(), QRectF(10, c.y, 3, 15));
    EXPECT_EQ(row.titleLabel()->frame(), QRectF(20, c.y, 375 - 75, 15));
    // The subtitle follows the measured text, not the title label's frame: 20 + 64 + 5 = 89,
    // although the label itself is 300 wide.
    EXPECT_EQ(row.subTitle()->frame().topLeft(), QPointF(89, c.y)) << "title x + natural width + 5";
    EXPECT_EQ(row.rightButton()->frame().size(), QSizeF(40, 20));
    EXPECT_EQ(row.rightButton()->frame().x(), 375 - 10 - 40);
    // The button is 20 high and the title 15, so they share a centre and not a top: a title at 15
    // has its centre at 22.5, which puts the button's top at 12.5.
    EXPECT_EQ(row.rightButton()->center().y(), row.titleLabel()->center().y());
  }
  EXPECT_TRUE(row.bottomLine()->isHidden());
  // The frame is that of the last case, 60 high. The line is laid out even while hidden, so
  // showing it later needs no new layout.
  EXPECT_EQ(row.bottomLine()->frame(), QRectF(0, 60 - 0.5, 375, 0.5)) << "half a point at scale 2";
  row.setShowBottomLine(true);
  EXPECT_FALSE(row.bottomLine()->isHidden());
  row.setShowBottomLine(false);
  EXPECT_TRUE(row.bottomLine()->isHidden());
}

TEST_F(SectionRows, RankAndRightButtonsReportThroughTheirBlocks) {
  auto* row = new ZQRecommendSectionHeaderCell(Style::Default, "rankCell", false);
  // rightButton() is null on a row made this way, so code that styles or taps the button needs a
  // row made with it.
  EXPECT_EQ(row->rightButton(), nullptr) << "made without the right button";
  row->setFrame(QRectF(0, 80, 375, 44));
  row->setTitleText("畅销榜");
  row->setupRankButtonsWithShow(true);
  root->addSubview(row);
  driver->settle();
  // Right to left, 13 points apart: total, separator, month, separator, week.
  EXPECT_EQ(row->totalButton()->frame(), QRectF(375 - 13 - 28, 7, 28, 30));
  EXPECT_EQ(row->rightLine()->frame(), QRectF(375 - 13 - 28 - 13 - 1, 16, 1, 12));
  // Counted from the right edge there are five gaps of 13, three buttons of 28 and two separators
  // of 1: 375 − 65 − 84 − 2 = 224.
  EXPECT_EQ(row->weekButton()->frame().x(), 375 - 5 * 13 - 3 * 28 - 2 * 1);

  // Taps before a block is set do nothing; then each reports its period with the row.
  ASSERT_TRUE(driver->tap(row->weekButton()));
  QList<std::pair<ZQRecommendSectionHeaderCell*, qint64>> taps;
  row->setRankBtnTapBlock([&](ZQRecommendSectionHeaderCell* cell, qint64 period) { taps.append({cell, period}); });
  // Tapped in the order week, month, total, which report 0, 1 and 2, so the loop index below is
  // also the expected period.
  for (Button* b : {row->weekButton(), row->monthButton(), row->totalButton()}) ASSERT_TRUE(driver->tap(b));
  // Exactly three also shows that the tap made before the block was set is not delivered
  // afterwards.
  ASSERT_EQ(taps.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(taps[i].first, row);
    EXPECT_EQ(taps[i].second, i);
  }
  row->setupRankButtonsWithShow(false);
  // The cast gives the braced list a single element type, which the loop needs in order to deduce
  // it from a button and two plain views.
  for (View* v : {static_cast<View*>(row->weekButton()), row->leftLine(), row->rightLine()}) EXPECT_TRUE(v->isHidden());

  auto* more = new ZQRecommendSectionHeaderCell(Style::Default, "topTitleCell");
  more->setFrame(QRectF(0, 140, 375, 44));
  // This block receives the row's tag instead of the row, so the tag is what tells several rows
  // with one handler apart.
  more->setTag(3);
  more->setTitleText("包含此书的听单");
  root->addSubview(more);
  driver->settle();
  qint64 tapped = -1;
  more->setRightBtnTapBlock([&](qint64 tag) { tapped = tag; });
  ASSERT_TRUE(driver->tap(more->rightButton()));
  EXPECT_EQ(tapped, 3) << "the row's tag";
}

TEST_F(SectionRows, FooterCentresTitleAndArrowTogether) {
  ZQSectionBottomCell row(Style::Default, "sectionBottomDetailCell");
  row.titleLabel()->setText("全部十二本书籍");  // 7 × 14 = 98 wide
  row.setFrame(QRectF(0, 0, 375, 50));
  // The horizontal position depends on the measured title, so a new text needs a constraint update
  // before the layout pass. The second half of the test repeats the same two calls.
  row.setNeedsUpdateConstraints();
  row.layoutIfNeeded();
  // Title, gap and arrow are centred as one group: 98 + 8 + 14 = 120, which leaves 127.5 on each
  // side.
  EXPECT_EQ(row.titleLabel()->frame().x(), (375 - 98 - 8 - 14) / 2.0);
  EXPECT_EQ(row.titleLabel()->frame().width(), 98);
  EXPECT_EQ(row.iconImage()->frame(), QRectF(127.5 + 98 + 8, row.titleLabel()->frame().center().y() - 7, 14, 14));
  // The bottom 10 points belong to the strip, so the title is centred in the 40 above it, at 20
  // and not at 25.
  EXPECT_EQ(row.titleLabel()->frame().center().y(), 25 - 5);
  EXPECT_EQ(row.bottomView()->frame(), QRectF(0, 40, 375, 10));
  EXPECT_EQ(row.bottomLine()->frame(), QRectF(0, 39, 375, 1));
  EXPECT_EQ(row.selectionStyle(), TableViewCell::SelectionStyle::None);

  row.titleLabel()->setText("查看更多");
  row.setNeedsUpdateConstraints();
  row.layoutIfNeeded();
  // Four characters at 14 points make 56, and 22 is the gap and arrow together, so the title moves
  // to 148.5.
  EXPECT_EQ(row.titleLabel()->frame().x(), (375 - 56 - 22) / 2.0) << "a new text is centred again";
}

TEST_F(SectionRows, CentredTextRowLinesAndClearStyle) {
  ZQMiddleTextCell row;
  EXPECT_EQ(ZQMiddleTextCell::cellIdentifier(), "ZQMiddleTextCell");
  EXPECT_EQ(row.reuseIdentifier(), "ZQMiddleTextCell");
  EXPECT_EQ(row.topLineHeightConstraint()->constant(), ZQTools::lineWidthBaseDevice());
  EXPECT_EQ(row.bottomLineHeightConstraint()->constant(), ZQTools::lineWidthBaseDevice());
  // A new row shows its top line and hides its bottom one; a user that wants the bottom line has
  // to unhide it, as the gallery does.
  EXPECT_TRUE(row.bottomWholeLine()->isHidden());
  EXPECT_FALSE(row.topWholeLine()->isHidden());
  row.setClearStyle(true);
  EXPECT_EQ(row.backgroundColor().alpha(), 0);
  // The clear style draws its lines in faint white, which needs a dark background behind the row
  // to be seen.
  EXPECT_EQ(row.bottomWholeLine()->backgroundColor(), QColor(255, 255, 255, 20));
  EXPECT_EQ(row.topWholeLine()->backgroundColor(), row.bottomWholeLine()->backgroundColor());
  // Turning the style off must restore the row, its content view and the lines, since a reused row
  // may have been clear before.
  row.setClearStyle(false);
  EXPECT_EQ(row.backgroundColor(), QColor(Qt::white));
  EXPECT_EQ(row.contentView()->backgroundColor(), QColor(Qt::white));
  EXPECT_EQ(row.topWholeLine()->backgroundColor(), QColor(228, 228, 234));

  // Registered and dequeued under its class name.
  TableView table(TableView::Style::Plain);
  table.registerCellClass<ZQMiddleTextCell>(ZQMiddleTextCell::cellIdentifier());
  // The dequeued row is not put into a view here, so the test holds and deletes it.
  std::unique_ptr<ZQMiddleTextCell> made(
      table.dequeueReusableCell<ZQMiddleTextCell>(ZQMiddleTextCell::cellIdentifier(), IndexPath{0, 0}));
  EXPECT_NE(made, nullptr);
}

// Real font: a gallery of the three rows as the list screens use them.
TEST(SectionRowsGallery, Png) {
  // The driver is declared before the window, so the window is destroyed first, while the driver
  // still exists.
  UiDriver driver;
  Window window;
  auto* root = new View(window.bounds());
  root->setBackgroundColor(QColor(238, 238, 238));
  window.setRootView(root);
  window.makeKeyAndVisible();
  double y = 20;
  // Stacks the rows from the top: each call moves y on by the row's height and 6, so the first row
  // lies at 20 and the second at 20 + 44 + 6 = 70.
  auto place = [&](TableViewCell* row, double h) {
    row->setFrame(QRectF(0, y, 375, h));
    root->addSubview(row);
    y += h + 6;
  };
  auto* more = new ZQRecommendSectionHeaderCell(Style::Default, "a");
  more->setTitleText("热门主播");
  more->setShowBottomLine(true);
  place(more, 44);
  auto* refresh = new ZQRecommendSectionHeaderCell(Style::Default, "b");
  refresh->setTitleText("包含此书的听单");
  refresh->subTitle()->setText("12本");
  refresh->subTitle()->setHidden(false);
  refresh->rightButton()->setTitle("刷新");
  place(refresh, 44);
  auto* rank = new ZQRecommendSectionHeaderCell(Style::Default, "c", false);
  rank->setTitleText("畅销榜");
  rank->setupRankButtonsWithShow(true);
  place(rank, 44);
  auto* bottom = new ZQRecommendSectionHeaderCell(Style::Default, "d");
  bottom->setTitleText("分类节目");
  bottom->setBottomTitle(true);
  place(bottom, 60);
  auto* footer = new ZQSectionBottomCell(Style::Default, "e");
  footer->titleLabel()->setText("全部12本书籍");
  footer->setNeedsUpdateConstraints();
  place(footer, 50);
  auto* strip = new ZQSectionBottomCell(Style::Default, "f");
  // The same footer without a title and only 10 high, the height of its bottom strip.
  place(strip, 10);
  auto* middle = new ZQMiddleTextCell;
  middle->middleLabel()->setText("边听边读，同步阅读电子书籍");
  place(middle, 44);
  auto* clear = new ZQMiddleTextCell;
  clear->middleLabel()->setText("本书有真人演播版");
  clear->setClearStyle(true);
  clear->bottomWholeLine()->setHidden(false);
  // The backdrop takes y before place() moves it on, and it is added first so that it lies beneath
  // the transparent row.
  auto* dark = new View(QRectF(0, y, 375, 60));
  dark->setBackgroundColor(QColor(40, 40, 40));
  root->addSubview(dark);
  place(clear, 44);
  driver.settle();
  for (const char* text : {"热门主播", "包含此书的听单", "12本", "刷新", "畅销榜", "分类节目", "全部12本书籍",
                           "边听边读，同步阅读电子书籍", "本书有真人演播版"}) {
    View* label = driver.findByText(QString::fromUtf8(text), root);
    ASSERT_NE(label, nullptr) << text;
    EXPECT_TRUE(driver.isVisibleOnScreen(label)) << text;
  }
  // Rows stand one under the other, none over the next.
  QList<View*> rows = root->subviews();
  // The backdrop starts at the same y as the clear row and is taller, so it would break the order
  // check. The remaining views are in the order they were placed.
  rows.removeOne(dark);
  for (int i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i - 1]->frame().bottom(), rows[i]->frame().top()) << i;
  EXPECT_FALSE(driver.savePng(zq::test::outputDir() + "/rows", "section_rows.png").isEmpty());
}

}  // namespace
}  // namespace zq::ui::test
