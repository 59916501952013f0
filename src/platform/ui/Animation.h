#pragma once
// View animations on the process clock. A block changes the model at once; only the
// presentation (what is drawn) moves from the old to the new value over the duration.
// In instant mode (the tests' default) everything ends at the next turn.
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>

namespace zq::ui {

class View;

enum class AnimationCurve { EaseInOut = 0, EaseIn = 1, EaseOut = 2, Linear = 3, Keyboard = 7 };

struct AnimationOptions {
  AnimationCurve curve = AnimationCurve::EaseInOut;
  bool allowUserInteraction = false;
  bool beginFromCurrentState = false;
  double repeatCount = 0;  // extra cycles; fractional allowed
  bool autoreverse = false;
  // Spring: damping ratio in (0, 1]; 0 means no spring.
  double springDamping = 0;
  double springVelocity = 0;

  // Options packed the way the keyboard notices' curve is shifted into them (curve << 16).
  static AnimationOptions fromCurveBits(unsigned bits);
};

enum class TransitionKind { None, CrossDissolve, PageCurlUp, PageCurlDown, FlipFromLeft, FlipFromRight };

struct AnimationGroup;

// One animated property of one view.
struct PropertyAnimation {
  QVariant from, to;
  qint64 beginMs = 0;  // media time when the interpolation starts (after the delay)
  double durationMs = 0;
  AnimationOptions options;
  std::shared_ptr<AnimationGroup> group;
  double progressAt(qint64 nowMs) const;  // curve applied, in [0, 1]
  qint64 endMs() const;
};

// A transition in progress: the old look, drawn over the new one as it fades.
struct TransitionState {
  QImage before;
  QRectF beforeRect;
  TransitionKind kind = TransitionKind::CrossDissolve;
  PropertyAnimation timing;
};

struct ViewAnimationState {
  std::map<QString, PropertyAnimation> running;
  // A cross-dissolve snapshot drawn over the view while a transition runs.
  std::shared_ptr<TransitionState> transition;
};

class Animator {
 public:
  enum class Mode { Timed, Instant };
  static Mode mode();
  static void setMode(Mode mode);

  using Completion = std::function<void(bool finished)>;
  static void animate(double duration, double delay, const AnimationOptions& options,
                      const std::function<void()>& changes, Completion completion = {});
  static void animate(double duration, const std::function<void()>& changes, Completion completion = {});
  // Runs `changes` with no animation, even inside an open block.
  static void performWithoutAnimation(const std::function<void()>& changes);

  // The named begin/commit form.
  static void beginAnimations(const QString& name);
  static void setAnimationDuration(double seconds);
  static void setAnimationDelay(double seconds);
  static void setAnimationCurve(AnimationCurve curve);
  static void setAnimationRepeatCount(double count);
  static void setAnimationRepeatAutoreverses(bool on);
  static void setAnimationBeginsFromCurrentState(bool on);
  // Called with the name and finished flag when the committed block ends.
  static void setAnimationDidStop(std::function<void(const QString& name, bool finished)> fn);
  static void commitAnimations();

  // Changes `view`'s content with a transition effect (cross-dissolve; page curls and
  // flips are drawn as a dissolve with a fold shading).
  static void transition(View* view, double duration, TransitionKind kind, const std::function<void()>& changes,
                         Completion completion = {});

  static bool inAnimationBlock();
  // Whether any view or layer animation is running (the host redraws at 60 Hz then).
  static bool hasRunningAnimations();
  // Records a change of an animatable property inside a block (called by view setters).
  static void recordChange(View* view, const QString& key, const QVariant& from, const QVariant& to);
  // Ends every running animation of `view` with finished = false (a view leaving).
  static void cancelAll(View* view);
  // Finishes every animation whose end time has passed; the host's frame tick.
  static void tick();
};

// Applies an animation curve to a linear progress in [0, 1].
double applyCurve(AnimationCurve curve, double t);

}  // namespace zq::ui
