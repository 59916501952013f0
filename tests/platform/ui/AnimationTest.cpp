// View animations change the model at once and move only the presentation; completions
// come in end-time order with honest finished flags; layer animations never touch the
// model and follow layer time.
#include "UiTestFixture.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Layer.h"

#include <QStringList>
#include <cmath>
#include <optional>
#include <vector>

namespace zq::ui::test {
namespace {

using Animations = SteppedUiTest;

// Checks a one-second animation at its start, quarter and end. The clock moves only when the test
// advances it, so the intermediate values can be checked exactly instead of within a timing
// tolerance.
TEST_F(Animations, ModelChangesAtOnceAndOnlyThePresentationMoves) {
  auto* v = new View(QRectF(0, 0, 100, 100));
  root->addSubview(v);
  bool done = false, finishedFlag = false;
  AnimationOptions linear;
  // Linear timing makes the expected values plain fractions of the change. An eased curve would
  // give other numbers at a quarter of the time.
  linear.curve = AnimationCurve::Linear;
  Animator::animate(1.0, 0, linear, [&] {
    v->setFrame(QRectF(200, 0, 100, 100));
    v->setAlpha(0.5);
  }, [&](bool finished) {
    done = true;
    finishedFlag = finished;
  });
  EXPECT_EQ(v->frame().x(), 200);
  EXPECT_EQ(v->alpha(), 0.5);
  EXPECT_EQ(v->presentationFrame().x(), 0);
  driver->advance(250);
  // A quarter of the second has passed: x has gone a quarter of the way from 0 to 200, which is
  // 50, and alpha is 1 - 0.25 * 0.5 = 0.875.
  EXPECT_NEAR(v->presentationFrame().x(), 50, 1e-9);
  EXPECT_NEAR(v->presentationAlpha(), 0.875, 1e-9);
  EXPECT_FALSE(done);
  // 250 + 750 ms lands exactly on the one-second end, which must already count as finished and
  // leave no view animation behind.
  driver->advance(750);
  EXPECT_TRUE(done);
  EXPECT_TRUE(finishedFlag);
  EXPECT_EQ(v->presentationFrame(), v->frame());
  EXPECT_FALSE(v->hasViewAnimations());
}

// Retargets the same property halfway through. The second animation takes its start from what is
// on screen, not from the first one's target, and the first completion must report false.
TEST_F(Animations, ANewAnimationStartsFromThePresentationAndEndsTheOldOneUnfinished) {
  auto* v = new View(QRectF(0, 0, 10, 10));
  root->addSubview(v);
  QStringList log;
  AnimationOptions linear;
  linear.curve = AnimationCurve::Linear;
  // The 10 by 10 frame at the origin has its center at (5, 5), so this moves x from 5 to 105 and
  // reaches 55 after half a second.
  Animator::animate(1.0, 0, linear, [&] { v->setCenter(QPointF(105, 5)); },
                    [&](bool f) { log << QString("first:%1").arg(f); });
  driver->advance(500);
  Animator::animate(1.0, 0, linear, [&] { v->setCenter(QPointF(5, 5)); },
                    [&](bool f) { log << QString("second:%1").arg(f); });
  EXPECT_NEAR(v->presentationValue("position").toPointF().x(), 55, 1e-9) << "starts where the screen was";
  // Settling delivers the completion of the animation that was cut off. The second one has its
  // whole second still to run, so only one entry may be in the log.
  driver->settle();
  EXPECT_EQ(log, QStringList{"first:0"});
  driver->advance(500);
  // Halfway from 55 back to 5 is 30. Had the second animation started from the model value 105,
  // this would read 55.
  EXPECT_NEAR(v->presentationValue("position").toPointF().x(), 30, 1e-9);
  driver->advance(500);
  EXPECT_EQ(log, (QStringList{"first:0", "second:1"}));
}

// Four animations are started in one turn, with the longest first, so that the order of the log
// shows end times and not just the order of the calls.
TEST_F(Animations, CompletionsRunByEndTimeAndNeverSynchronously) {
  auto* v = new View(QRectF(0, 0, 10, 10));
  auto* w = new View(QRectF(0, 0, 10, 10));
  root->addSubview(v);
  root->addSubview(w);
  QStringList log;
  Animator::animate(0.6, [&] { v->setAlpha(0.2); }, [&](bool) { log << "long"; });
  Animator::animate(0.3, [&] { w->setAlpha(0.2); }, [&](bool) { log << "short"; });
  // This changes the same property of the same view as the 0.3 s animation and so cuts it short.
  // The 0.6 s one runs on the other view and is left alone.
  Animator::animate(0, [&] { w->setAlpha(0.1); }, [&](bool f) { log << QString("zero:%1").arg(f); });
  Animator::animate(0.5, [] {}, [&](bool f) { log << QString("nothing:%1").arg(f); });
  EXPECT_TRUE(log.isEmpty()) << "nothing completes inside the call";
  driver->settle();
  // Duration 0 and no change end on the next turn; the 0.3-s one was cut by the 0-s
  // change of the same property, so it ends unfinished then too.
  EXPECT_EQ(log, (QStringList{"short", "zero:1", "nothing:1"}));
  // The last animation needs its full 0.6 s, so its entry can only come after this step.
  driver->advance(600);
  EXPECT_EQ(log.last(), "long");
}

// Three repeats of 0.1 s make 0.3 s in all. The stop callback must stay silent at 250 ms, during
// the third pass, and have run by 310 ms.
TEST_F(Animations, NamedBlockWithRepeatsReportsItsName) {
  auto* v = new View(QRectF(0, 0, 10, 10));
  root->addSubview(v);
  QString stopped;
  Animator::beginAnimations("testAnimation");
  Animator::setAnimationDuration(0.1);
  Animator::setAnimationRepeatCount(3);
  // The name is stored only when the flag is true, so the final comparison checks the name and the
  // finished flag together.
  Animator::setAnimationDidStop([&](const QString& n, bool f) { stopped = f ? n : QString(); });
  // Changes made between begin and commit belong to the named block. Moving this line outside the
  // pair would leave the block with nothing to animate.
  v->setAlpha(0);
  Animator::commitAnimations();
  driver->advance(250);
  EXPECT_TRUE(stopped.isEmpty());
  driver->advance(60);
  EXPECT_EQ(stopped, "testAnimation");
}

// An animation added straight to the layer shows on screen without a model change, so taking it
// away leaves the view where the model always had it.
TEST_F(Animations, LayerAnimationsLeaveTheModelAndRemovingSnapsBack) {
  auto* v = new View(QRectF(0, 0, 10, 10));
  root->addSubview(v);
  auto slide = LayerAnimation::basic("position");
  slide->fromValue = QPointF(5, 5);
  slide->toValue = QPointF(105, 5);
  slide->duration = 1;
  slide->timing = LayerAnimation::Timing::Linear;
  // Starts as true so that the later check for false proves that the callback ran.
  bool stoppedFinished = true;
  slide->didStop = [&](bool f) { stoppedFinished = f; };
  v->layer().addAnimation(slide, "marquee");
  driver->advance(500);
  EXPECT_NEAR(v->presentationValue("position").toPointF().x(), 55, 1e-9);
  EXPECT_EQ(v->center(), QPointF(5, 5)) << "the model is untouched";
  // On screen the view is now centered at x = 55, yet the point (5, 5) must still hit it.
  EXPECT_EQ(v->hitTest(QPointF(5, 5), nullptr), v) << "hit tests use the model";
  // A new animation under the same key stops the old one unfinished.
  auto again = LayerAnimation::basic("position");
  again->toValue = QPointF(5, 500);
  v->layer().addAnimation(again, "marquee");
  // There is no settle or advance before this check: the replaced animation reports its stop
  // within the call that adds the new one.
  EXPECT_FALSE(stoppedFinished);
  v->layer().removeAnimation("marquee");
  EXPECT_EQ(v->presentationValue("position").toPointF(), QPointF(5, 5));
  EXPECT_TRUE(v->layer().animationKeys().isEmpty());
}

// One full turn in 72 s is 5 degrees a second, so 18 s give 90 degrees. The 30 s pause must add
// nothing to the angle or to the time played.
TEST_F(Animations, PausedLayerKeepsItsAngleAndResumingDoesNotJump) {
  auto* v = new View(QRectF(0, 0, 10, 10));
  root->addSubview(v);
  auto turn = LayerAnimation::basic("transform.rotation.z");
  turn->fromValue = 0.0;
  turn->toValue = 2 * M_PI;
  turn->duration = 72;
  turn->timing = LayerAnimation::Timing::Linear;
  bool done = false;
  turn->didStop = [&](bool f) { done = f; };
  v->layer().addAnimation(turn, "cover");
  // Reads the rotation back from the matrix. atan2 gives angles from -pi to pi, so this suits the
  // quarter turn checked here but would wrap beyond half a turn.
  auto angle = [&] {
    const QTransform t = v->presentationValue("transform").value<QTransform>();
    return std::atan2(t.m12(), t.m11());
  };
  driver->advance(18000);  // a quarter turn
  EXPECT_NEAR(angle(), M_PI / 2, 1e-9);

  // Pause: speed 0 with the time offset at the current local time.
  Layer& L = v->layer();
  // The local time has to be read while the layer still runs. With speed 0 the layer's clock
  // stands at its time offset, so reading it later would lose the moment to hold.
  const double paused = L.convertTime(Layer::mediaTime(), nullptr);
  L.setSpeed(0);
  L.setTimeOffset(paused);
  driver->advance(30000);
  EXPECT_NEAR(angle(), M_PI / 2, 1e-9);
  // Resume.
  L.setSpeed(1);
  L.setTimeOffset(0);
  // Offset and begin time must both be zero before the next conversion, or the old values would be
  // counted in the new begin time.
  L.setBeginTime(0);
  // Begin time becomes the length of the pause. Stopped at local time t and resumed 30 s later,
  // the layer gets (t + 30) - t = 30 and so goes on from t.
  L.setBeginTime(L.convertTime(Layer::mediaTime(), nullptr) - paused);
  EXPECT_NEAR(angle(), M_PI / 2, 1e-9) << "no jump";
  // 18 s before the pause and 53.999 s after it make 71.999 s, just short of the end. The next 2
  // ms cross it.
  driver->advance(53999);
  EXPECT_FALSE(done) << "72 s of play in all";
  driver->advance(2);
  EXPECT_TRUE(done);
}

// Opacity rises during the first quarter and falls over the other three. At 125 ms it is halfway
// up; at 625 ms it is (0.625 - 0.25) / 0.75 = half of the way down. Both give 0.5.
TEST_F(Animations, KeyframesFollowKeyTimes) {
  auto* v = new View(QRectF(0, 0, 10, 10));
  root->addSubview(v);
  auto k = LayerAnimation::keyframe("opacity");
  k->values = {0.0, 1.0, 0.0};
  k->keyTimes = {0.0, 0.25, 1.0};
  k->duration = 1;
  v->layer().addAnimation(k, "blink");
  driver->advance(125);
  EXPECT_NEAR(v->presentationAlpha(), 0.5, 1e-9);
  driver->advance(500);
  EXPECT_NEAR(v->presentationAlpha(), 0.5, 1e-9);
  // The clock is now at 1025 ms, past the end, so the model's alpha of 1 shows again and not the
  // last keyframe's 0.
  driver->advance(400);
  EXPECT_EQ(v->presentationAlpha(), 1.0) << "removed at the end";
}

// The steady rates the frames are paced by: a slide only along one axis, a turn only about
// the anchor, each with linear timing and both of its ends known; the layer's speed scales
// them, and anything else has none.
TEST_F(Animations, SteadySlidesAndTurnsHaveARateAndNothingElseDoes) {
  // Builds a 4 s animation that repeats without end. An empty QVariant leaves that value unset,
  // which is how the cases describe a missing end.
  const auto basic = [](const char* keyPath, QVariant from, QVariant to, QVariant by = {},
                        LayerAnimation::Timing timing = LayerAnimation::Timing::Linear) {
    auto a = LayerAnimation::basic(QString::fromLatin1(keyPath));
    a->fromValue = from;
    a->toValue = to;
    a->byValue = by;
    a->duration = 4;
    a->timing = timing;
    a->repeatCount = HUGE_VAL;
    return a;
  };
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<LayerAnimation>> animations;
    double speed;
    // An empty optional means that no rate is expected, which differs from a rate of zero: the
    // paused case expects none.
    std::optional<double> slide, turn;
  };
  // Rates are distance over duration times layer speed, without a sign: from 280 to -120 is 400 /
  // 4 = 100, a change of 40 at double speed is 40 / 4 * 2 = 20, and a full turn is 2 pi / 4 = pi /
  // 2.
  const std::vector<Case> cases = {
      {"a marquee, right to left", {basic("position.x", 280.0, -120.0)}, 1, 100.0, std::nullopt},
      {"down, by a change", {basic("position.y", {}, {}, 40.0)}, 1, 10.0, std::nullopt},
      {"at twice the speed", {basic("position.x", 0.0, 40.0)}, 2, 20.0, std::nullopt},
      {"paused", {basic("position.x", 0.0, 40.0)}, 0, std::nullopt, std::nullopt},
      {"one end left to the model", {basic("position.x", 10.0, {})}, 1, std::nullopt, std::nullopt},
      {"eased", {basic("position.x", 0.0, 40.0, {}, LayerAnimation::Timing::EaseInEaseOut)}, 1, std::nullopt, std::nullopt},
      {"along both axes", {basic("position.x", 0.0, 40.0), basic("position.y", 0.0, 40.0)}, 1, std::nullopt, std::nullopt},
      {"a slide and a fade", {basic("position.x", 0.0, 40.0), basic("opacity", 0.0, 1.0)}, 1, std::nullopt, std::nullopt},
      {"a turn", {basic("transform.rotation.z", {}, 2 * M_PI)}, 1, std::nullopt, M_PI / 2},
      {"a turn and a slide", {basic("transform.rotation.z", {}, 2 * M_PI), basic("position.x", 0.0, 40.0)}, 1,
       std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    View v(QRectF(0, 0, 10, 10));
    // Each animation gets its own key, since a second one under the same key would replace the
    // first and the cases with two animations would test only one.
    for (size_t i = 0; i < c.animations.size(); ++i) v.layer().addAnimation(c.animations[i], QString::number(i));
    v.layer().setSpeed(c.speed);
    const std::optional<double> slide = v.layer().advancingSlideRate(), turn = v.layer().advancingTurnRate();
    // Presence is compared first. The values are read only when both sides have one, so a mismatch
    // fails the test without dereferencing an empty optional.
    EXPECT_EQ(slide.has_value(), c.slide.has_value()) << c.what;
    if (slide && c.slide) EXPECT_NEAR(*slide, *c.slide, 1e-9) << c.what;
    EXPECT_EQ(turn.has_value(), c.turn.has_value()) << c.what;
    if (turn && c.turn) EXPECT_NEAR(*turn, *c.turn, 1e-9) << c.what;
  }
}

using InstantAnimations = UiTest;

// With this fixture even a 30 s animation needs no clock step: the model value shows at once and
// the completion comes with the next settle.
TEST_F(InstantAnimations, EverythingEndsAtTheNextTurn) {
  auto* v = new View(QRectF(0, 0, 10, 10));
  root->addSubview(v);
  int calls = 0;
  // A finished completion adds 1 and an unfinished one 100, so a total of 1 means exactly one
  // call, with a true flag.
  Animator::animate(30, [&] { v->setAlpha(0); }, [&](bool f) { calls += f ? 1 : 100; });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(v->presentationAlpha(), 0) << "instant: the presentation is the model";
  driver->settle();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace zq::ui::test
