// The scrolling segment view: spread and scrolling strips, selection and its reports, the
// progress method against the selected look, colour blending, the style's normalisation,
// a drag across pages, reloads and hostile title lists. Widths come from FixedMetrics.
#include "UiTestFixture.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/segments/ZQScrollSegmentView.h"
#include "widgets/ui/segments/ZQTitleView.h"

#include <cmath>
#include <vector>

namespace zq::ui::test::segment_scroll_controls_test {
namespace {

// Builds scrolling title bars on the driver's clock and checks where titles and line land, how
// titles are coloured and scaled, and which indices the delegate hears. A test prepares a style,
// passes it to make(), which attaches and settles the bar, then acts by a tap, an index call or a
// progress call and reads the result from the bar. Styles must be made after SetUp, because their
// fonts come from the metrics installed there. Pager joins a paged scroll view to the bar, so one
// test covers the path from drag to progress to selection.
const QColor kGreen(37, 191, 160);
const QColor kGrey(102, 102, 102);
const QStringList kSearch{"全部", "书籍", "节目", "阅读", "主播", "听单"};

// Keeps reports in arrival order, repeats included, because the tests tell a tap from an index
// call by the count: a tap on title 8 leaves 8, 8.
class Recorder : public ZQScrollSegmentViewDelegate {
 public:
  void scrollSegement(ZQScrollSegmentView*, int index) override { reports.push_back(index); }
  std::vector<int> reports;
};

// The search results' style.
std::shared_ptr<ZQSegmentStyle> searchStyle() {
  // A fresh style per call, since creating a bar writes normalised values back into the style it
  // is given; a shared one would carry them into the next bar.
  auto s = ZQSegmentStyle::create();
  s->showLine = true;
  s->scrollLineColor = kGreen;
  s->selectedTitleColor = kGreen;
  s->normalTitleColor = kGrey;
  s->gradualChangeTitleColor = false;
  s->scaleTitle = false;
  s->titleFont = TextMetrics::shared().font(16);
  s->titleMargin = 20;
  return s;
}

// QColor's own comparison also looks at the colour model and at 16-bit components, so a blended
// colour can differ from an equal-looking constant; the 8-bit values do not.
QRgb rgb(const QColor& c) { return c.rgb(); }

class ScrollSegmentTest : public UiTest {
 protected:
  void SetUp() override {
    // The fixed metrics go in before the base fixture starts, so whatever it measures already has
    // the fixed widths; TearDown undoes the two in reverse.
    TextMetrics::install(std::make_shared<FixedMetrics>());
    UiTest::SetUp();
  }
  void TearDown() override {
    UiTest::TearDown();
    TextMetrics::install(nullptr);
  }
  // Settles before returning, so frames can be read at once. Bars are 40 high; a test that keeps
  // several gives them different y values to stop them overlapping.
  ZQScrollSegmentView* make(std::shared_ptr<ZQSegmentStyle> style, const QStringList& titles, double y = 100) {
    auto* bar = new ZQScrollSegmentView(QRectF(0, y, 375, 40), std::move(style), titles);
    root->addSubview(bar);
    driver->settle();
    return bar;
  }
  static QRectF titleFrame(ZQScrollSegmentView* bar, int i) { return bar->titleViews()[i]->frame(); }
};

TEST_F(ScrollSegmentTest, TitlesThatFitShareTheSpareWidthEqually) {
  ZQScrollSegmentView* bar = make(searchStyle(), kSearch);
  EXPECT_EQ(bar->tag(), kScrollSegmentViewTag);
  // Each title: 2 × 16 measured + 5 stored; total 20 + 6 × (37 + 20) = 362 of 375.
  const float extra = (375.0f - 362.0f) / 6.0f;
  // The spare width goes half to each side of a title, whose own width stays 37. Here extra is 13
  // / 6 ≈ 2.17, so title 0 starts at 20 + 1.08 = 21.08, x moves on to 79.17 and title 1 starts at
  // 80.25.
  float x = 20;
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bar->titleWidths()[i], 37.0f);
    EXPECT_EQ(titleFrame(bar, i), QRectF(double(x + extra / 2), 0, 37, 38));
    x += 37 + extra + 20;
  }
  // The half share right of the last title is not counted: it ends at about 353.9, which gives a
  // content width of about 373.9, still below 375.
  EXPECT_EQ(bar->scrollView()->contentSize().width(), titleFrame(bar, 5).right() + 20);
  EXPECT_EQ(bar->scrollLine()->frame(), QRectF(titleFrame(bar, 0).x(), 38, 37, 2));
  EXPECT_EQ(bar->titleViews()[0]->textColor(), kGreen);
  EXPECT_EQ(bar->titleViews()[1]->textColor(), kGrey);
  ASSERT_NE(bar->bottomLine(), nullptr);
  EXPECT_EQ(bar->bottomLine()->frame().bottom(), 40);
}

TEST_F(ScrollSegmentTest, WideStripsCentreTheTappedTitleButNeverScrollPastAnEnd) {
  QStringList titles;
  for (int i = 0; i < 10; ++i) titles << QString("第%1个标").arg(QChar(0x4E00 + i));  // 4 CJK + … = 4 × 16 wide
  ZQScrollSegmentView* bar = make(searchStyle(), titles);
  // 20 + 10 × (69 + 20) = 910 > 375: no spare width, title i at 20 + 89 i.
  EXPECT_EQ(titleFrame(bar, 3).x(), 20 + 89 * 3);
  EXPECT_EQ(bar->scrollView()->contentSize().width(), 910);

  Recorder recorder;
  bar->setDelegate(&recorder);
  driver->dragTo(bar->scrollView(), QPointF(535, 0));  // the far end
  // The taps run from the far end back because a title must be on screen to be tapped. Title 8
  // starts at 732, out of view until the drag to 535. Tapping 8 asks for 579 and is held at 535,
  // where title 6 shows at 19; tapping 6 scrolls to 401, where the middle of title 4 is still
  // visible, and so on down to title 0, whose −133 is held at 0.
  struct Tap {
    int index;
    double offset;
  };
  // Centre x − 187.5, held within 0 … 910 − 375.
  for (const Tap& t : {Tap{8, 535}, Tap{6, 554 + 34.5 - 187.5}, Tap{4, 376 + 34.5 - 187.5}, Tap{2, 198 + 34.5 - 187.5},
                       Tap{0, 0}}) {
    SCOPED_TRACE(t.index);
    ASSERT_TRUE(driver->tap(bar->titleViews()[t.index])) << driver->lastFailure().toStdString();
    driver->settle();
    EXPECT_EQ(bar->selectedIndex(), t.index);
    EXPECT_DOUBLE_EQ(bar->scrollView()->contentOffset().x(), t.offset);
    EXPECT_EQ(bar->scrollLine()->frame().x(), titleFrame(bar, t.index).x());
  }
  // Each tap told the delegate twice.
  EXPECT_EQ(recorder.reports, (std::vector<int>{8, 8, 6, 6, 4, 4, 2, 2, 0, 0}));
}

TEST_F(ScrollSegmentTest, AStripExactlyTwentyWiderThanItselfNeverScrolls) {
  auto style = searchStyle();
  style->titleFont = TextMetrics::shared().font(20);
  // Three titles of 5 × 20 + 5 stored: content 20 + 3 × 125 = 395 = 375 + 20.
  ZQScrollSegmentView* bar = make(style, {"一二三四五", "六七八九十", "甲乙丙丁戊"});
  EXPECT_EQ(bar->scrollView()->contentSize().width(), 395);
  bar->setSelectedIndex(2);
  driver->settle();
  EXPECT_EQ(bar->selectedIndex(), 2);
  EXPECT_EQ(bar->scrollView()->contentOffset().x(), 0);
}

TEST_F(ScrollSegmentTest, SelectionReportsAsSpecifiedAndIgnoresOtherIndices) {
  ZQScrollSegmentView* bar = make(searchStyle(), kSearch);
  Recorder recorder;
  bar->setDelegate(&recorder);
  // The two-argument calls in this test select silently and drop −1 and 6 altogether, while the
  // one-argument form reports once and stores even an index without a title.
  bar->setSelectedIndex(3, true);  // no report
  driver->settle();
  EXPECT_EQ(bar->selectedIndex(), 3);
  EXPECT_EQ(bar->oldIndex(), 3);
  EXPECT_TRUE(recorder.reports.empty());
  EXPECT_EQ(bar->titleViews()[3]->textColor(), kGreen);
  EXPECT_EQ(bar->titleViews()[0]->textColor(), kGrey);

  ASSERT_TRUE(driver->tap(bar->titleViews()[3]));  // the selected title: nothing moves, two reports
  const QRectF line = bar->scrollLine()->frame();
  for (int bad : {-1, 6}) bar->setSelectedIndex(bad, true);
  EXPECT_EQ(bar->selectedIndex(), 3);
  bar->setSelectedIndex(6);  // stored and reported, though nothing is selected
  EXPECT_EQ(bar->selectedIndex(), 6);
  // The selection being left is 6, one past the last title, so this also checks that the bar can
  // move on when there is no old title to restore.
  bar->setSelectedIndex(4);
  driver->settle();
  EXPECT_EQ(recorder.reports, (std::vector<int>{3, 3, 6, 4}));
  EXPECT_EQ(bar->scrollLine()->frame().x(), titleFrame(bar, 4).x());
  EXPECT_NE(line, bar->scrollLine()->frame());
}

// A copy of the line and of two titles' colour and scale, so a look can be compared after the bar
// has changed.
struct Look {
  QRectF line;
  QRgb colorA, colorB;
  double scaleA, scaleB;
};

Look lookOf(ZQScrollSegmentView* bar, int a, int b) {
  return {bar->scrollLine()->frame(), rgb(bar->titleViews()[a]->textColor()), rgb(bar->titleViews()[b]->textColor()),
          bar->titleViews()[a]->currentTransformSx(), bar->titleViews()[b]->currentTransformSx()};
}

void expectLook(const Look& got, const Look& want, bool compareLine) {
  if (compareLine) {
    EXPECT_EQ(got.line, want.line);
  }
  EXPECT_EQ(got.colorA, want.colorA);
  EXPECT_EQ(got.colorB, want.colorB);
  EXPECT_DOUBLE_EQ(got.scaleA, want.scaleA);
  EXPECT_DOUBLE_EQ(got.scaleB, want.scaleB);
}

TEST_F(ScrollSegmentTest, ProgressEndsMatchTheSelectedLookExactly) {
  for (bool scale : {false, true}) {
    SCOPED_TRACE(scale ? "scaled titles" : "plain titles");
    auto style = searchStyle();
    style->gradualChangeTitleColor = true;
    style->scaleTitle = scale;
    ZQScrollSegmentView* bar = make(style, kSearch);
    bar->setSelectedIndex(1, false);
    driver->settle();
    const Look first = lookOf(bar, 1, 2);
    bar->setSelectedIndex(2, false);
    driver->settle();
    const Look second = lookOf(bar, 1, 2);
    // Back to title 1, so the progress starts from the same selected state as a drag from that
    // page would.
    bar->setSelectedIndex(1, false);
    driver->settle();

    bar->adjustUIWithProgress(0, 1, 2);
    expectLook(lookOf(bar, 1, 2), first, true);
    // A progress call moves oldIndex to its target even at progress 0, whereas selecting title 3
    // in the test above left both indices at 3.
    EXPECT_EQ(bar->oldIndex(), 2);
    EXPECT_EQ(bar->selectedIndex(), 1);  // the progress selects nothing
    bar->adjustUIWithProgress(1, 1, 2);
    // An enlarged title is measured before this step grows it, so only unscaled lines
    // land exactly on the selected title's line.
    expectLook(lookOf(bar, 1, 2), second, !scale);
    delete bar;
  }
}

TEST_F(ScrollSegmentTest, ColoursBlendByComponentAndOtherColourModelsCountAsBlack) {
  auto style = searchStyle();
  style->gradualChangeTitleColor = true;
  ZQScrollSegmentView* bar = make(style, kSearch);
  bar->adjustUIWithProgress(0.5, 0, 1);
  const QColor a = bar->titleViews()[0]->textColor(), b = bar->titleViews()[1]->textColor();
  for (const QColor& c : {a, b}) {
    // Halfway, both titles have the mean of the two colours; 510 is 2 × 255, so red is 139 / 510 ≈
    // 0.273.
    EXPECT_NEAR(c.redF(), (37 + 102) / 510.0, 1e-3);
    EXPECT_NEAR(c.greenF(), (191 + 102) / 510.0, 1e-3);
    EXPECT_NEAR(c.blueF(), (160 + 102) / 510.0, 1e-3);
  }

  auto grey = searchStyle();
  grey->gradualChangeTitleColor = true;
  // On screen this is the same grey as kGrey, 40 % of 255 = 102, but held as CMYK. The blend then
  // has no difference to apply: title 0 stays fully green at 0.5 instead of fading, and title 1
  // turns black.
  grey->normalTitleColor = QColor::fromCmykF(0, 0, 0, 0.6f);  // not given by red, green and blue
  ZQScrollSegmentView* other = make(grey, kSearch, 200);
  other->adjustUIWithProgress(0.5, 0, 1);
  EXPECT_EQ(rgb(other->titleViews()[0]->textColor()), rgb(kGreen));  // selected + nothing
  EXPECT_EQ(rgb(other->titleViews()[1]->textColor()), qRgb(0, 0, 0));
}

TEST_F(ScrollSegmentTest, StyleIsNormalisedAtCreation) {
  // The first five flags are what the caller asks for, the last three what must remain after
  // creation. In equal slots the scale is decided by the bar: forced on with nothing under the
  // title, off with a line or cover.
  struct Case {
    const char* name;
    bool scrollTitle, showLine, showCover, showImage, scaleTitle;
    bool wantScale, wantCover, wantLine;
  };
  const Case cases[] = {
      {"equal slots, nothing under the title", false, false, false, false, false, true, false, false},
      {"equal slots with a line", false, true, false, false, true, false, false, true},
      {"equal slots with a cover", false, false, true, false, true, false, true, false},
      {"scrolling keeps the caller's scale", true, true, false, false, true, true, false, true},
      {"images: no scale, cover or blending", true, true, true, true, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto style = ZQSegmentStyle::create();
    style->scrollTitle = c.scrollTitle;
    style->showLine = c.showLine;
    style->showCover = c.showCover;
    style->showImage = c.showImage;
    style->scaleTitle = c.scaleTitle;
    // On in all cases, so a false afterwards can come just from the image rule.
    style->gradualChangeTitleColor = true;
    ZQScrollSegmentView* bar = make(style, kSearch);
    EXPECT_EQ(style->scaleTitle, c.wantScale);  // written into the caller's style
    EXPECT_EQ(style->gradualChangeTitleColor, !c.showImage);
    EXPECT_EQ(bar->coverLayer() != nullptr, c.wantCover);
    EXPECT_EQ(bar->scrollLine() != nullptr, c.wantLine);
    EXPECT_DOUBLE_EQ(bar->titleViews()[0]->currentTransformSx(), c.wantScale ? 1.3 : 1.0);
    EXPECT_DOUBLE_EQ(bar->titleViews()[1]->currentTransformSx(), 1.0);
    delete bar;
  }
}

TEST_F(ScrollSegmentTest, EqualSlotsWithTextWideLinesCentreTheLineInTheSlot) {
  auto style = searchStyle();
  style->scrollTitle = false;
  style->adjustCoverOrLineWidth = true;
  ZQScrollSegmentView* bar = make(style, {"全部", "听单", "有声小说"});
  const double slot = 125;
  EXPECT_EQ(titleFrame(bar, 2), QRectF(250, 0, slot, 38));
  // 2 × 16 measured + 15, centred in the first slot.
  EXPECT_EQ(bar->scrollLine()->frame(), QRectF((slot - 47) / 2, 38, 47, 2));
  bar->setSelectedIndex(2, false);
  driver->settle();
  EXPECT_EQ(bar->scrollLine()->frame(), QRectF(250 + (slot - 79) / 2, 38, 79, 2));
  EXPECT_EQ(bar->scrollView()->contentOffset().x(), 0);
}

// A paged screen that drives the bar as screens do: progress on every did-scroll of a
// drag, and the page index once the pages come to rest.
class Pager : public ScrollViewDelegate {
 public:
  explicit Pager(ZQScrollSegmentView* bar) : m_bar(bar) {}
  void scrollViewWillBeginDragging(ScrollView* sv) override {
    // The page is fixed when the drag begins, and progress is measured from it until the next
    // drag; rounding absorbs a slightly fractional offset.
    m_start = int(std::lround(sv->contentOffset().x() / sv->frame().width()));
  }
  void scrollViewDidScroll(ScrollView* sv) override {
    const double width = sv->frame().width();
    // From page 1, an offset of 525 is 150 past 375, so progress is 0.4 towards page 2; a negative
    // distance aims at page 0. At the outer pages the target may be −1 or 6, which the bar
    // ignores. The cap at 1 covers movement beyond one page.
    const double moved = sv->contentOffset().x() - m_start * width;
    const int target = moved >= 0 ? m_start + 1 : m_start - 1;
    m_bar->adjustUIWithProgress(std::min(1.0, std::abs(moved) / width), m_start, target);
    ++progressCalls;
  }
  void scrollViewDidEndDecelerating(ScrollView* sv) override {
    const int page = int(sv->contentOffset().x() / sv->frame().width());
    // Selecting the current page again would send the delegate another report, so an unchanged
    // page is skipped.
    if (page != m_bar->selectedIndex()) m_bar->setSelectedIndex(page);
  }
  int progressCalls = 0;

 private:
  ZQScrollSegmentView* m_bar;
  int m_start = 0;
};

TEST_F(ScrollSegmentTest, ADragAcrossPagesFeedsTheProgressAndSelectsThePageAtRest) {
  auto style = searchStyle();
  style->gradualChangeTitleColor = true;
  ZQScrollSegmentView* bar = make(style, kSearch, 64);
  auto* pages = new ScrollView;
  pages->setFrame(QRectF(0, 104, 375, 500));
  pages->setPagingEnabled(true);
  pages->setContentSize(QSizeF(375 * 6, 500));
  root->addSubview(pages);
  Pager pager(bar);
  pages->setDelegate(&pager);
  Recorder recorder;
  bar->setDelegate(&recorder);
  driver->settle();

  driver->dragTo(pages, QPointF(375, 0));  // exactly one page: p = 1
  EXPECT_GE(pager.progressCalls, 1);
  EXPECT_EQ(bar->scrollLine()->frame().x(), titleFrame(bar, 1).x());
  EXPECT_EQ(rgb(bar->titleViews()[1]->textColor()), rgb(kGreen));
  EXPECT_EQ(rgb(bar->titleViews()[0]->textColor()), rgb(kGrey));
  driver->settle();
  // Drops whatever the first drag reported, so the flick's single report stands alone.
  recorder.reports.clear();

  driver->drag(pages, QPointF(-300, 0), QPointF(-800, 0));  // a flick to the next page
  driver->settle();
  EXPECT_EQ(pages->contentOffset().x(), 750);
  EXPECT_EQ(bar->selectedIndex(), 2);
  EXPECT_EQ(recorder.reports, std::vector<int>{2});
  EXPECT_EQ(bar->scrollLine()->frame().x(), titleFrame(bar, 2).x());
  EXPECT_EQ(rgb(bar->titleViews()[2]->textColor()), rgb(kGreen));
  // The pager lives on this test's stack while the scroll view stays under root until TearDown, so
  // the link is cut before the pager goes.
  pages->setDelegate(nullptr);
}

TEST_F(ScrollSegmentTest, ReloadsAndHostileTitlesAreSafe) {
  ZQScrollSegmentView* bar = make(searchStyle(), kSearch);
  bar->setSelectedIndex(5);
  driver->settle();
  bar->reloadTitlesWithNewTitles({"甲", "乙"});  // fewer titles than the selected index
  driver->settle();
  EXPECT_EQ(bar->titleViews().size(), 2);
  EXPECT_EQ(bar->selectedIndex(), 0);
  EXPECT_EQ(bar->oldIndex(), 0);
  EXPECT_EQ(bar->titleViews()[0]->textColor(), kGreen);
  EXPECT_EQ(bar->scrollLine()->frame().x(), titleFrame(bar, 0).x());
  int hairlines = 0;
  // A view less than one point high counts as a hairline.
  for (View* v : bar->subviews()) hairlines += v->frame().height() < 1 ? 1 : 0;
  EXPECT_EQ(hairlines, 1);  // the old hairline went with the reload

  bar->reloadTitlesWithNewTitles({});
  EXPECT_TRUE(bar->titleViews().isEmpty());
  // No expectations follow: with no titles these calls pass by returning without touching a
  // missing title or line.
  bar->setSelectedIndex(0);
  bar->adjustUIWithProgress(0.5, 0, 1);
  bar->adjustTitleOffSetToCurrentIndex(0);

  ZQScrollSegmentView* none = make(searchStyle(), {}, 200);
  EXPECT_TRUE(none->titleViews().isEmpty());
  EXPECT_EQ(none->bottomLine(), nullptr);
  none->setSelectedIndex(3);
  none->reselectCurrentIndex();

  QStringList many;
  for (int i = 0; i < 300; ++i) many << QString("标题%1").arg(i);
  ZQScrollSegmentView* crowded = make(searchStyle(), many, 300);
  crowded->setSelectedIndex(299);
  crowded->adjustUIWithProgress(0.3, 299, 300);  // past the titles: ignored
  crowded->adjustUIWithProgress(0.3, -1, 0);
  driver->settle();
  EXPECT_EQ(crowded->selectedIndex(), 299);
  // Centring the last title would go past the end, so the strip rests at its largest offset.
  EXPECT_DOUBLE_EQ(crowded->scrollView()->contentOffset().x(),
                   crowded->scrollView()->contentSize().width() - 375);

  // The first title is 500 × 16 + 5 = 8005 wide, which puts the short one at 8045, far outside the
  // view, and the whole screen must still render.
  ZQScrollSegmentView* wide = make(searchStyle(), {QString(500, QChar(0x957F)), "短"}, 400);
  wide->setSelectedIndex(1);
  driver->settle();
  EXPECT_EQ(wide->selectedIndex(), 1);
  EXPECT_FALSE(driver->render().isNull());
}

}  // namespace
}  // namespace zq::ui::test::segment_scroll_controls_test
