// Scroll view: offsets and insets, bounce, paging, deceleration on the clock, the
// delegate's order, tracking mode, and content touches delayed or cancelled by a drag.
#include "platform/foundation/Device.h"
#include "UiTestFixture.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ScrollView.h"

#include <QStringList>

namespace zq::ui::test {
namespace {

// Drives a scroll view by direct drag calls, by the driver's gestures and by raw touches, then
// compares its offset and the order of its callbacks with exact expectations. LogDelegate turns
// the callbacks into a list of names that the Scrolling fixture shares with its tests. Tests on
// that fixture mostly let the driver settle, so motion has ended when they look; the stepped ones
// advance the clock by hand to look in the middle of it. Finger travel and offset have opposite
// signs throughout: a finger moving by -100 raises the offset by 100.
class LogDelegate : public ScrollViewDelegate {
 public:
  QStringList log;
  // Called after the release is logged; it may write through the pointer to choose where the
  // scroll view comes to rest.
  std::function<void(QPointF, QPointF*)> willEnd;
  void scrollViewDidScroll(ScrollView*) override {
    // Folds a run of scroll events into one entry, so the log doesn't depend on how many steps a
    // motion took. A scroll after some other event is logged again, which is why a fling shows
    // two.
    if (log.isEmpty() || log.last() != "didScroll") log << "didScroll";
  }
  void scrollViewWillBeginDragging(ScrollView*) override { log << "willBeginDragging"; }
  void scrollViewWillEndDragging(ScrollView*, const QPointF& v, QPointF* target) override {
    log << "willEndDragging";
    if (willEnd) willEnd(v, target);
  }
  void scrollViewDidEndDragging(ScrollView*, bool decelerate) override {
    log << (decelerate ? "didEndDragging:decelerate" : "didEndDragging");
  }
  void scrollViewWillBeginDecelerating(ScrollView*) override { log << "willBeginDecelerating"; }
  void scrollViewDidEndDecelerating(ScrollView*) override { log << "didEndDecelerating"; }
  void scrollViewDidEndScrollingAnimation(ScrollView*) override { log << "didEndScrollingAnimation"; }
};

class Scrolling : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    sv = new ScrollView;
    sv->setFrame(QRectF(0, 0, 320, 480));
    // With a viewport 480 high this leaves offsets from 0 to 1520 while there are no insets.
    sv->setContentSize(QSizeF(320, 2000));
    sv->setDelegate(&delegate);
    root->addSubview(sv);
    // Tests compare the whole log, so this setup has to finish without leaving an entry in it.
    driver->settle();
  }
  ScrollView* sv = nullptr;
  // gtest builds a new fixture for each test, so the log starts empty and no hook is set.
  LogDelegate delegate;
};

TEST_F(Scrolling, ProgrammaticOffsetsAreNeverClampedAndInsetsNeverMoveTheOffset) {
  sv->setContentOffset(QPointF(0, -176.5));
  EXPECT_EQ(sv->contentOffset(), QPointF(0, -176.5));
  sv->setContentOffset(QPointF(0, 5000.25));
  EXPECT_EQ(sv->contentOffset(), QPointF(0, 5000.25));
  sv->setContentOffset(QPointF(0, 10));
  // An inset widens the range without touching the offset: the minimum becomes -64 and the maximum
  // 2000 + 49 - 480 = 1569.
  sv->setContentInset(EdgeInsets{64, 0, 49, 0});
  EXPECT_EQ(sv->contentOffset(), QPointF(0, 10));
  EXPECT_EQ(sv->minimumContentOffset(), QPointF(0, -64));
  EXPECT_EQ(sv->maximumContentOffset(), QPointF(0, 2000 + 49 - 480));
  EXPECT_EQ(sv->bounds().topLeft(), QPointF(0, 10)) << "the offset is the bounds origin";
}

TEST_F(Scrolling, DelegateHearsADragInOrderAndDecelerationEndsInsideSettle) {
  // The first point is the finger's travel, the second its speed at release in points per second.
  driver->drag(sv, QPointF(0, -100), QPointF(0, -1000));
  EXPECT_EQ(delegate.log, (QStringList{"willBeginDragging", "didScroll", "willEndDragging", "didEndDragging:decelerate",
                                       "willBeginDecelerating", "didScroll", "didEndDecelerating"}));
  EXPECT_FALSE(sv->isDecelerating());
  EXPECT_FALSE(RunLoop::isTracking());
  EXPECT_GT(sv->contentOffset().y(), 100) << "the fling carried it past the finger";
}

TEST_F(Scrolling, ADragWithoutSpeedEndsWithoutDeceleration) {
  driver->drag(sv, QPointF(0, -100), QPointF());
  EXPECT_EQ(delegate.log, (QStringList{"willBeginDragging", "didScroll", "willEndDragging", "didEndDragging"}));
  // Without speed the offset is exactly the finger's travel, with nothing added after release.
  EXPECT_EQ(sv->contentOffset(), QPointF(0, 100));
}

TEST_F(Scrolling, PastAnEdgeTheContentMovesHalfTheFingerAndSpringsBack) {
  sv->beginDragging();
  // The finger pulls 80 beyond the top edge and the content gives half of it, 40.
  sv->dragTo(QPointF(0, 80));
  EXPECT_EQ(sv->contentOffset(), QPointF(0, -40));
  sv->endDragging(QPointF());
  driver->settle();
  EXPECT_EQ(sv->contentOffset(), QPointF(0, 0));
  // The spring back reports itself as a deceleration even though the finger had no speed.
  EXPECT_TRUE(delegate.log.contains("didEndDecelerating"));

  sv->setBounces(false);
  sv->beginDragging();
  sv->dragTo(QPointF(0, 80));
  EXPECT_EQ(sv->contentOffset(), QPointF(0, 0)) << "clamped without bounce";
  sv->endDragging(QPointF());
}

TEST_F(Scrolling, PullToRefreshRestsAtTheExactOffset) {
  double seenAtRelease = 0;
  // Read inside the callback because the release lets the content spring back; afterwards the
  // offset would no longer show the pull.
  delegate.willEnd = [&](QPointF, QPointF*) { seenAtRelease = sv->contentOffset().y(); };
  driver->pullToRefresh(sv, 65.5);
  EXPECT_EQ(seenAtRelease, -65.5);
}

TEST_F(Scrolling, PagingLandsOnAnExactMultipleBiasedByVelocity) {
  // Five pages of 320, so the last one starts at 1280. The height equals the viewport's, which
  // leaves no vertical range.
  sv->setContentSize(QSizeF(320 * 5, 480));
  sv->setPagingEnabled(true);
  struct Case {
    // `page` is the expected page index, not an offset. A finger at -200 covers 200 / 320 = 0.625
    // of a page and lands on 1; at -100 it covers 0.31 and returns to 0.
    double start, finger, velocity, page;
  };
  const Case cases[] = {
      {0, -100, 0, 0},         // under half a page, no speed: back
      {0, -200, 0, 1},         // over half: next
      {0, -40, -300, 1},       // a flick forward
      {640, 40, 300, 1},       // a flick back
      {1280, -300, -3000, 4},  // never past the last page
  };
  for (const Case& c : cases) {
    sv->setContentOffset(QPointF(c.start, 0));
    driver->drag(sv, QPointF(c.finger, 0), QPointF(c.velocity, 0));
    EXPECT_EQ(sv->contentOffset(), QPointF(c.page * 320, 0)) << "from " << c.start << " by " << c.finger;
  }
}

TEST_F(Scrolling, DelegateMayMoveTheTarget) {
  delegate.willEnd = [](QPointF v, QPointF* target) {
    // The finger's speed is -500 here, so the delegate gets it with the sign turned round.
    EXPECT_GT(v.y(), 0) << "velocity is positive when the offset grows";
    *target = QPointF(0, 311.53125);
  };
  driver->drag(sv, QPointF(0, -50), QPointF(0, -500));
  // The target is taken as written, fraction included, and not rounded on the way.
  EXPECT_EQ(sv->contentOffset(), QPointF(0, 311.53125));
}

using SteppedScrolling = SteppedUiTest;

TEST_F(SteppedScrolling, DecelerationRunsOnTheClockAndHoldsTrackingMode) {
  auto* sv = new ScrollView;
  sv->setFrame(QRectF(0, 0, 320, 480));
  // Long enough that the fling, about 1000 points, stops by itself and not at an edge.
  sv->setContentSize(QSizeF(320, 20000));
  root->addSubview(sv);
  int defaultModeFired = 0;
  // A one-shot timer due after 10 ms, so it is long overdue by the first check at 100 ms and can
  // be held back only by tracking mode.
  auto timer = Timer::scheduled(10, false, [&](Timer&) { ++defaultModeFired; });
  sv->beginDragging();
  EXPECT_TRUE(RunLoop::isTracking());
  sv->dragTo(QPointF(0, -10));
  sv->endDragging(QPointF(0, -2000));  // 2 pt/ms
  EXPECT_TRUE(sv->isDecelerating());
  driver->advance(100);
  EXPECT_TRUE(RunLoop::isTracking());
  EXPECT_EQ(defaultModeFired, 0) << "default-mode timers wait while it moves";
  // Includes the 10 points of the drag itself, which the next check subtracts to get the fling's
  // share.
  const double early = sv->contentOffset().y();
  // 0.998 per ms: after 100 ms about 2 × (1 − 0.998^100) / ln(1/0.998) ≈ 181 pt.
  EXPECT_NEAR(early - 10, 2 * (1 - std::pow(0.998, 96)) / -std::log(0.998), 10);
  driver->advance(10000);
  EXPECT_FALSE(sv->isDecelerating());
  EXPECT_FALSE(RunLoop::isTracking());
  EXPECT_EQ(defaultModeFired, 1) << "and fire once it stops";
  // The limit of the decaying speed: 2 / 0.002002 is about 999 points, plus the 10 dragged, so
  // about 1009.
  EXPECT_NEAR(sv->contentOffset().y(), 10 + 2 / -std::log(0.998), 1);
}

// An animated move and a deceleration step on whole device pixels, and end where they aim.
TEST_F(SteppedScrolling, MotionStepsLandOnWholeDevicePixels) {
  auto* sv = new ScrollView;
  sv->setFrame(QRectF(0, 0, 375, 180));
  // Three widths of 375, so 750 is the largest horizontal offset.
  sv->setContentSize(QSizeF(1125, 5000));
  root->addSubview(sv);
  const double scale = Device::profile().scale;
  // At a scale of 2, an offset of 0.5 is pixel 1 and passes, while 0.25 is half a pixel and fails.
  // The tolerance absorbs floating-point error.
  const auto onPixels = [scale](double v) { return std::abs(v * scale - std::round(v * scale)) < 1e-9; };
  // Frames of the motion: how many, and how many left the offset between device pixels.
  const auto follow = [&](const char* what) {
    int moved = 0, off = 0;
    QPointF last = sv->contentOffset();
    for (int i = 0; i < 400; ++i) {
      driver->advance(16);
      // Frames without movement don't count, so the idle time after a motion ends can't raise
      // `moved`.
      if (sv->contentOffset() == last) continue;
      last = sv->contentOffset();
      ++moved;
      if (!onPixels(last.x()) || !onPixels(last.y())) ++off;
    }
    // Without this the pixel check would also pass if nothing had moved at all.
    EXPECT_GT(moved, 5) << what;
    EXPECT_EQ(off, 0) << what << ": steps between device pixels";
  };
  sv->setContentOffset(QPointF(750, 0), true);
  follow("a page turned");
  EXPECT_EQ(sv->contentOffset(), QPointF(750, 0));

  // Starts the fling from a fraction: 0.25 plus the 10.3 dragged is 10.55, so its steps have to
  // find whole pixels by themselves.
  sv->setContentOffset(QPointF(750, 0.25));
  sv->beginDragging();
  sv->dragTo(QPointF(0, -10.3));
  sv->endDragging(QPointF(0, -1300));  // 1.3 pt/ms
  follow("a fling");
  EXPECT_FALSE(sv->isDecelerating());

  // Let go at rest, the content stays where the finger left it, between pixels or not.
  sv->beginDragging();
  sv->dragTo(QPointF(0, -3.3));
  const QPointF released = sv->contentOffset();
  sv->endDragging(QPointF());
  // Time for a wrongly started motion to show; with no speed at release, the offset has to stay as
  // it was.
  driver->advance(1000);
  EXPECT_EQ(sv->contentOffset(), released);
}

// Records how touches reach content inside the scroll view. Moves leave no entry, so a drag can be
// told from a tap by whether it ends in "cancelled" or "ended".
class TouchCounter : public View {
 public:
  QStringList log;
  void touchesBegan(const TouchSet&, TouchEvent*) override { log << "began"; }
  void touchesEnded(const TouchSet&, TouchEvent*) override { log << "ended"; }
  void touchesCancelled(const TouchSet&, TouchEvent*) override { log << "cancelled"; }
};

TEST_F(Scrolling, ContentTouchesWaitAndADragNeverReachesTheContent) {
  auto* content = new TouchCounter;
  content->setFrame(QRectF(0, 0, 320, 2000));
  sv->addSubview(content);
  Window::dispatchTouch(1, TouchPhase::Began, QPointF(100, 100));
  driver->advance(149);
  EXPECT_TRUE(content->log.isEmpty()) << "held for 150 ms";
  driver->advance(1);
  EXPECT_EQ(content->log, QStringList{"began"});
  // The content has already heard "began", so once the scroll view takes the touch for a drag it
  // must be told "cancelled"; it then gets no "ended" on release.
  Window::dispatchTouch(1, TouchPhase::Moved, QPointF(100, 160));  // becomes a drag
  Window::dispatchTouch(1, TouchPhase::Ended, QPointF(100, 160));
  driver->settle();
  EXPECT_EQ(content->log, (QStringList{"began", "cancelled"}));

  content->log.clear();
  driver->pan(QPointF(100, 300), QPointF(0, -100), 60, 3);  // a quick drag
  // The drag starts before the hold runs out, so the content hears nothing, not even a cancel.
  EXPECT_TRUE(content->log.isEmpty());
  content->log.clear();
  driver->tapAt(QPointF(100, 100));  // a quick tap: both at the end
  EXPECT_EQ(content->log, (QStringList{"began", "ended"}));
}

TEST_F(Scrolling, AnimatedOffsetEndsWithItsOwnEvent) {
  sv->setContentOffset(QPointF(0, 300), true);
  driver->settle();
  EXPECT_EQ(sv->contentOffset(), QPointF(0, 300));
  // An animated move ends with its own event; neither the dragging nor the decelerating callbacks
  // appear.
  EXPECT_EQ(delegate.log, (QStringList{"didScroll", "didEndScrollingAnimation"}));
}

TEST_F(Scrolling, ScrollRectToVisibleMovesTheLeast) {
  sv->scrollRectToVisible(QRectF(0, 1000, 10, 44), false);
  // The rect lies below the viewport, so the smallest move brings its bottom, 1044, to the lower
  // edge at offset 564. The next one, 600 to 644, is already inside 564 to 1044.
  EXPECT_EQ(sv->contentOffset(), QPointF(0, 1044 - 480));
  sv->scrollRectToVisible(QRectF(0, 600, 10, 44), false);
  EXPECT_EQ(sv->contentOffset(), QPointF(0, 1044 - 480)) << "already visible: no move";
  sv->scrollRectToVisible(QRectF(0, 100.5, 10, 44), false);
  // A rect above the viewport is aligned by its top instead.
  EXPECT_EQ(sv->contentOffset(), QPointF(0, 100.5));
  // Aligning the bottom at 2090 would need offset 1610, but the range ends at 1520.
  sv->scrollRectToVisible(QRectF(0, 1990, 10, 100), false);
  EXPECT_EQ(sv->contentOffset(), QPointF(0, 2000 - 480)) << "clamped to the range";
}

}  // namespace
}  // namespace zq::ui::test

namespace zq::ui::test {
namespace {

// Observers beside the delegate: they hear offsets (code and drags), sizes and drag
// begin/end before the delegate, the delegate's own calls stay as they were, and an
// observer whose owner is gone is dropped.
TEST_F(Scrolling, ObserversHearEveryChangeBeforeTheDelegateWhichHearsTheSameCallsAsWithout) {
  // One script for both runs: a drag resting at offset 120, a programmatic move and a size change.
  // Their logs can be compared only if the steps are identical.
  auto runDrag = [&] {
    driver->dragTo(sv, QPointF(0, 120));
    sv->setContentOffset(QPointF(0, 40));
    sv->setContentSize(QSizeF(320, 2500));
  };
  runDrag();
  const QStringList alone = delegate.log;
  delegate.log.clear();
  // Puts the offset back to where the first run started; the log is cleared again afterwards
  // because this move adds an entry of its own.
  sv->setContentOffset(QPointF(0, 0));
  delegate.log.clear();

  QStringList seen;
  // Held by pointer so the test can destroy it midway and see its observers go with it.
  auto owner = std::make_unique<QObject>();
  sv->observeContentOffset(owner.get(), [&](const QPointF& from, const QPointF& to) {
    // The log's size at this moment says how many entries the delegate already had, which fixes
    // the observer's place in the order.
    seen << QStringLiteral("offset %1>%2 after %3").arg(from.y()).arg(to.y()).arg(delegate.log.size());
  });
  sv->observeContentSize(owner.get(), [&](const QSizeF& from, const QSizeF& to) {
    seen << QStringLiteral("size %1>%2").arg(from.height()).arg(to.height());
  });
  sv->observeDragging(owner.get(), [&](bool began) {
    seen << QStringLiteral("%1 after %2").arg(began ? "begin" : "end").arg(delegate.log.size());
  });
  // Restores the size changed by the first run, with the observers already listening, so this is
  // the first thing they hear.
  sv->setContentSize(QSizeF(320, 2000));
  runDrag();
  EXPECT_EQ(delegate.log, alone) << "the delegate hears exactly what it heard without observers";
  ASSERT_GE(seen.size(), 4);
  EXPECT_EQ(seen.first(), "size 2500>2000");
  EXPECT_EQ(seen.at(1), "begin after 0") << "before will-begin-dragging";
  // The move to 40 adds the delegate's last entry, as the size change after it adds none. An
  // observer called just before it therefore saw a log one entry shorter.
  EXPECT_TRUE(seen.contains("offset 120>40 after " + QString::number(delegate.log.size() - 1)))
      << "a programmatic offset is heard before its did-scroll: " << seen.join(" | ").toStdString();
  EXPECT_EQ(seen.last(), "size 2000>2500");
  const QString end = *std::find_if(seen.begin(), seen.end(), [](const QString& s) { return s.startsWith("end"); });
  // An entry's index equals the number of entries before it, so matching the index means the
  // observer ran just before that entry was added.
  EXPECT_EQ(end, "end after " + QString::number(delegate.log.indexOf("willEndDragging"))) << "before will-end-dragging";

  owner.reset();
  seen.clear();
  sv->setContentOffset(QPointF(0, 7));
  EXPECT_TRUE(seen.isEmpty()) << "the owner is gone";
}

TEST_F(Scrolling, AnInsetChangedWhenTheDragEndsIsWhereTheReleaseSettles) {
  QObject owner;
  sv->observeDragging(&owner, [&](bool began) {
    // Runs at the end of the drag, before the resting place is chosen. The top of the range
    // becomes -54, so content released at -100 settles there and not at 0.
    if (!began) sv->setContentInset(EdgeInsets{54, 0, 0, 0});
  });
  driver->dragTo(sv, QPointF(0, -100));
  EXPECT_EQ(sv->contentOffset(), QPointF(0, -54));
  // The owner is still alive here, so this tests explicit removal and not the cleanup that follows
  // an owner's destruction.
  sv->removeObservers(&owner);
  // The inset set by the observer would otherwise remain and keep the resting place at -54.
  sv->setContentInset(EdgeInsets{});
  driver->dragTo(sv, QPointF(0, -100));
  EXPECT_EQ(sv->contentOffset(), QPointF(0, 0)) << "removed: the release settles at the top";
}

}  // namespace
}  // namespace zq::ui::test
