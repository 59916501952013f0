// The segment bar: its constraint layout with few and many titles, the selection (cover,
// more button, indicator, strip centring, delegate), the more button, and the tracking's
// re-selection of the current title.
#include "SegmentBarTestSupport.h"
#include "UiTestFixture.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/ZQSegmentBar.h"

namespace zq::ui::test {
namespace {

using zq::test::SegmentLog;
using zq::test::TestPageSet;

// Lays out a segment bar in a test window with fixed text widths, so that frames can be worked out
// by hand and compared exactly. The fixture turns titles into pages, hands their view models and a
// style to the bar, and adds the bar to the root view. The tests select by call or by tap, let the
// driver settle, then read frames, offsets and selected states back. Delegate calls gather in one
// list in the order they arrive, and a test clears that list before a step that must stay silent.
class Selections : public ZQSegmentBarDelegate {
 public:
  void segmentBarDidSelectIndex(ZQSegmentBar*, qint64 index) override { indexes << index; }
  QList<qint64> indexes;
};

// Titles of n CJK characters are 15 n wide with the arithmetic metrics.
class SegmentBarTest : public UiTest {
 protected:
  // The metrics go in before a bar exists, because its title widths come from them.
  void SetUp() override {
    UiTest::SetUp();
    TextMetrics::install(std::make_shared<FixedMetrics>());
    pages = std::make_unique<TestPageSet>(log);
  }
  // The bar pointer is dropped before the base teardown, and the metrics are taken out after it,
  // so they stay installed while the base takes the views down.
  void TearDown() override {
    bar = nullptr;
    UiTest::TearDown();
    TextMetrics::install(nullptr);
  }
  // Pages are appended to the set, so a second call in one test would also show the titles of the
  // first. The settle finishes the layout, so callers can read frames straight away.
  ZQSegmentBar* makeBar(const QStringList& titles, double leftMargin = 15, double titleMargin = 22) {
    pages->addPages(titles);
    auto style = std::make_shared<ZQSegmentBarStyle>();
    style->leftMargin = leftMargin;
    style->titleMargin = titleMargin;
    bar = new ZQSegmentBar(QRectF(20, 64, 200, 40), pages->viewModels(), style);
    bar->setDelegate(&selections, &owner);
    root->addSubview(bar);
    driver->settle();
    return bar;
  }
  // Title i repeats the single character 0x4E00 + i, so the titles differ but are equally wide:
  // length 4 gives 60.
  static QStringList titles(int count, int length) {
    QStringList out;
    for (int i = 0; i < count; ++i) out << QString(length, QChar(0x4E00 + i));
    return out;
  }
  QRectF titleFrame(int i) const { return bar->itemButtons().at(i)->frame(); }

  std::shared_ptr<SegmentLog> log = std::make_shared<SegmentLog>();
  std::unique_ptr<TestPageSet> pages;
  ZQSegmentBar* bar = nullptr;
  Selections selections;
  QObject owner;
};

TEST_F(SegmentBarTest, FewTitlesHideTheMoreButtonAndTheStripEndsAtTheLastTitle) {
  makeBar({"都市", "科幻", "历史"});
  EXPECT_EQ(bar->frame(), QRectF(0, 64, 375, 40)) << "across the screen, the given y and height";
  EXPECT_EQ(bar->tag(), kSegmentBarTag);
  for (int i = 0; i < 3; ++i) {
    // The step of 52 is a 30 wide title plus the margin of 22, which puts the titles at 15, 67 and
    // 119.
    EXPECT_EQ(titleFrame(i), QRectF(15 + 52 * i, 0, 30, 40)) << i;
    EXPECT_EQ(bar->itemButtons().at(i)->tag(), 100 + i);
  }
  EXPECT_TRUE(bar->moreButton()->isHidden());
  EXPECT_TRUE(bar->middleLineImage()->isHidden());
  EXPECT_EQ(bar->scrollView()->frame(), QRectF(0, 0, 15 + 30 * 3 + 22 * 2 + 15, 40));
  EXPECT_EQ(bar->scrollView()->contentSize(), QSizeF(164, 40));
  EXPECT_EQ(bar->selectView()->frame(), QRectF(15, 38, 30, 2)) << "under the first title";
  EXPECT_EQ(bar->bottomLine()->frame(), QRectF(0, 39.5, 375, 0.5));
  EXPECT_TRUE(bar->itemButtons().at(0)->isSelected());
  EXPECT_TRUE(bar->coverView()->isHidden());
}

TEST_F(SegmentBarTest, ManyTitlesShowTheMoreButtonAndScrollTheStrip) {
  makeBar(titles(20, 4));
  EXPECT_FALSE(bar->moreButton()->isHidden());
  EXPECT_FALSE(bar->middleLineImage()->isHidden());
  EXPECT_EQ(bar->moreButton()->frame(), QRectF(331, 0, 44, 40));
  EXPECT_EQ(bar->middleLineImage()->frame(), QRectF(330, 0, 1, 40));
  EXPECT_EQ(bar->scrollView()->frame(), QRectF(0, 0, 330, 40));
  const double content = 15 + 20 * 60 + 19 * 22 + 15;
  EXPECT_EQ(bar->scrollView()->contentSize(), QSizeF(content, 40));
  EXPECT_EQ(titleFrame(19), QRectF(15 + 19 * 82, 0, 60, 40));

  // The selected title comes to the middle, never past either end of the strip.
  struct Case {
    int index;
    double offset;
  };
  // Title 10 starts at 835, so its centre 865 less half the strip, 165, gives 700. Title 19 would
  // need 1438 and stops at 1648 - 330 = 1318; title 1 would need -38 and stops at 0. Title 0 comes
  // last because it is already selected at the start, and choosing it first would be no change.
  for (const Case& c : {Case{10, 15 + 10 * 82 + 30 - 165.0}, Case{19, content - 330}, Case{1, 0}, Case{0, 0}}) {
    bar->setSelectIndex(c.index);
    driver->settle();
    EXPECT_EQ(bar->scrollView()->contentOffset(), QPointF(c.offset, 0)) << c.index;
    EXPECT_EQ(bar->selectView()->frame(), QRectF(titleFrame(c.index).x(), 38, 60, 2)) << c.index;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(bar->itemButtons().at(i)->isSelected(), i == c.index) << c.index << " " << i;
  }
  // The opening selection of title 0 is missing from the list: the delegate hears of later
  // changes.
  EXPECT_EQ(selections.indexes, QList<qint64>({10, 19, 1, 0}));
}

TEST_F(SegmentBarTest, SelectingTheSelectedTitleOnlyClosesTheMoreState) {
  makeBar(titles(20, 4));
  bar->setSelectIndex(5);
  driver->settle();
  // Title 5 rests at 425 + 30 - 165 = 290, away from both ends, so a strip that jumped back to an
  // end would show.
  const QPointF offset = bar->scrollView()->contentOffset();
  ASSERT_TRUE(driver->tap(bar->moreButton()));
  ASSERT_FALSE(bar->coverView()->isHidden());
  ASSERT_TRUE(bar->moreButton()->isSelected());
  selections.indexes.clear();

  bar->setSelectIndex(5);
  driver->settle();
  EXPECT_TRUE(bar->coverView()->isHidden());
  EXPECT_FALSE(bar->moreButton()->isSelected());
  EXPECT_TRUE(selections.indexes.isEmpty()) << "no delegate call";
  EXPECT_EQ(bar->scrollView()->contentOffset(), offset);

  // While the cover is up it hides the titles from touches as well.
  ASSERT_TRUE(driver->tap(bar->moreButton()));
  // Title 4 lies at 53 to 113 of the visible strip, so the tap fails because of the cover and not
  // because the title is scrolled away.
  EXPECT_FALSE(driver->tap(bar->itemButtons().at(4)));
  EXPECT_TRUE(selections.indexes.isEmpty());
}

TEST_F(SegmentBarTest, IndexesWithoutATitleChangeNothing) {
  makeBar({"都市", "科幻"});
  // With two titles, 2 is the first index past the end, and 1 << 40 does not fit in 32 bits.
  for (qint64 index : {qint64(-1), qint64(2), qint64(1) << 40}) bar->setSelectIndex(index);
  driver->settle();
  EXPECT_EQ(bar->selectIndex(), 0);
  EXPECT_TRUE(selections.indexes.isEmpty());
  EXPECT_TRUE(bar->itemButtons().at(0)->isSelected());
}

TEST_F(SegmentBarTest, TheMoreButtonTogglesTheCoverAndCallsItsBlockEachTime) {
  makeBar(titles(20, 4));
  int clicks = 0;
  // The block holds a reference to a local, so it must not run after the test body has ended.
  bar->setMoreButtonClickBlock([&] { ++clicks; });
  EXPECT_EQ(bar->moreButton()->accessibilityLabel(), "更多分类");
  EXPECT_EQ(bar->moreButton()->accessibilityTraits(), ui::TraitButton);
  EXPECT_TRUE(driver->accessibilityElements(bar).contains(bar->moreButton()));
  ASSERT_TRUE(driver->tap(bar->moreButton()));
  EXPECT_FALSE(bar->coverView()->isHidden());
  EXPECT_EQ(bar->coverView()->frame(), QRectF(0, 0, 330, 39.5)) << "over the titles, above the hairline";
  EXPECT_EQ(bar->coverLabel()->frame().x(), 10);
  EXPECT_EQ(bar->moreButton()->accessibilityLabel(), "收起更多分类");
  ASSERT_TRUE(driver->tap(bar->moreButton()));
  EXPECT_TRUE(bar->coverView()->isHidden());
  EXPECT_FALSE(bar->moreButton()->isSelected());
  EXPECT_EQ(clicks, 2);
  // The cover is hidden again by now, so this needs a search that also reaches labels inside
  // hidden views.
  EXPECT_EQ(driver->findByText("请选择分类", bar), bar->coverLabel());
}

TEST_F(SegmentBarTest, TheTrackingReselectionChangesNothing) {
  makeBar(titles(20, 4));
  bar->setSelectIndex(7);
  driver->settle();
  const QPointF offset = bar->scrollView()->contentOffset();
  const QRectF indicator = bar->selectView()->frame();
  selections.indexes.clear();
  static_cast<ZQTrackableSegment*>(bar)->reselectCurrentIndex();
  driver->settle();
  EXPECT_EQ(bar->selectIndex(), 7);
  EXPECT_EQ(bar->scrollView()->contentOffset(), offset);
  EXPECT_EQ(bar->selectView()->frame(), indicator);
  EXPECT_TRUE(selections.indexes.isEmpty());
}

class SegmentBarSlideTest : public SegmentBarTest {
 protected:
  // Stepped animations move on as the test advances the clock, which lets it look at the indicator
  // part-way.
  UiDriver::AnimationMode mode() const override { return UiDriver::AnimationMode::Stepped; }
};

TEST_F(SegmentBarSlideTest, TheIndicatorSlidesToTheNewTitleOverThreeTenthsOfASecond) {
  makeBar({"都市", "科幻", "历史"});
  driver->advance(1000);
  bar->setSelectIndex(2);
  EXPECT_EQ(bar->selectView()->frame(), QRectF(119, 38, 30, 2)) << "the model moves at once";
  // At 150 of 300 ms the indicator must be strictly between the two titles; no exact place is
  // asked for, so the easing stays free. The next 200 ms go past the end of the slide.
  driver->advance(150);
  const double midway = bar->selectView()->presentationFrame().x();
  EXPECT_GT(midway, 15);
  EXPECT_LT(midway, 119);
  driver->advance(200);
  EXPECT_EQ(bar->selectView()->presentationFrame(), QRectF(119, 38, 30, 2));
}

}  // namespace
}  // namespace zq::ui::test
