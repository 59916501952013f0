/*
 * Runs a tree of layers, each with its own clock, and works out what their animations show at a
 * given moment without touching the model values. Adding an animation stamps it with the layer's
 * local time, counts it and sets a Clock timer for its end; until it is removed, presentationValue
 * passes the model through the layer's animations in the order they were added. Local time is
 * derived on demand from the parent's, so whatever changes a layer's timing must also set the end
 * timers again, for its sublayers too. Shape and gradient layers draw on top of this, and the
 * animation's own methods turn elapsed seconds into a value.
 */
#include "platform/ui/Layer.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QEasingCurve>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <algorithm>
#include <array>
#include <cmath>

namespace zq::ui {

namespace {
// Animations added to some layer and not stopped yet, those of paused layers included. A group
// counts once, without its members. The count drops just where m_stopped turns from false to true,
// so an animation kept for its fill is not subtracted twice.
int g_activeLayerAnimations = 0;

// Maps progress 0..1 to eased progress along a cubic Bezier from (0, 0) to (1, 1); the four
// numbers are its two control points.
double timingValue(LayerAnimation::Timing timing, double t) {
  auto bezier = [t](double x1, double y1, double x2, double y2) {
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return c.valueForProgress(t);
  };
  switch (timing) {
    case LayerAnimation::Timing::Linear: return t;
    case LayerAnimation::Timing::EaseIn: return bezier(0.42, 0, 1, 1);
    case LayerAnimation::Timing::EaseOut: return bezier(0, 0, 0.58, 1);
    case LayerAnimation::Timing::EaseInEaseOut: return bezier(0.42, 0, 0.58, 1);
    case LayerAnimation::Timing::Default: return t;  // no timing function: linear
  }
  return t;
}
}  // namespace

int activeLayerAnimationCount() { return g_activeLayerAnimations; }

// ---------------------------------------------------------------- values

QVariant interpolateValue(const QVariant& from, const QVariant& to, double t) {
  // A missing end gives way to the other one, so a half-specified animation holds a constant value
  // here.
  if (!from.isValid()) return to;
  if (!to.isValid()) return from;
  const auto type = to.metaType().id();
  auto mix = [t](double a, double b) { return a + (b - a) * t; };
  switch (type) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
      // Integers come out as doubles, so 1 to 2 at t = 0.5 gives 1.5 rather than a rounded step.
      return mix(from.toDouble(), to.toDouble());
    case QMetaType::QPointF: {
      const QPointF a = from.toPointF(), b = to.toPointF();
      return QPointF(mix(a.x(), b.x()), mix(a.y(), b.y()));
    }
    case QMetaType::QSizeF: {
      const QSizeF a = from.toSizeF(), b = to.toSizeF();
      return QSizeF(mix(a.width(), b.width()), mix(a.height(), b.height()));
    }
    case QMetaType::QRectF: {
      const QRectF a = from.toRectF(), b = to.toRectF();
      return QRectF(mix(a.x(), b.x()), mix(a.y(), b.y()), mix(a.width(), b.width()), mix(a.height(), b.height()));
    }
    case QMetaType::QColor: {
      const QColor a = from.value<QColor>(), b = to.value<QColor>();
      return QColor::fromRgbF(float(mix(a.redF(), b.redF())), float(mix(a.greenF(), b.greenF())),
                              float(mix(a.blueF(), b.blueF())), float(mix(a.alphaF(), b.alphaF())));
    }
    case QMetaType::QTransform: {
      // The matrix entries are mixed one by one, not the turn they stand for: from identity to a
      // half turn, m11 goes from 1 to -1 and is 0 midway, which collapses the content. The
      // transform.rotation key paths mix the angle instead.
      const QTransform a = from.value<QTransform>(), b = to.value<QTransform>();
      return QVariant::fromValue(QTransform(mix(a.m11(), b.m11()), mix(a.m12(), b.m12()), mix(a.m13(), b.m13()),
                                            mix(a.m21(), b.m21()), mix(a.m22(), b.m22()), mix(a.m23(), b.m23()),
                                            mix(a.m31(), b.m31()), mix(a.m32(), b.m32()), mix(a.m33(), b.m33())));
    }
    case QMetaType::QVariantList: {
      const auto a = from.toList(), b = to.toList();
      // Lists of different lengths have no matching items, so they switch at t = 1, as do the
      // types without a case here.
      if (a.size() != b.size()) return t < 1 ? from : to;
      QVariantList out;
      for (int i = 0; i < a.size(); ++i) out.append(interpolateValue(a[i], b[i], t));
      return out;
    }
    default:
      return t < 1 ? from : to;
  }
}

QVariant addValues(const QVariant& a, const QVariant& b) {
  if (!a.isValid()) return b;
  switch (b.metaType().id()) {
    case QMetaType::QPointF: return a.toPointF() + b.toPointF();
    case QMetaType::QSizeF: return a.toSizeF() + b.toSizeF();
    // Transforms add by composition: `a` is applied first, then `b`.
    case QMetaType::QTransform: return QVariant::fromValue(a.value<QTransform>() * b.value<QTransform>());
    default: return a.toDouble() + b.toDouble();
  }
}

QVariant subtractValues(const QVariant& a, const QVariant& b) {
  switch (a.metaType().id()) {
    case QMetaType::QPointF: return a.toPointF() - b.toPointF();
    case QMetaType::QSizeF: return a.toSizeF() - b.toSizeF();
    default: return a.toDouble() - b.toDouble();
  }
}

// ---------------------------------------------------------------- layer

Layer::~Layer() {
  // The timers' callbacks hold a bare `this`, so they must be cancelled before the layer goes.
  // Setting m_stopped also silences a didStart still waiting to run, as the animation may outlive
  // the layer. No didStop is called here.
  for (auto& [key, a] : m_animations) {
    if (a->m_timerId) Clock::current()->cancel(a->m_timerId);
    if (!a->m_stopped) {
      a->m_stopped = true;
      --g_activeLayerAnimations;
    }
  }
}

void Layer::addSublayer(std::shared_ptr<Layer> layer) { insertSublayer(std::move(layer), int(m_sublayers.size())); }

void Layer::insertSublayer(std::shared_ptr<Layer> layer, int index) {
  // The layer must not be an ancestor of this one: the walks up m_superlayer would then never end.
  if (!layer || layer.get() == this) return;
  if (layer->m_superlayer) layer->removeFromSuperlayer();
  layer->m_superlayer = this;
  // Clamped after the removal above, which shortens this list when the layer was already in it:
  // moving the first of three sublayers to index 3 leaves two, so the index becomes 2 and the
  // layer ends up last.
  index = std::clamp(index, 0, int(m_sublayers.size()));
  m_sublayers.insert(m_sublayers.begin() + index, std::move(layer));
  Window::requestDisplay();
}

void Layer::removeFromSuperlayer() {
  Layer* parent = m_superlayer;
  if (!parent) return;
  m_superlayer = nullptr;
  // The parent's reference may be the last one to this layer, so no member is used after the
  // erase.
  std::erase_if(parent->m_sublayers, [this](const auto& l) { return l.get() == this; });
  Window::requestDisplay();
}

void Layer::setNeedsDisplay() {
  m_needsDisplay = true;
  // A view's layer and its sublayers show inside what holds the view.
  const Layer* owner = this;
  while (owner->m_superlayer) owner = owner->m_superlayer;
  if (owner->m_ownerView && owner->m_ownerView->window()) Window::requestDisplay(owner->m_ownerView);
  else Window::requestDisplay();
}

namespace {
// Stores the value and tells whether it differed, so that setting the same value again asks for no
// drawing.
template <typename T>
bool change(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}
}  // namespace

void Layer::setOpacity(double opacity) {
  if (change(m_opacity, opacity)) setNeedsDisplay();
}
void Layer::setCornerRadius(double radius) {
  if (change(m_cornerRadius, radius)) setNeedsDisplay();
}
void Layer::setBorderWidth(double width) {
  if (change(m_borderWidth, width)) setNeedsDisplay();
}
void Layer::setBorderColor(const QColor& color) {
  if (change(m_borderColor, color)) setNeedsDisplay();
}
void Layer::setShadowColor(const QColor& color) {
  if (change(m_shadowColor, color)) setNeedsDisplay();
}
void Layer::setShadowOffset(const QSizeF& offset) {
  if (change(m_shadowOffset, offset)) setNeedsDisplay();
}
void Layer::setShadowOpacity(double opacity) {
  if (change(m_shadowOpacity, opacity)) setNeedsDisplay();
}
void Layer::setShadowRadius(double radius) {
  if (change(m_shadowRadius, radius)) setNeedsDisplay();
}
void Layer::setShadowPath(std::optional<QPainterPath> path) {
  if (change(m_shadowPath, path)) setNeedsDisplay();
}

double Layer::mediaTime() { return double(Clock::current()->mediaTimeMs()) / 1000.0; }

// The layer whose time this one runs in. A view's root layer has no superlayer, so the chain goes
// on through the superview's layer; pausing a view's layer therefore also holds the layers of the
// views inside it.
const Layer* Layer::parentLayer() const {
  if (m_superlayer) return m_superlayer;
  if (m_ownerView && m_ownerView->superview()) return &m_ownerView->superview()->layer();
  return nullptr;
}

double Layer::parentTime() const {
  const Layer* p = parentLayer();
  return p ? p->localTime() : mediaTime();
}

// With begin time 2, speed 0.5 and offset 1, parent time 10 reads (10 - 2) * 0.5 + 1 = 5. At speed
// 0 the result is the offset, whatever the parent's time.
double Layer::localTime() const { return (parentTime() - m_beginTime) * m_speed + m_timeOffset; }

namespace {
// Whether the animation shifts or scales the layer. A pure rotation or an opacity change does not
// count; a group counts as soon as one member does.
bool movesLayer(const LayerAnimation& a) {
  if (a.kind == LayerAnimation::Kind::Group)
    return std::any_of(a.animations.begin(), a.animations.end(), [](const auto& m) { return m && movesLayer(*m); });
  const QString& k = a.keyPath;
  return k.startsWith(QLatin1String("position")) || k == QLatin1String("bounds") || k == QLatin1String("transform") ||
         k.startsWith(QLatin1String("transform.translation")) || k.startsWith(QLatin1String("transform.scale"));
}
}  // namespace

// A single speed of 0 anywhere up the chain stops time here. A negative speed still counts as
// moving.
bool Layer::timeMoves() const {
  for (const Layer* l = this; l; l = l->parentLayer())
    if (l->m_speed == 0) return false;
  return true;
}

// A stopped animation that stays for its fill shows a constant value, so it does not count as
// advancing.
bool Layer::hasAdvancingAnimations() const {
  return std::any_of(m_animations.begin(), m_animations.end(), [](const auto& e) { return !e.second->m_stopped; }) &&
         timeMoves();
}

bool Layer::hasAdvancingMotion() const {
  return std::any_of(m_animations.begin(), m_animations.end(),
                     [](const auto& e) { return !e.second->m_stopped && movesLayer(*e.second); }) &&
         timeMoves();
}

// The one axis along which everything still running moves the layer. Anything else running, such
// as an opacity change, a group or the other axis, leaves no answer.
std::optional<Qt::Orientation> Layer::advancingAxis() const {
  std::optional<Qt::Orientation> axis;
  for (const auto& [key, animation] : m_animations) {
    if (animation->m_stopped) continue;
    if (animation->kind == LayerAnimation::Kind::Group) return std::nullopt;
    const QString& k = animation->keyPath;
    std::optional<Qt::Orientation> along;
    if (k == QLatin1String("position.x")) along = Qt::Horizontal;
    else if (k == QLatin1String("position.y")) along = Qt::Vertical;
    if (!along || (axis && *axis != *along)) return std::nullopt;
    axis = along;
  }
  if (!axis || !timeMoves()) return std::nullopt;
  return axis;
}

// How fast the running animations change their value, per second of media time; std::nullopt
// unless they are all basic, evenly timed and accepted by `animates`. Absolute changes are summed,
// so opposed animations do not cancel out and the result is an upper bound. Repeats and reversals
// need no case, as each pass takes one duration. From 0 to 6 in 3 seconds at layer speed 2 gives
// 4.
std::optional<double> Layer::steadyRate(bool (*animates)(const QString& keyPath),
                                       std::optional<double> modelAtEnds) const {
  double rate = 0;
  bool any = false;
  for (const auto& [key, animation] : m_animations) {
    if (animation->m_stopped) continue;
    const LayerAnimation& a = *animation;
    const bool steady = a.timing == LayerAnimation::Timing::Linear || a.timing == LayerAnimation::Timing::Default;
    if (a.kind != LayerAnimation::Kind::Basic || !animates(a.keyPath) || !steady) return std::nullopt;
    // The change of one cycle, from the values as valueAt reads them.
    const bool hasFrom = a.fromValue.isValid(), hasTo = a.toValue.isValid();
    double change = 0;
    // byValue counts unless both ends are set, and then it is the whole change, whichever end is
    // given.
    if (a.byValue.isValid() && !(hasFrom && hasTo)) {
      change = a.byValue.toDouble();
    } else if (hasFrom && hasTo) {
      change = a.toValue.toDouble() - a.fromValue.toDouble();
    } else {
      if (!modelAtEnds) return std::nullopt;
      // The model stands in for the one missing end; with neither end set the value goes from
      // model to model, a change of 0.
      change = hasFrom ? *modelAtEnds - a.fromValue.toDouble() : hasTo ? a.toValue.toDouble() - *modelAtEnds : 0;
    }
    const double d = a.duration > 0 ? a.duration : 0.25;
    rate += std::abs(change) / d;
    any = true;
  }
  if (!any || !timeMoves()) return std::nullopt;
  // Local time runs at the product of the speeds down from media time.
  for (const Layer* l = this; l; l = l->parentLayer()) rate *= std::abs(l->m_speed);
  return rate;
}

std::optional<double> Layer::advancingTurnRate() const {
  // The model's own turn is 0 for a component of the transform.
  return steadyRate(
      [](const QString& k) { return k == QLatin1String("transform.rotation.z") || k == QLatin1String("transform.rotation"); },
      0.0);
}

std::optional<double> Layer::advancingSlideRate() const {
  // This rules out x and y running together, whose rates would otherwise be added as if they lay
  // on one axis. No model position is passed on, so a slide that lacks an end and a byValue has no
  // rate.
  if (!advancingAxis()) return std::nullopt;
  return steadyRate([](const QString& k) { return k == QLatin1String("position.x") || k == QLatin1String("position.y"); },
                    std::nullopt);
}

// With a null `from`, `t` is taken as media time already.
double Layer::convertTime(double t, const Layer* from) const {
  // From `from`'s local time down to media time, then up to ours.
  double media = t;
  for (const Layer* l = from; l; l = l->parentLayer()) {
    if (l->m_speed == 0) break;  // a paused layer: its time does not map back
    // The inverse of localTime's step: with begin time 2, speed 0.5 and offset 1, local 5 goes
    // back to (5 - 1) / 0.5 + 2 = 10.
    media = (media - l->m_timeOffset) / l->m_speed + l->m_beginTime;
  }
  std::vector<const Layer*> chain;
  // Gathered from this layer upwards but applied in reverse, since each layer's time is computed
  // from its parent's.
  for (const Layer* l = this; l; l = l->parentLayer()) chain.push_back(l);
  double local = media;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    local = (local - (*it)->m_beginTime) * (*it)->m_speed + (*it)->m_timeOffset;
  return local;
}

// Local time is not kept continuous across the change. To hold a layer at local time 3, set the
// speed to 0 and the time offset to 3.
void Layer::setSpeed(double speed) {
  m_speed = speed;
  scheduleEnds();
}
void Layer::setTimeOffset(double offset) {
  m_timeOffset = offset;
  scheduleEnds();
}
void Layer::setBeginTime(double time) {
  m_beginTime = time;
  scheduleEnds();
}

// The timers were set from the old speeds and offsets. Sublayers derive their time from this
// layer, so theirs are out of date as well.
void Layer::scheduleEnds() {
  for (auto& [key, a] : m_animations) scheduleEnd(*a);
  for (auto& sub : m_sublayers) sub->scheduleEnds();
  Window::requestDisplay();
}

// Sets the timer for the animation's end, replacing an earlier one. The animation must be owned by
// a shared_ptr, because of shared_from_this.
void Layer::scheduleEnd(LayerAnimation& a) {
  if (a.m_timerId) {
    Clock::current()->cancel(a.m_timerId);
    a.m_timerId = 0;
  }
  if (a.m_stopped) return;
  const double active = a.activeDuration();
  // An endless animation gets no timer and runs until it is removed.
  if (!std::isfinite(active)) return;
  // How far the layer's time still has to go, in media seconds, given the speeds above.
  double rate = 1;
  for (const Layer* l = this; l; l = l->parentLayer()) rate *= l->m_speed;
  if (rate <= 0) return;  // paused: re-timed when it resumes
  const double remaining = (a.m_addedAt + active) - localTime();
  // With 1.5 seconds of local time left at an overall rate of 0.5, the timer is set for 3000 ms.
  // Rounding up keeps it from falling before the end; an end already past gives 0.
  const qint64 ms = std::max<qint64>(0, qint64(std::ceil(remaining / rate * 1000)));
  std::weak_ptr<LayerAnimation> weak = a.shared_from_this();
  // The weak reference lets a removed animation go without waiting for its timer.
  a.m_timerId = Clock::current()->schedule(ms, [this, weak] {
    auto anim = weak.lock();
    if (!anim || anim->m_stopped) return;
    // Cleared first, so that finishAnimation does not cancel the timer that is just running.
    anim->m_timerId = 0;
    finishAnimation(anim.get(), true);
  });
}

void Layer::addAnimation(std::shared_ptr<LayerAnimation> animation, const QString& key) {
  if (!animation) return;
  // Without a key the animation's address serves as one, so different animations added without
  // keys do not replace each other.
  const QString k = key.isEmpty() ? QStringLiteral("anim-%1").arg(quintptr(animation.get())) : key;
  for (auto& [oldKey, old] : m_animations)
    if (oldKey == k) {
      // The old animation's didStop(false) runs before the new one is in the list. The loop must
      // end here, because the erase invalidates its iterators.
      finishAnimation(old.get(), false);
      break;
    }
  animation->m_stopped = false;
  // A beginTime above 0 is a moment in this layer's local time; otherwise the animation starts
  // now. For a group's members it is an offset from the group's start instead (see collect).
  animation->m_addedAt = animation->beginTime > 0 ? animation->beginTime : localTime();
  m_animations.emplace_back(k, animation);
  ++g_activeLayerAnimations;
  if (animation->didStart) {
    std::weak_ptr<LayerAnimation> weak = animation;
    dispatchMain([weak] {
      // Checked again when it runs: an animation stopped or released in the meantime gets no
      // didStart.
      if (auto a = weak.lock(); a && !a->m_stopped && a->didStart) a->didStart();
    });
  }
  scheduleEnd(*animation);
  Window::requestDisplay();
}

// Ends an animation, either because its time ran out (`finished`) or because it was removed or
// replaced. An animation that is not in the list is ignored.
void Layer::finishAnimation(LayerAnimation* animation, bool finished) {
  auto it = std::find_if(m_animations.begin(), m_animations.end(),
                         [animation](const auto& e) { return e.second.get() == animation; });
  if (it == m_animations.end()) return;
  // Holds the animation through the erase and its own callback.
  auto keep = it->second;
  if (keep->m_timerId) Clock::current()->cancel(keep->m_timerId);
  keep->m_timerId = 0;
  if (!keep->m_stopped) {
    keep->m_stopped = true;
    --g_activeLayerAnimations;
  }
  // A finished animation that stays (removedOnCompletion off) keeps applying its fill.
  if (!finished || keep->removedOnCompletion) m_animations.erase(it);
  Window::requestDisplay();
  // Called last, once the list, the timer and the count are settled, because the callback may add
  // or remove animations on this layer.
  if (keep->didStop) keep->didStop(finished);
}

void Layer::removeAnimation(const QString& key) {
  for (auto& [k, a] : m_animations)
    if (k == key) {
      finishAnimation(a.get(), false);
      return;
    }
}

void Layer::removeAllAnimations() {
  // Takes the front afresh each time, as a didStop may change the list; an animation added by one
  // is removed too. Those already stopped and kept for their fill go without another didStop.
  while (!m_animations.empty()) {
    auto a = m_animations.front().second;
    if (a->m_stopped) m_animations.erase(m_animations.begin());
    else finishAnimation(a.get(), false);
  }
}

QStringList Layer::animationKeys() const {
  QStringList keys;
  for (const auto& [k, a] : m_animations) keys.append(k);
  return keys;
}

std::shared_ptr<LayerAnimation> Layer::animationForKey(const QString& key) const {
  for (const auto& [k, a] : m_animations)
    if (k == key) return a;
  return nullptr;
}

namespace {

// Applies "transform.*" sub-paths to a transform.
QTransform applyTransformComponent(const QString& keyPath, const QVariant& v, const QTransform& base) {
  // In a product of QTransforms the left one applies first. Rotation and scale thus act in the
  // layer's own coordinates, before `base`, and translation after it: with a base that scales by
  // 2, a translation of 10 moves by 10, not 20. A sub-path not listed leaves `base` as it is.
  const double d = v.toDouble();
  if (keyPath == QLatin1String("transform.rotation.z") || keyPath == QLatin1String("transform.rotation"))
    return QTransform().rotateRadians(d) * base;
  if (keyPath == QLatin1String("transform.scale")) return QTransform::fromScale(d, d) * base;
  if (keyPath == QLatin1String("transform.scale.x")) return QTransform::fromScale(d, 1) * base;
  if (keyPath == QLatin1String("transform.scale.y")) return QTransform::fromScale(1, d) * base;
  if (keyPath == QLatin1String("transform.translation.x")) return base * QTransform::fromTranslate(d, 0);
  if (keyPath == QLatin1String("transform.translation.y")) return base * QTransform::fromTranslate(0, d);
  return base;
}

// Flattens groups into their single animations, each paired with the seconds since its own start.
// A group that has not started yet, or has ended without a forward fill, contributes nothing.
void collect(const std::shared_ptr<LayerAnimation>& a, double t, std::vector<std::pair<const LayerAnimation*, double>>& out) {
  if (a->kind == LayerAnimation::Kind::Group) {
    const double active = a->activeDuration();
    if (t < 0) return;
    if (t >= active && a->fillMode != LayerAnimation::FillMode::Forwards && a->fillMode != LayerAnimation::FillMode::Both)
      return;
    const double d = a->duration > 0 ? a->duration : 0.25;
    double local = std::min(t, active);
    // With duration 2 and repeatCount 3, t = 5 lies in the third cycle and becomes 1.
    if (std::isfinite(active) && local < active) local = std::fmod(local, d);
    // A member with beginTime 0.5 in a group at 2 is at 1.5. A negative result means it has not
    // begun, and valueAt then looks at its backward fill.
    for (const auto& m : a->animations) collect(m, local - m->beginTime, out);
    return;
  }
  out.emplace_back(a.get(), t);
}

}  // namespace

// What `keyPath` shows now. Each matching animation starts from the value the earlier ones left,
// so one for the exact path can replace that value, while component animations build on it.
QVariant Layer::presentationValue(const QString& keyPath, const QVariant& model) const {
  if (m_animations.empty()) return model;
  const double now = localTime();
  std::vector<std::pair<const LayerAnimation*, double>> items;
  for (const auto& [k, a] : m_animations) collect(a, now - a->m_addedAt, items);
  QVariant value = model;
  const bool wantsTransform = keyPath == QLatin1String("transform");
  const bool wantsPosition = keyPath == QLatin1String("position");
  for (const auto& [a, t] : items) {
    const bool exact = a->keyPath == keyPath;
    const bool component = wantsTransform && a->keyPath.startsWith(QLatin1String("transform."));
    // "position.x" and "position.y" move one coordinate of the position.
    const bool positionX = wantsPosition && a->keyPath == QLatin1String("position.x");
    const bool positionY = wantsPosition && a->keyPath == QLatin1String("position.y");
    if (!exact && !component && !positionX && !positionY) continue;
    QVariant componentModel;
    // A component's neutral value stands in for a missing end: a transform.scale from 0 without a
    // toValue grows to 1 times the transform below it.
    if (component) {
      if (a->keyPath.startsWith(QLatin1String("transform.scale"))) componentModel = 1.0;
      else componentModel = 0.0;
    }
    if (positionX) componentModel = value.toPointF().x();
    if (positionY) componentModel = value.toPointF().y();
    const auto v = a->valueAt(t, a->keyPath, exact ? value : componentModel);
    // Outside its active time and without a fill on that side, the animation has no effect.
    if (!v) continue;
    if (exact) {
      value = *v;
    } else if (positionX || positionY) {
      QPointF p = value.toPointF();
      (positionX ? p.rx() : p.ry()) = v->toDouble();
      value = p;
    } else {
      value = QVariant::fromValue(applyTransformComponent(a->keyPath, *v, value.value<QTransform>()));
    }
  }
  return value;
}

void Layer::drawContent(QPainter& painter, const QRectF& rect) const {
  if (!contents.isNull()) painter.drawImage(rect, contents);
}

// ---------------------------------------------------------------- sublayer kinds

namespace {

// One drawn piece of a path: a line (p0 to p3) or a cubic curve, and whether it starts a
// subpath.
struct PathSegment {
  // For a line p1 and p2 are not used; for a curve they are the control points.
  QPointF p0, p1, p2, p3;
  bool curve = false;
  bool startsSubpath = false;
};

// The curve's points at `t` are met by chords this many to a curve when measuring lengths
// along it: a ring's quarter comes out within a ten-thousandth of its length.
constexpr int kCurveChords = 16;

QPointF cubicAt(const PathSegment& s, double t) {
  const double u = 1 - t;
  return u * u * u * s.p0 + 3 * u * u * t * s.p1 + 3 * u * t * t * s.p2 + t * t * t * s.p3;
}

// The part of a cubic between parameters t0 ≤ t1 (split twice, de Casteljau).
PathSegment cubicPart(const PathSegment& s, double t0, double t1) {
  auto split = [](const PathSegment& c, double t, bool keepFirst) {
    // Each round takes points at `t` between neighbours; the last one, m, lies on the curve and is
    // where the two halves meet.
    const QPointF a = c.p0 + (c.p1 - c.p0) * t, b = c.p1 + (c.p2 - c.p1) * t, d = c.p2 + (c.p3 - c.p2) * t;
    const QPointF ab = a + (b - a) * t, bd = b + (d - b) * t;
    const QPointF m = ab + (bd - ab) * t;
    PathSegment out = c;
    if (keepFirst) out.p1 = a, out.p2 = ab, out.p3 = m;
    else out.p0 = m, out.p1 = bd, out.p2 = d;
    return out;
  };
  // After the first cut the piece runs over 0..t1, so t0 has to be rescaled: for 0.2 to 0.8 the
  // second cut is at 0.25.
  PathSegment first = t1 < 1 ? split(s, t1, true) : s;
  return t0 > 0 && t1 > 0 ? split(first, t0 / t1, false) : first;
}

// A segment's length and, for a curve, the length walked at each chord's end.
struct SegmentLength {
  double total = 0;
  std::array<double, kCurveChords> walked{};
};

SegmentLength measure(const PathSegment& s) {
  SegmentLength m;
  if (!s.curve) {
    m.total = QLineF(s.p0, s.p3).length();
    return m;
  }
  QPointF last = s.p0;
  for (int i = 0; i < kCurveChords; ++i) {
    // The last chord ends at p3 itself, free of rounding in cubicAt.
    const QPointF next = i + 1 == kCurveChords ? s.p3 : cubicAt(s, double(i + 1) / kCurveChords);
    m.total += QLineF(last, next).length();
    m.walked[size_t(i)] = m.total;
    last = next;
  }
  return m;
}

// The curve's parameter where `length` of it has been walked.
double parameterAtLength(const SegmentLength& m, double length) {
  // Equal steps of the parameter do not cover equal lengths, so the chord in which `length` falls
  // is looked up and the rest divided linearly. With 16 chords of length 1, a length of 2.5 falls
  // halfway into the third and gives 2.5 / 16 = 0.15625.
  if (length <= 0) return 0;
  if (length >= m.total) return 1;
  int i = 0;
  while (i + 1 < kCurveChords && m.walked[size_t(i)] < length) ++i;
  const double before = i == 0 ? 0 : m.walked[size_t(i - 1)];
  const double chord = m.walked[size_t(i)] - before;
  const double within = chord > 0 ? (length - before) / chord : 0;
  return (i + within) / kCurveChords;
}

// The stroked fraction [from, to] of a path, by length along it: curves stay curves (cut
// where the walked length crosses the ends), so the part strokes as smoothly and as
// cheaply as the whole. Subpaths stay apart.
QPainterPath strokedPart(const QPainterPath& path, double from, double to) {
  std::vector<PathSegment> segments;
  segments.reserve(size_t(path.elementCount()));
  QPointF at;
  bool subpathStart = true;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    // A move draws nothing and has no length; it just makes the next segment start a subpath.
    if (e.isMoveTo()) {
      at = e;
      subpathStart = true;
      continue;
    }
    PathSegment s;
    s.p0 = at;
    s.startsSubpath = subpathStart;
    if (e.isCurveTo() && i + 2 < path.elementCount()) {
      s.curve = true;
      s.p1 = e;
      s.p2 = path.elementAt(i + 1);
      s.p3 = path.elementAt(i + 2);
      // QPainterPath stores a cubic as three elements, so the two that follow are consumed here.
      i += 2;
    } else {
      s.p3 = e;
    }
    at = s.p3;
    subpathStart = false;
    segments.push_back(s);
  }
  std::vector<SegmentLength> lengths;
  lengths.reserve(segments.size());
  double total = 0;
  for (const PathSegment& s : segments) {
    lengths.push_back(measure(s));
    total += lengths.back().total;
  }
  // Fractions become lengths over all subpaths together: 0.25 to 0.75 of a total of 200 is 50 to
  // 150.
  from = std::clamp(from, 0.0, 1.0) * total;
  to = std::clamp(to, 0.0, 1.0) * total;
  QPainterPath part;
  double walked = 0;
  bool open = false;
  for (size_t i = 0; i < segments.size(); ++i) {
    const PathSegment& s = segments[i];
    const double length = lengths[i].total;
    const double start = walked;
    walked += length;
    if (s.startsSubpath) open = false;
    // Skips what lies outside the range, and also empty segments, whose zero length would be
    // divided by below.
    if (length <= 0 || walked < from || start > to) continue;
    // The wanted stretch within this segment: for the range 50 to 150, a segment starting at 40
    // with length 30 gives 10 to 30.
    const double a = std::max(from - start, 0.0), b = std::min(to - start, length);
    if (!s.curve) {
      const QLineF line(s.p0, s.p3);
      if (!open) part.moveTo(line.pointAt(a / length)), open = true;
      part.lineTo(line.pointAt(b / length));
      continue;
    }
    const double t0 = parameterAtLength(lengths[i], a), t1 = parameterAtLength(lengths[i], b);
    const PathSegment piece = cubicPart(s, t0, t1);
    if (!open) part.moveTo(piece.p0), open = true;
    if (t1 > t0) part.cubicTo(piece.p1, piece.p2, piece.p3);
    else part.lineTo(piece.p3);
  }
  return part;
}

}  // namespace

void ShapeLayer::drawContent(QPainter& p, const QRectF& rect) const {
  Layer::drawContent(p, rect);
  p.save();
  // The path's coordinates count from the rect's top left corner.
  p.translate(rect.topLeft());
  if (fillColor.alpha() > 0) p.fillPath(path, fillColor);
  if (strokeColor.alpha() > 0 && lineWidth > 0) {
    QPen pen(strokeColor, lineWidth);
    pen.setCapStyle(lineCap);
    if (!lineDashPattern.isEmpty()) {
      QList<qreal> dashes;
      for (double d : lineDashPattern) dashes.append(d / lineWidth);
      pen.setDashPattern(dashes);
    }
    // Trimming affects the stroke alone; the fill above takes the whole path.
    if (strokeStart > 0 || strokeEnd < 1) p.strokePath(strokedPart(path, strokeStart, strokeEnd), pen);
    else p.strokePath(path, pen);
  }
  p.restore();
}

void GradientLayer::drawContent(QPainter& p, const QRectF& rect) const {
  Layer::drawContent(p, rect);
  if (colors.isEmpty()) return;
  // The invalid model serves as a marker: a valid result can come only from an animation, and it
  // then replaces the set locations.
  const QVariant locs = presentationValue(QStringLiteral("locations"), QVariant());
  QList<double> stops = locations;
  if (locs.isValid()) {
    stops.clear();
    for (const auto& v : locs.toList()) stops.append(v.toDouble());
  }
  // Start and end are given as fractions of the rect, so (0.5, 0) is the middle of its top edge.
  QLinearGradient g(QPointF(rect.x() + startPoint.x() * rect.width(), rect.y() + startPoint.y() * rect.height()),
                    QPointF(rect.x() + endPoint.x() * rect.width(), rect.y() + endPoint.y() * rect.height()));
  for (int i = 0; i < colors.size(); ++i) {
    // Colours without a stop are placed by even spacing: three colours with no locations sit at 0,
    // 0.5 and 1. A single colour goes to 0, which avoids dividing by zero.
    const double at = i < stops.size() ? stops[i] : (colors.size() == 1 ? 0.0 : double(i) / (colors.size() - 1));
    g.setColorAt(std::clamp(at, 0.0, 1.0), colors[i]);
  }
  p.fillRect(rect, g);
}

// ---------------------------------------------------------------- animations

std::shared_ptr<LayerAnimation> LayerAnimation::basic(const QString& keyPath) {
  auto a = std::make_shared<LayerAnimation>();
  a->keyPath = keyPath;
  return a;
}

std::shared_ptr<LayerAnimation> LayerAnimation::keyframe(const QString& keyPath) {
  auto a = basic(keyPath);
  a->kind = Kind::Keyframe;
  a->timing = Timing::Linear;
  return a;
}

std::shared_ptr<LayerAnimation> LayerAnimation::group(std::vector<std::shared_ptr<LayerAnimation>> members) {
  auto a = std::make_shared<LayerAnimation>();
  a->kind = Kind::Group;
  a->animations = std::move(members);
  return a;
}

// The total running time in local seconds. repeatDuration wins over repeatCount, even an infinite
// one. A duration of 0.5 with repeatCount 3 and autoreverses gives 0.5 * 3 * 2 = 3.
double LayerAnimation::activeDuration() const {
  const double d = duration > 0 ? duration : 0.25;
  if (repeatDuration > 0) return repeatDuration;
  if (std::isinf(repeatCount)) return HUGE_VAL;
  const double cycles = repeatCount > 0 ? repeatCount : 1;
  return d * cycles * (autoreverses ? 2 : 1);
}

// The value `t` seconds after the start, or std::nullopt when the animation does not apply then.
// `model` stands in for the ends a basic animation leaves open.
std::optional<QVariant> LayerAnimation::valueAt(double t, const QString&, const QVariant& model) const {
  const double d = duration > 0 ? duration : 0.25;
  const double active = activeDuration();
  const bool fillsBack = fillMode == FillMode::Backwards || fillMode == FillMode::Both;
  // An animation kept after completion holds its end value just like a forward fill.
  const bool fillsForward = fillMode == FillMode::Forwards || fillMode == FillMode::Both || !removedOnCompletion;
  if (t < 0) {
    if (!fillsBack) return std::nullopt;
    t = 0;
  }
  bool atEnd = false;
  if (t >= active) {
    if (!fillsForward) return std::nullopt;
    t = active;
    atEnd = true;
  }
  const double period = autoreverses ? 2 * d : d;
  double cycle = std::floor(t / period);
  double phase = t - cycle * period;
  // The exact end would read as the start of a further cycle. With duration 2 and three repeats, t
  // = 6 gives cycle 3, phase 0; stepping back gives cycle 2, phase 2, the end of the last pass.
  if (atEnd && phase == 0 && t > 0) {
    cycle -= 1;
    phase = period;
  }
  double f = phase / d;
  // The way back: with duration 2, phase 3 gives 1.5 and so 0.5. At a full period it is back at 0,
  // the start value.
  if (autoreverses && f > 1) f = 2 - f;
  f = std::clamp(f, 0.0, 1.0);

  QVariant value;
  if (kind == Kind::Keyframe) {
    if (path) {
      const double eased = timingValue(timing == Timing::Default ? Timing::Linear : timing, f);
      // A path wins over values and key times. Progress is taken by length along it, so linear
      // timing moves at an even speed.
      return QVariant(path->pointAtPercent(path->percentAtLength(eased * path->length())));
    }
    if (values.isEmpty()) return std::nullopt;
    if (values.size() == 1) return values.first();
    QList<double> times = keyTimes;
    // Key times that do not match the values in number are replaced by even ones: five values fall
    // at 0, 0.25, 0.5, 0.75 and 1.
    if (times.size() != values.size()) {
      times.clear();
      for (int i = 0; i < values.size(); ++i) times.append(double(i) / (values.size() - 1));
    }
    // Stops at the last span, so i + 1 stays valid at f = 1. With times 0, 0.25 and 1, f = 0.5 is
    // in the second span at a third of it. Timing is applied within each span, and a span of no
    // width shows its later value.
    int i = 0;
    while (i + 1 < times.size() - 1 && f >= times[i + 1]) ++i;
    const double span = times[i + 1] - times[i];
    double local = span > 0 ? (f - times[i]) / span : 1;
    local = timingValue(timing == Timing::Default ? Timing::Linear : timing, std::clamp(local, 0.0, 1.0));
    value = interpolateValue(values[i], values[i + 1], local);
  } else {
    QVariant from = fromValue, to = toValue;
    // A missing end is built from byValue where possible: from 10 by 5 ends at 15. With both ends
    // set, byValue is ignored.
    if (from.isValid() && !to.isValid() && byValue.isValid()) to = addValues(from, byValue);
    else if (!from.isValid() && to.isValid() && byValue.isValid()) from = subtractValues(to, byValue);
    else if (!from.isValid() && !to.isValid() && byValue.isValid()) from = model, to = addValues(model, byValue);
    if (!from.isValid()) from = model;
    if (!to.isValid()) to = model;
    value = interpolateValue(from, to, timingValue(timing, f));
    // Each completed cycle adds the whole change: from 0 to 10, halfway through the third pass
    // shows 5 + 2 * 10 = 25.
    if (cumulative && cycle > 0) {
      const QVariant step = subtractValues(to, from);
      for (int c = 0; c < int(cycle); ++c) value = addValues(value, step);
    }
  }
  return value;
}

}  // namespace zq::ui
