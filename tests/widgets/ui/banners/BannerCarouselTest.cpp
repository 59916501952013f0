// The endless carousel with a counting data source, and the banner view over entities:
// paging across the wrap, the integer cut of the offset, the advance timer, taps, the
// type tag and shrinking entries.
#include "UiTestFixture.h"
#include "models/ZQEntity.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "support/TestSupport.h"
#include "widgets/ui/banners/XLCycleScrollView.h"
#include "widgets/ui/banners/ZQCycleView.h"
#include "widgets/ui/banners/ZQPageControl.h"

namespace zq::ui::test {
namespace {

// One slide fills the view, so slot offsets are multiples of kW: 0 shows the previous page, 375
// the current one at rest, and 750 the next.
constexpr double kW = 375, kH = 174;

// Pages are labels reading their index; every ask is recorded.
class Pages : public QObject, public XLCycleScrollViewDatasource, public XLCycleScrollViewDelegate {
 public:
  explicit Pages(qint64 count) : count(count) {}
  qint64 numberOfPages() override { return count; }
  // Each call makes a new label, because one index can fill several slots at once: with two pages,
  // page 0 is both the previous and the next neighbour of page 1.
  View* pageAtIndex(qint64 index) override {
    asked << index;
    auto* page = new Label(QString::number(index));
    page->setFrame(QRectF(0, 0, kW, kH));
    return page;
  }
  void didClickPage(XLCycleScrollView*, qint64 index) override { taps << index; }
  // Public and not const, so a test can empty the source while the carousel is still attached to
  // it.
  qint64 count;
  QList<qint64> asked;
  QList<qint64> taps;
};

// Reads the slots in their order previous, current, next. The static_cast holds because the views
// put into these carousels are Labels; a test that supplies another view type needs its own
// reader.
QStringList slots(const XLCycleScrollView& carousel) {
  QStringList texts;
  for (View* v : carousel.curViews()) texts << static_cast<Label*>(v)->text();
  return texts;
}

class Carousel : public UiTest {
 protected:
  // The carousel hangs under the fixture's root while Pages lives on the test's stack, so Pages is
  // usually destroyed first and the carousel has to cope with a source and delegate that are gone.
  XLCycleScrollView* make(Pages& pages) {
    auto* carousel = new XLCycleScrollView(QRectF(0, 0, kW, kH));
    root->addSubview(carousel);
    carousel->setDelegate(&pages, &pages);
    // Attaching the source must be enough to fill the slots: the tests read them straight after
    // make(), without calling reloadData().
    carousel->setDataource(&pages, &pages);
    return carousel;
  }
};

TEST_F(Carousel, SlotsHoldPreviousCurrentAndNextAcrossTheWrap) {
  Pages one(1);
  XLCycleScrollView* single = make(one);
  EXPECT_EQ(slots(*single), (QStringList{"0", "0", "0"}));
  EXPECT_EQ(single->pageControl()->numberOfPages(), 1);
  // 750 is the offset of the next slot. With a single page the step forward wraps from 0 to 0, so
  // the slots read the same afterwards.
  single->scrollView()->setContentOffset(QPointF(2 * kW, 0));
  EXPECT_EQ(single->currentPage(), 0);
  EXPECT_EQ(slots(*single), (QStringList{"0", "0", "0"}));

  Pages two(2);
  XLCycleScrollView* pair = make(two);
  pair->setCurrentPage(1);
  pair->reloadData();
  // From page 1 of 2, going back gives 0 and going forward gives 2, which wraps to 0, so the same
  // page stands on both sides.
  EXPECT_EQ(slots(*pair), (QStringList{"0", "1", "0"}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pair->curViews().at(i)->frame().x(), kW * i);
  // The resting offset is one width, not zero, so that the middle slot at x = 375 is the one in
  // view.
  EXPECT_EQ(pair->scrollView()->contentOffset(), QPointF(kW, 0));

  Pages five(5);
  XLCycleScrollView* carousel = make(five);
  QList<std::pair<int, int>> changes;
  // Pairs are stored as new value, then old value, so a move from page 0 to page 4 is recorded as
  // {4, 0}.
  carousel->currentPageObservable().observe(&five, [&](const int& now, const int& old) { changes.append({now, old}); });
  // Indices one step outside the range wrap to the other end: for five pages -1 becomes 4 and 5
  // becomes 0, while 3 is already valid and comes back unchanged.
  EXPECT_EQ(carousel->validPageValue(-1), 4);
  EXPECT_EQ(carousel->validPageValue(5), 0);
  EXPECT_EQ(carousel->validPageValue(3), 3);
  // Backwards from page 0 to the last page, forwards from the last back to 0, by drags.
  driver->drag(carousel->scrollView(), QPointF(200, 0), QPointF(800, 0));
  // The page is read only after the movement has run out, since it changes when the offset reaches
  // a neighbouring slot and not when the finger lifts.
  driver->settle();
  EXPECT_EQ(carousel->currentPage(), 4);
  EXPECT_EQ(slots(*carousel), (QStringList{"3", "4", "0"}));
  driver->drag(carousel->scrollView(), QPointF(-200, 0), QPointF(-800, 0));
  driver->settle();
  EXPECT_EQ(carousel->currentPage(), 0);
  EXPECT_EQ(slots(*carousel), (QStringList{"4", "0", "1"}));
  // One entry per drag: moving the offset back to the middle after a page turn must not count as
  // another turn.
  EXPECT_EQ(changes, (QList<std::pair<int, int>>{{4, 0}, {0, 4}}));
  EXPECT_EQ(carousel->pageControl()->currentPage(), 0);
  // Every turn has to end at 375 again, otherwise the next drag would have no neighbouring slot on
  // one of its sides.
  EXPECT_EQ(carousel->scrollView()->contentOffset(), QPointF(kW, 0));
}

// The cut works differently in the two directions. Going forward, 749.5 becomes 749, short of 750,
// and the page stays. Going back, 0.5 becomes 0, which already is the first slot, and the page
// turns. Rounding to the nearest point would turn the page in the first case too.
TEST_F(Carousel, OffsetIsCutToWholePointsBeforeTheSlotTests) {
  Pages five(5);
  XLCycleScrollView* carousel = make(five);
  carousel->scrollView()->setContentOffset(QPointF(2 * kW - 0.5, 0));
  EXPECT_EQ(carousel->currentPage(), 0) << "749.5 is not yet the third slot";
  carousel->scrollView()->setContentOffset(QPointF(0.5, 0));
  EXPECT_EQ(carousel->currentPage(), 4) << "0.5 counts as 0: back one page";
  // From page 4 the step forward gives 5, which wraps to 0, and the offset returns to 375.
  carousel->scrollView()->setContentOffset(QPointF(2 * kW, 0));
  EXPECT_EQ(carousel->currentPage(), 0);
  EXPECT_EQ(carousel->scrollView()->contentOffset(), QPointF(kW, 0));
}

TEST_F(Carousel, TimerAdvancesIsSingleAndStopsForDragsAndRelease) {
  Pages five(5);
  XLCycleScrollView* carousel = make(five);
  // With auto scroll off, startTimer() must leave no timer behind. The setting is switched back on
  // below, because the rest of the test depends on a running timer.
  carousel->setEnableAutoScroll(false);
  carousel->startTimer();
  EXPECT_EQ(carousel->timer(), nullptr);
  carousel->setEnableAutoScroll(true);

  carousel->startTimer();
  // A weak pointer, so that the test does not keep the first timer alive itself. The check below
  // accepts either outcome, a destroyed timer or one that still exists but is invalid.
  std::weak_ptr<Timer> first = carousel->timer();
  // The second start comes 1000 ms into the first period, which tells a restart from a kept timer:
  // a kept one would be due 2000 ms after the second start, a new one 3000 ms after it.
  driver->advance(1000);
  carousel->startTimer();
  EXPECT_FALSE(first.lock() && first.lock()->isValid()) << "one timer at a time";
  ASSERT_NE(carousel->timer(), nullptr);
  EXPECT_EQ(carousel->timer()->mode(), TimerMode::Common);
  EXPECT_EQ(carousel->timer()->fireDate(), Clock::current()->now().addMSecs(3000)) << "a full period after the second start";
  // 2999 ms and then 1 ms more test both sides of the 3000 ms period: no page turn just before it,
  // one turn exactly on it.
  driver->advance(2999);
  driver->settle();
  EXPECT_EQ(carousel->currentPage(), 0);
  driver->advance(1);
  driver->settle();
  EXPECT_EQ(carousel->currentPage(), 1);
  driver->advance(3000);
  driver->settle();
  EXPECT_EQ(carousel->currentPage(), 2);

  // A drag stops it; it starts again once the drag has decelerated to its page.
  driver->drag(carousel->scrollView(), QPointF(-200, 0), QPointF(-800, 0));
  driver->settle();
  EXPECT_EQ(carousel->currentPage(), 3);
  ASSERT_NE(carousel->timer(), nullptr) << "restarted after deceleration";
  // A full period after the restart moves on by one page, from 3 to 4, so the restarted timer
  // really fires and is not merely present.
  driver->advance(3000);
  driver->settle();
  EXPECT_EQ(carousel->currentPage(), 4);

  // Released with the timer running: nothing fires into it.
  std::weak_ptr<Timer> running = carousel->timer();
  delete carousel;
  EXPECT_FALSE(running.lock() && running.lock()->isValid());
  // 10000 ms covers three full periods, so a timer that outlived the carousel would have fired
  // into the deleted object by then.
  driver->advance(10000);
  driver->settle();
}

TEST_F(Carousel, TapReportsTheCurrentPageAndReplacingTheMiddleKeepsOneTapEach) {
  Pages five(5);
  XLCycleScrollView* carousel = make(five);
  carousel->setCurrentPage(3);
  carousel->reloadData();
  driver->settle();
  ASSERT_TRUE(driver->tapAt(QPointF(100, 80)));
  EXPECT_EQ(five.taps, QList<qint64>{3});

  auto* replacement = new Label("new");
  replacement->setFrame(QRectF(0, 0, kW, kH));
  // The current page is 3, so index 2 is refused even though page 2 stands in the left slot. The
  // refused label stays usable and is offered again below with the matching index.
  carousel->setViewContent(replacement, 2);
  EXPECT_EQ(slots(*carousel), (QStringList{"2", "3", "4"})) << "only the current page's index replaces";
  carousel->setViewContent(replacement, 3);
  EXPECT_EQ(slots(*carousel), (QStringList{"2", "new", "4"}));
  // Still three subviews: the old middle page has to leave the scroll view, not stay underneath
  // its replacement.
  EXPECT_EQ(carousel->scrollView()->subviews().size(), 3);
  for (int i = 0; i < 3; ++i) {
    View* page = carousel->curViews().at(i);
    EXPECT_EQ(page->frame().x(), kW * i);
    // The replacement must gain a tap recognizer and the two neighbours must not collect a second
    // one. With two on one page a single tap could be reported twice, which the final count of
    // taps would show.
    EXPECT_EQ(page->gestureRecognizers().size(), 1);
    EXPECT_TRUE(page->isUserInteractionEnabled());
  }
  ASSERT_TRUE(driver->tapAt(QPointF(100, 80)));
  EXPECT_EQ(five.taps, (QList<qint64>{3, 3}));
}

TEST_F(Carousel, GoneOrEmptyDataSourceChangesNothing) {
  Pages five(5);
  XLCycleScrollView* carousel = make(five);
  const QStringList shown = slots(*carousel);
  // A count of zero turns reloadData() into a no-op: the slots, the dots and the total stay as
  // they were, and no page is requested.
  five.count = 0;
  five.asked.clear();
  carousel->reloadData();
  EXPECT_EQ(slots(*carousel), shown);
  EXPECT_TRUE(five.asked.isEmpty());
  EXPECT_EQ(carousel->pageControl()->numberOfPages(), 5);
  {
    Pages gone(3);
    // The source is attached and then destroyed at the end of this block, so the count of 3
    // checked below must have been read while it was still alive.
    carousel->setDataource(&gone, &gone);
  }
  carousel->reloadData();
  EXPECT_EQ(carousel->totalPages(), 3) << "a data source that is gone is not asked";
}

// ---- The banner over entities ----

std::shared_ptr<ZQEntity> entity(qint64 type, const QString& name, const QString& cover = QString()) {
  auto e = std::make_shared<ZQEntity>();
  e->et_type = type;
  e->et_name = name;
  e->et_cover = cover;
  return e;
}

// Keeps the indices in order of arrival, so a test can check both the latest value and how many
// calls there were.
struct BannerDelegate : public QObject, public ZQCycleViewDelegate {
  void didSelectView(ZQCycleView*, qint64 index) override { selected << index; }
  void cycleViewDidChangedCurrentIndex(ZQCycleView*, qint64 index) override { changed << index; }
  QList<qint64> selected, changed;
};

using Banner = UiTest;

TEST_F(Banner, ShrinkingEntriesKeepsAValidPageAndTheEmptyBannerShowsThePlaceholder) {
  auto* banner = new ZQCycleView(QRectF(0, 0, kW, kH));
  root->addSubview(banner);
  BannerDelegate delegate;
  banner->setDelegate(&delegate, &delegate);
  EXPECT_EQ(banner->photoSize(), "720x333");
  EXPECT_EQ(banner->defaultImg(), "banner_bg_720x333");

  ZQCycleView::Entries five;
  for (int i = 0; i < 5; ++i) five << entity(0, QString("书%1").arg(i));
  banner->setImagesInfoArray(five);
  banner->setContents();
  banner->scrollCycleView()->setCurrentPage(4);
  banner->setContents();
  // Page 4 does not exist among two entries. The expected page is 1, the last valid index;
  // wrapping would give 4 % 2 = 0 instead. The delegate has to hear the corrected index as well.
  banner->setImagesInfoArray(five.mid(0, 2));
  banner->setContents();
  EXPECT_EQ(banner->scrollCycleView()->currentPage(), 1);
  EXPECT_EQ(delegate.changed.last(), 1);

  banner->setImagesInfoArray({});
  banner->setContents();
  EXPECT_EQ(banner->scrollCycleView()->currentPage(), 0);
  // Slot 1 is the visible one. An empty banner still fills its slots, with image views that carry
  // the placeholder.
  auto* middle = static_cast<ImageView*>(banner->scrollCycleView()->curViews().at(1));
  EXPECT_EQ(middle->image().name(), "banner_bg_720x333");
  EXPECT_TRUE(banner->typeTagBtn()->isHidden());
  ASSERT_TRUE(driver->tap(banner));
  EXPECT_EQ(delegate.selected, QList<qint64>{0}) << "an empty banner reports index 0";

  // Picture size and placeholder name are held separately: after both calls the size comes from
  // the second one and the placeholder from the first.
  banner->setPhotoSize("", "banner_bg_720x238");
  EXPECT_EQ(banner->photoSize(), "720x333");
  EXPECT_EQ(banner->defaultImg(), "banner_bg_720x238");
  banner->setPhotoSize("720x238", "");
  EXPECT_EQ(banner->photoSize(), "720x238");
  EXPECT_EQ(banner->defaultImg(), "banner_bg_720x238");
}

TEST_F(Banner, TypeTagNamesTheCurrentEntity) {
  auto* banner = new ZQCycleView(QRectF(0, 0, kW, kH));
  root->addSubview(banner);
  banner->setShowTypeTag(true);
  EXPECT_TRUE(banner->typeTagBtn()->isHidden()) << "no entries, no tag";
  // Types 0, 9 and 7 each have their own word and artwork; 99 has neither, so its tag must be
  // hidden although tags are switched on.
  banner->setImagesInfoArray({entity(0, "青石街旧事"), entity(9, "夜读会"), entity(7, "春日活动"), entity(99, "无类型")});
  struct Case { int page; QString word, art; bool shown; };
  for (const Case& c : {Case{0, "书籍", "banner_small_tag", true}, Case{1, "听友会", "banner_tag", true},
                        Case{2, "广告", "banner_spacial_tag", true}, Case{3, "", "", false}}) {
    banner->scrollCycleView()->setCurrentPage(c.page);
    // Needed after the page is set directly, to bring the tag in line with the new current entity
    // before it is read.
    banner->setContents();
    SCOPED_TRACE(c.page);
    EXPECT_EQ(banner->typeTagBtn()->isHidden(), !c.shown);
    // For a hidden tag the word and artwork are left unchecked, as nobody sees them.
    if (!c.shown) continue;
    EXPECT_EQ(banner->typeTagBtn()->titleForState(StateNormal), c.word);
    EXPECT_EQ(banner->typeTagBtn()->backgroundImageForState(StateNormal).name(), c.art);
  }
  banner->setShowTypeTag(false);
  // Page 0 showed a tag in the loop above, so a hidden tag here can come only from the switch and
  // not from the entity's type.
  banner->scrollCycleView()->setCurrentPage(0);
  banner->setContents();
  EXPECT_TRUE(banner->typeTagBtn()->isHidden());
}

TEST_F(Banner, TypeTagFollowsTheSlideThatFillsTheBannerWhileTheSlidesMove) {
  auto* banner = new ZQCycleView(QRectF(0, 0, kW, kH));
  root->addSubview(banner);
  banner->setShowTypeTag(true);
  banner->setImagesInfoArray({entity(0, "青石街旧事"), entity(9, "夜读会"), entity(7, "春日活动")});
  banner->setContents();
  ScrollView* slides = banner->scrollCycleView()->scrollView();
  const auto tag = [&] { return banner->typeTagBtn()->titleForState(StateNormal); };
  ASSERT_EQ(tag(), "书籍");
  // Forward, as the advance timer moves: the next slide's word once it fills most of the view,
  // before the carousel's page changes at the end of the move.
  struct Step { double offset; int page; QString word; };
  // The steps build on each other. At 1.4 widths the current slide still fills 60% of the view; at
  // 1.6 the next one does, so the word changes while the page is still 0. At 2 the page becomes 1
  // and the offset returns to the middle, so later offsets count from page 1: 0.6 still shows
  // mostly entity 1, 0.4 mostly entity 0, and 1.7 mostly entity 2.
  for (const Step& step : {Step{kW * 1.4, 0, "书籍"}, Step{kW * 1.6, 0, "听友会"}, Step{kW * 1.99, 0, "听友会"},
                           Step{kW * 2, 1, "听友会"}, Step{kW * 0.6, 1, "听友会"}, Step{kW * 0.4, 1, "书籍"},
                           Step{kW * 0.6, 1, "听友会"}, Step{kW * 1.7, 1, "广告"}}) {
    SCOPED_TRACE(step.offset);
    slides->setContentOffset(QPointF(step.offset, 0));
    EXPECT_EQ(banner->scrollCycleView()->currentPage(), step.page);
    EXPECT_EQ(tag(), step.word);
  }
}

}  // namespace
}  // namespace zq::ui::test
