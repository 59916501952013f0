// Recognisers: states, the control single-tap rule, cancelling the view's touches,
// require-to-fail, and timing on the clock.
#include "UiTestFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"

#include <QStringList>

namespace zq::ui::test {
namespace {

// Gives the handlers a word to log, so a failed comparison prints readable states. The switch has
// no default branch; a value outside the six cases drops past it and gives an empty string.
QString name(GestureState s) {
  switch (s) {
    case GestureState::Possible: return "possible";
    case GestureState::Began: return "began";
    case GestureState::Changed: return "changed";
    case GestureState::Ended: return "ended";
    case GestureState::Cancelled: return "cancelled";
    case GestureState::Failed: return "failed";
  }
  return {};
}

// Logs began, ended and cancelled into the caller's list, which must outlive the view. Moves are
// not overridden, so a pan leaves no entry for them, and the overrides do not call View, so the
// touch stops here.
class Watched : public View {
 public:
  explicit Watched(QStringList* log) : m_log(log) {}
  void touchesBegan(const TouchSet&, TouchEvent*) override { *m_log << "view:began"; }
  void touchesEnded(const TouchSet&, TouchEvent*) override { *m_log << "view:ended"; }
  void touchesCancelled(const TouchSet&, TouchEvent*) override { *m_log << "view:cancelled"; }
  QStringList* m_log;
};

using Gestures = UiTest;

TEST_F(Gestures, TapIsDiscreteAndSingleTapReachesAControlInsideATappableView) {
  QStringList log;
  auto* card = new View(QRectF(0, 100, 375, 200));
  auto* tap = new TapGestureRecognizer;
  tap->addTarget([&](GestureRecognizer* g) { log << "tap:" + name(g->state()); });
  card->addGestureRecognizer(tap);
  auto* button = new Button;
  button->setTitle("Go");
  button->setFrame(QRectF(10, 10, 100, 44));
  button->addTarget(nullptr, TouchUpInside, [&](Control*) { log << "button"; });
  card->addSubview(button);
  root->addSubview(card);

  // The list is compared whole, so a "tap:" entry from the card's recogniser would fail this. The
  // button's action has to be the sole result of touching it.
  ASSERT_TRUE(driver->tap(button));
  EXPECT_EQ(log, QStringList{"button"});
  log.clear();
  // This point is (300, 150) inside the card, right of the button, whose x range ends at 110. A
  // single "ended" entry also shows that a tap reports no began or changed state first.
  ASSERT_TRUE(driver->tapAt(QPointF(300, 250)));
  EXPECT_EQ(log, QStringList{"tap:ended"});
}

TEST_F(Gestures, ARecognisedGestureCancelsTheViewsTouchesUnlessToldNot) {
  for (bool cancels : {true, false}) {
    QStringList log;
    auto* v = new Watched(&log);
    v->setFrame(QRectF(0, 0, 375, 400));
    auto* pan = new PanGestureRecognizer;
    pan->setCancelsTouchesInView(cancels);
    pan->addTarget([&](GestureRecognizer* g) {
      // A pan also reports changed and ended; keeping to Began leaves one entry whose place among
      // the view's touches can be checked.
      if (g->state() == GestureState::Began) log << "pan:began";
    });
    v->addGestureRecognizer(pan);
    root->addSubview(v);
    driver->pan(QPointF(100, 100), QPointF(0, 80));
    // The order matters as well as the entries: the view hears of the cancellation before the
    // pan's own handler runs. With cancelling off, the view keeps its touch and gets a normal end
    // after the pan has begun.
    if (cancels) EXPECT_EQ(log, (QStringList{"view:began", "view:cancelled", "pan:began"}));
    else EXPECT_EQ(log, (QStringList{"view:began", "pan:began", "view:ended"}));
    // The view points at this round's log, which dies at the closing brace, so the view has to go
    // first. Left in root, it would also share the area with the next round's view.
    v->removeFromSuperview();
    delete v;
  }
}

TEST_F(Gestures, PanReportsTranslationAndVelocityInTheViewsCoordinates) {
  auto* v = new View(QRectF(0, 0, 375, 667));
  auto* pan = new PanGestureRecognizer;
  QStringList states;
  QPointF lastTranslation, lastVelocity;
  pan->addTarget([&](GestureRecognizer* g) {
    states << name(g->state());
    // Sampled on each callback, so what remains after the gesture are the values belonging to the
    // ended state.
    lastTranslation = pan->translationInView(v);
    lastVelocity = pan->velocityInView(v);
  });
  v->addGestureRecognizer(pan);
  root->addSubview(v);
  driver->pan(QPointF(100, 100), QPointF(120, 0), 400, 4);  // 30 pt every 100 ms
  EXPECT_EQ(states.first(), "began");
  EXPECT_EQ(states.last(), "ended");
  EXPECT_TRUE(states.contains("changed"));
  // The translation counts from where the finger went down: all 120 pt are there, with nothing
  // taken off for the distance covered before the pan was recognised.
  EXPECT_EQ(lastTranslation, QPointF(120, 0));
  // 30 pt in 0.1 s is 300 pt/s. The small tolerance allows for floating-point division.
  EXPECT_NEAR(lastVelocity.x(), 300, 1e-6);
}

TEST_F(Gestures, LongPressBeginsAfterHalfASecondOnTheClockAndFailsWhenMoved) {
  auto* v = new View(QRectF(0, 0, 375, 667));
  auto* press = new LongPressGestureRecognizer;
  QStringList states;
  press->addTarget([&](GestureRecognizer* g) { states << name(g->state()); });
  v->addGestureRecognizer(press);
  root->addSubview(v);

  // Touches are sent straight to the window here, because the test has to move the clock between
  // finger down and finger up.
  Window::dispatchTouch(1, TouchPhase::Began, QPointF(50, 50));
  // 499 ms and then 1 ms bracket the threshold: nothing one millisecond early, began at exactly
  // 500 ms.
  driver->advance(499);
  EXPECT_TRUE(states.isEmpty());
  driver->advance(1);
  EXPECT_EQ(states, QStringList{"began"});
  Window::dispatchTouch(1, TouchPhase::Ended, QPointF(50, 50));
  EXPECT_EQ(states, (QStringList{"began", "ended"}));

  states.clear();
  Window::dispatchTouch(1, TouchPhase::Began, QPointF(50, 50));
  driver->advance(100);
  // The move is 61 − 50 = 11 pt, one more than the slack, and comes at 100 ms, while the press is
  // still waiting.
  Window::dispatchTouch(1, TouchPhase::Moved, QPointF(50, 61));  // beyond the 10-pt slack
  // This takes the clock to 700 ms after the touch began. A timer left running by the failed press
  // would fire in this stretch and put "began" in the list.
  driver->advance(600);
  Window::dispatchTouch(1, TouchPhase::Ended, QPointF(50, 61));
  EXPECT_TRUE(states.isEmpty());
  EXPECT_EQ(press->state(), GestureState::Possible) << "reset after the touch";
}

TEST_F(Gestures, SingleTapWaitsForTheDoubleTapToFail) {
  auto* v = new View(QRectF(0, 0, 375, 667));
  auto* single = new TapGestureRecognizer;
  auto* twice = new TapGestureRecognizer;
  twice->numberOfTapsRequired = 2;
  // The link runs one way: the single tap is held until the double tap has failed, while the
  // double tap waits for nothing.
  single->requireToFail(twice);
  QStringList log;
  single->addTarget([&](GestureRecognizer*) { log << "single"; });
  twice->addTarget([&](GestureRecognizer*) { log << "double"; });
  v->addGestureRecognizer(single);
  v->addGestureRecognizer(twice);
  root->addSubview(v);

  driver->tapAt(QPointF(100, 100));
  EXPECT_TRUE(log.isEmpty()) << "the single tap waits";
  driver->advance(400);  // the double tap gives up
  EXPECT_EQ(log, QStringList{"single"});

  log.clear();
  driver->tapAt(QPointF(100, 100));
  // A gap of 100 ms is short enough for the two taps to count as a pair. The list then holds
  // "double" alone, so the held single tap is dropped and not delivered late.
  driver->advance(100);
  driver->tapAt(QPointF(100, 100));
  driver->advance(400);
  EXPECT_EQ(log, QStringList{"double"});
}

TEST_F(Gestures, SwipeRecognisesOnlyItsDirection) {
  auto* v = new View(QRectF(0, 0, 375, 667));
  auto* down = new SwipeGestureRecognizer;
  down->direction = SwipeGestureRecognizer::Down;
  int fired = 0;
  down->addTarget([&](GestureRecognizer*) { ++fired; });
  v->addGestureRecognizer(down);
  root->addSubview(v);
  // y grows downwards, so −120 is an upward swipe.
  driver->swipe(QPointF(100, 100), QPointF(0, -120));
  EXPECT_EQ(fired, 0);
  driver->swipe(QPointF(100, 100), QPointF(0, 120));
  EXPECT_EQ(fired, 1);
  // Same path and distance as the swipe that fired; only the duration of 2000 ms differs, so the
  // counter staying at 1 is down to speed.
  driver->swipe(QPointF(100, 100), QPointF(0, 120), 2000);  // too slow
  EXPECT_EQ(fired, 1);
}

TEST_F(Gestures, DelegateCanRefuseToBegin) {
  auto* v = new View(QRectF(0, 0, 375, 667));
  auto* tap = new TapGestureRecognizer;
  bool allow = false;
  int fired = 0;
  // The callback reads allow by reference, so changing the variable later changes the answer
  // without installing a new callback.
  tap->shouldBegin = [&](GestureRecognizer*) { return allow; };
  tap->addTarget([&](GestureRecognizer*) { ++fired; });
  v->addGestureRecognizer(tap);
  root->addSubview(v);
  driver->tapAt(QPointF(10, 10));
  EXPECT_EQ(fired, 0);
  allow = true;
  // The earlier refusal must leave the recogniser ready for another touch; if it stayed failed,
  // this tap would not count.
  driver->tapAt(QPointF(10, 10));
  EXPECT_EQ(fired, 1);
}

TEST_F(Gestures, PinchScalesByTheFingersSpread) {
  auto* v = new View(QRectF(0, 0, 375, 667));
  auto* pinch = new PinchGestureRecognizer;
  QStringList states;
  double lastScale = 0;
  pinch->addTarget([&](GestureRecognizer* g) {
    states << name(g->state());
    // The scale has to be caught inside the handler, since it is back at 1 by the time the driver
    // returns.
    lastScale = pinch->scale();
  });
  v->addGestureRecognizer(pinch);
  root->addSubview(v);
  driver->pinch(QPointF(187.5, 300), 100, 250);
  EXPECT_EQ(states.first(), "began");
  EXPECT_EQ(states.last(), "ended");
  // The spread goes from 100 to 250, and 250 / 100 = 2.5.
  EXPECT_DOUBLE_EQ(lastScale, 2.5);
  EXPECT_EQ(pinch->scale(), 1) << "reset once the fingers are up";
}

}  // namespace
}  // namespace zq::ui::test
