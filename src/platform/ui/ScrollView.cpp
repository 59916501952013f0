/*
 * Scrolls by moving the origin of its own bounds: drags, flings, snaps and animated scrolls all go
 * through setContentOffset(), which tells the observers and then the delegate. The pan recognizer
 * drives beginDragging(), dragTo() and endDragging(); the last picks a target and hands it to
 * startMotion(), whose timer runs step() until finishMotion() sends the end event. An observer or
 * delegate may destroy the view, so the drag and motion code checks a QPointer after telling them.
 * From the start of a drag to the end of its deceleration the run loop is held in tracking, with
 * m_holdsTracking recording the hold.
 */
#include "platform/ui/ScrollView.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Window.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zq::ui {

namespace {
// Both rates are the share of the remaining distance left after one millisecond. Over a 16 ms
// frame 0.998 leaves about 97% and 0.99 about 85%, so snapping settles much sooner than a free
// fling.
constexpr double kDecelerationRate = 0.998;  // per millisecond of free flight
constexpr double kSnapRate = 0.99;           // paging and springing back
constexpr qint64 kFrameMs = 16;

// The nearest offset on whole device pixels.
double onPixels(double v) {
  // At a scale of 3, 10.4 becomes 31 / 3, about 10.33. A scale of zero or less leaves the value as
  // it is.
  const double scale = Device::profile().scale;
  return scale > 0 ? std::round(v * scale) / scale : v;
}
}

ScrollView::ScrollView(QObject* parent) : View(parent) {
  setClipsToBounds(true);
  m_pan = new PanGestureRecognizer();
  addGestureRecognizer(m_pan);
  m_pan->addTarget([this](GestureRecognizer* g) {
    auto* pan = static_cast<PanGestureRecognizer*>(g);
    switch (g->state()) {
      case GestureState::Began:
        // The translation restarts at zero so that dragTo() measures from m_dragStart, and
        // distance covered before the pan was recognized does not make the content jump.
        pan->setTranslation(QPointF(0, 0), this);
        beginDragging();
        break;
      case GestureState::Changed:
        dragTo(pan->translationInView(this));
        break;
      case GestureState::Ended:
        endDragging(pan->velocityInView(this));
        break;
      case GestureState::Cancelled:
        // A cancelled pan ends like a release at rest: there is no fling, but paging still snaps
        // and an offset past an edge still springs back.
        endDragging(QPointF(0, 0));
        break;
      default:
        break;
    }
  });
  updatePanAxes();
  updateContentTouchDelay();
}

ScrollView::~ScrollView() {
  if (m_stepTimer) Clock::current()->cancel(m_stepTimer);
  // A view destroyed in mid drag or fling gives back its hold, or the run loop would stay in
  // tracking.
  if (m_holdsTracking) RunLoop::endTracking();
}

void ScrollView::setDelegate(ScrollViewDelegate* delegate, QObject* owner) {
  m_delegate.set(delegate, owner);
}

ScrollViewDelegate* ScrollView::delegate() const {
  return m_delegate.get();
}

void ScrollView::observeContentOffset(QObject* owner, OffsetObserver observer) {
  m_offsetObservers.emplace_back(owner, std::move(observer));
}

void ScrollView::observeContentSize(QObject* owner, SizeObserver observer) {
  m_sizeObservers.emplace_back(owner, std::move(observer));
}

void ScrollView::observeDragging(QObject* owner, DragObserver observer) {
  m_dragObservers.emplace_back(owner, std::move(observer));
}

void ScrollView::observeItems(QObject* owner, ItemsObserver observer) {
  m_itemsObservers.emplace_back(owner, std::move(observer));
}

void ScrollView::removeObservers(QObject* owner) {
  // Entries whose owner reads as null are swept out along with those asked for.
  auto byOwner = [owner](const auto& e) { return !e.first || e.first == owner; };
  std::erase_if(m_offsetObservers, byOwner);
  std::erase_if(m_sizeObservers, byOwner);
  std::erase_if(m_dragObservers, byOwner);
  std::erase_if(m_itemsObservers, byOwner);
}

// A snapshot, so that an observer may add or remove observers (or end its owner).
template <typename List, typename... Args>
void ScrollView::tellObservers(List& list, Args&&... args) {
  if (list.empty()) return;
  std::erase_if(list, [](const auto& e) { return !e.first; });
  const List snapshot = list;
  QPointer<ScrollView> self(this);
  // The owner is tested again before its call, since an earlier observer may have ended it. An
  // observer removed during the round is still called from the snapshot if its owner lives.
  for (const auto& [owner, fn] : snapshot) {
    if (!self) return;
    if (owner) fn(args...);
  }
}

void ScrollView::itemsCounted() { tellObservers(m_itemsObservers); }

// The delegate is looked up anew for each event, so one that a callback replaces or removes gets
// no later event.
template <typename Fn>
void ScrollView::notify(Fn fn) {
  if (ScrollViewDelegate* d = delegate()) fn(d);
}

// The offset is not pulled back when the content shrinks; a caller that needs it inside the new
// limits has to move it.
void ScrollView::setContentSize(const QSizeF& size) {
  const QSizeF old = m_contentSize;
  m_contentSize = size;
  updatePanAxes();
  if (old != size) tellObservers(m_sizeObservers, old, size);
}

// Neither clamps the offset nor stops a motion: dragTo() needs offsets past the edges, and step()
// calls this in mid motion. An unchanged offset returns early, so a step that rounds to the same
// pixel tells nobody.
void ScrollView::setContentOffset(const QPointF& offset) {
  const QPointF old = contentOffset();
  if (offset == old) return;
  setBounds(QRectF(offset, bounds().size()));
  didScroll(old);
}

void ScrollView::setContentOffset(const QPointF& offset, bool animated) {
  if (!animated) {
    stopScrolling();
    setContentOffset(offset);
    return;
  }
  stopScrolling();
  // Set after stopScrolling(), which clears it.
  m_animatingScroll = true;
  startMotion(offset, kSnapRate, false);
}

void ScrollView::setContentInset(const EdgeInsets& inset) {
  m_inset = inset;
  updatePanAxes();
}

QPointF ScrollView::minimumContentOffset() const { return {-m_inset.left, -m_inset.top}; }

// Never below the minimum, so that the pair is a valid range for std::clamp. Content 1000 high
// with a bottom inset of 20 in a view 400 high gives 620; content 100 high would give -280 and
// falls back to the minimum.
QPointF ScrollView::maximumContentOffset() const {
  const QPointF lo = minimumContentOffset();
  return {std::max(lo.x(), m_contentSize.width() + m_inset.right - bounds().width()),
          std::max(lo.y(), m_contentSize.height() + m_inset.bottom - bounds().height())};
}

void ScrollView::setAlwaysBounceVertical(bool on) {
  m_alwaysV = on;
  updatePanAxes();
}

void ScrollView::setAlwaysBounceHorizontal(bool on) {
  m_alwaysH = on;
  updatePanAxes();
}

void ScrollView::setScrollEnabled(bool on) {
  m_scrollEnabled = on;
  m_pan->setEnabled(on);
  updateContentTouchDelay();
}

void ScrollView::setDelaysContentTouches(bool on) {
  m_delaysContent = on;
  updateContentTouchDelay();
}

void ScrollView::setCanCancelContentTouches(bool on) {
  m_canCancel = on;
  m_pan->setCancelsTouchesInView(on);
}

void ScrollView::updateContentTouchDelay() {
  // The delay applies only while scrolling is enabled, so the setters of both flags come through
  // here.
  associated().set<bool>("zq.delaysContentTouches", m_delaysContent && m_scrollEnabled);
}

bool ScrollView::canScrollHorizontally() const {
  // Content that exactly fills the view, insets included, does not scroll unless always-bounce is
  // on.
  return m_alwaysH || m_contentSize.width() + m_inset.left + m_inset.right > bounds().width();
}

bool ScrollView::canScrollVertically() const {
  return m_alwaysV || m_contentSize.height() + m_inset.top + m_inset.bottom > bounds().height();
}

// Has to run after a change of content size, insets, bounds size or bounce flags; otherwise the
// recognizer goes on with axes that no longer match.
void ScrollView::updatePanAxes() {
  m_pan->canPanHorizontally = canScrollHorizontally();
  m_pan->canPanVertically = canScrollVertically();
}

void ScrollView::boundsSizeChanged(const QSizeF&) { updatePanAxes(); }

void ScrollView::didScroll(const QPointF& oldOffset) {
  contentOffsetDidChange();
  QPointer<ScrollView> self(this);
  tellObservers(m_offsetObservers, oldOffset, contentOffset());
  if (!self) return;
  notify([this](ScrollViewDelegate* d) { d->scrollViewDidScroll(this); });
}

// Past an edge the content follows at half the distance: with lo at 0, a logical offset of -40
// shows as -20, or as 0 without bouncing.
double ScrollView::rubber(double logical, double lo, double hi) const {
  if (logical < lo) return m_bounces ? lo - (lo - logical) / 2 : lo;
  if (logical > hi) return m_bounces ? hi + (logical - hi) / 2 : hi;
  return logical;
}

void ScrollView::beginDragging() {
  stopScrolling();
  m_tracking = m_dragging = true;
  m_dragStart = contentOffset();
  // At most one hold is taken at a time, so a single endTracking() balances it, whether the drag,
  // the motion or the view ends first.
  if (!m_holdsTracking) {
    m_holdsTracking = true;
    RunLoop::beginTracking();
  }
  if (m_dismissMode != KeyboardDismissMode::None)
    if (Window* w = window()) w->endEditing(true);
  QPointer<ScrollView> self(this);
  tellObservers(m_dragObservers, true);
  if (!self) return;
  notify([this](ScrollViewDelegate* d) { d->scrollViewWillBeginDragging(this); });
}

// Shifts the offset under a running drag or motion without a jump, by moving its reference points
// too. With m_dragStart at 100 and a translation of -30 the offset is 130; a shift of 50 makes it
// 180, and the next dragTo() also gets 150 + 30 = 180.
void ScrollView::shiftContentOffset(const QPointF& delta) {
  if (delta.isNull()) return;
  m_dragStart += delta;
  m_motionStart += delta;
  m_motionTarget += delta;
  setContentOffset(contentOffset() + delta);
}

void ScrollView::dragTo(const QPointF& translation) {
  if (!m_dragging) return;
  const QPointF lo = minimumContentOffset(), hi = maximumContentOffset();
  // Starts from the current offset, so an axis that cannot scroll keeps its value.
  QPointF next = contentOffset();
  if (canScrollHorizontally()) next.setX(rubber(m_dragStart.x() - translation.x(), lo.x(), hi.x()));
  if (canScrollVertically()) next.setY(rubber(m_dragStart.y() - translation.y(), lo.y(), hi.y()));
  setContentOffset(next);
}

void ScrollView::endDragging(const QPointF& fingerVelocity) {
  if (!m_dragging) return;
  QPointer<ScrollView> self(this);
  m_dragging = false;
  m_tracking = false;
  tellObservers(m_dragObservers, false);
  if (!self) return;
  // Content velocity in points per millisecond: the offset moves against the finger.
  QPointF v(canScrollHorizontally() ? -fingerVelocity.x() / 1000 : 0,
            canScrollVertically() ? -fingerVelocity.y() / 1000 : 0);
  const QPointF off = contentOffset();
  const QPointF lo = minimumContentOffset(), hi = maximumContentOffset();
  QPointF target = off;
  // An offset past an edge returns at the snap rate even without paging.
  const bool outside = off.x() < lo.x() || off.x() > hi.x() || off.y() < lo.y() || off.y() > hi.y();
  // Above 0.01 points per millisecond a flick goes to the neighbouring page in its direction;
  // slower, the nearest page wins. With pages of 320 and an offset of 400, a velocity of 0.5 gives
  // floor(1.25) + 1 = 2, so 640, while -0.5 gives ceil(1.25) - 1 = 1, so 320.
  auto pageAxis = [](double offset, double velocity, double page, double lo, double hi) {
    if (page <= 0) return offset;
    double index;
    if (velocity > 0.01) index = std::floor(offset / page) + 1;
    else if (velocity < -0.01) index = std::ceil(offset / page) - 1;
    else index = std::round(offset / page);
    // The last page is the one nearest to hi: 960 with pages of 320 gives floor(3.5) = 3. The
    // inner max keeps the upper bound of the clamp from falling below the lower one.
    const double lastPage = std::floor((hi + page / 2) / page);
    index = std::clamp(index, std::ceil(lo / page), std::max(std::ceil(lo / page), lastPage));
    return index * page;
  };
  if (m_paging) {
    if (canScrollHorizontally()) target.setX(pageAxis(off.x(), v.x(), bounds().width(), lo.x(), hi.x()));
    if (canScrollVertically()) target.setY(pageAxis(off.y(), v.y(), bounds().height(), lo.y(), hi.y()));
  } else {
    // The distance covered per unit of release velocity, about 499.5 ms: 2 points per millisecond
    // aim some 999 points further. With this span the curve in step() starts at the release
    // velocity, so the content leaves the finger without a change of speed.
    const double reach = 1 / -std::log(kDecelerationRate);
    // Where a fling comes to rest lies on whole device pixels too, as its steps do; content
    // let go at rest stays where the finger left it.
    const auto rest = [reach](double from, double velocity) {
      return velocity == 0 ? from : onPixels(from + velocity * reach);
    };
    target = QPointF(std::clamp(rest(off.x(), v.x()), lo.x(), hi.x()), std::clamp(rest(off.y(), v.y()), lo.y(), hi.y()));
  }
  // The delegate gets the target by pointer, so whether there is anything left to decelerate is
  // decided only after this call. What it writes there is not clamped again.
  notify([&](ScrollViewDelegate* d) { d->scrollViewWillEndDragging(this, v, &target); });
  if (!self) return;
  const bool decelerate = target != contentOffset();
  notify([&](ScrollViewDelegate* d) { d->scrollViewDidEndDragging(this, decelerate); });
  if (!self) return;
  if (!decelerate) {
    // No motion follows, so finishMotion() will not run and the hold has to be released here.
    if (m_holdsTracking) {
      m_holdsTracking = false;
      RunLoop::endTracking();
    }
    return;
  }
  m_decelerating = true;
  notify([this](ScrollViewDelegate* d) { d->scrollViewWillBeginDecelerating(this); });
  if (!self) return;
  startMotion(target, (m_paging || outside) ? kSnapRate : kDecelerationRate, true);
}

void ScrollView::startMotion(const QPointF& target, double ratePerMs, bool deceleration) {
  Q_UNUSED(deceleration);
  m_motionStart = contentOffset();
  m_motionTarget = target;
  m_motionRate = ratePerMs;
  m_motionBegin = Clock::current()->mediaTimeMs();
  if (m_stepTimer) Clock::current()->cancel(m_stepTimer);
  QPointer<ScrollView> self(this);
  if (Animator::mode() == Animator::Mode::Instant) {
    // Tests: the motion lands at the next turn, with one did-scroll and its end events.
    dispatchMain([self] {
      // If the motion was stopped before this turn, both flags are clear and the landing is
      // dropped. The target is read from the member so that a shiftContentOffset() made meanwhile
      // counts.
      if (!self || (!self->m_decelerating && !self->m_animatingScroll)) return;
      self->setContentOffset(self->m_motionTarget);
      if (self) self->finishMotion();
    });
    return;
  }
  m_stepTimer = Clock::current()->schedule(kFrameMs, [self] {
    if (self) self->step();
  });
}

void ScrollView::step() {
  m_stepTimer = 0;
  const double t = double(Clock::current()->mediaTimeMs() - m_motionBegin);
  // The position follows from the time since the start, not from the previous step, so a late
  // timer does not slow the motion. It ends once less than half a point is left, from 528 ms on
  // for a span of 100 at the snap rate, or after ten seconds at the latest.
  const double left = std::pow(m_motionRate, t);
  const QPointF span = m_motionTarget - m_motionStart;
  QPointer<ScrollView> self(this);
  if (std::max(std::abs(span.x()), std::abs(span.y())) * left < 0.5 || t > 10000) {
    setContentOffset(m_motionTarget);
    if (self) finishMotion();
    return;
  }
  // Each step lands on whole device pixels: the content then moves by whole pixels, and
  // what it shows at its own pixel size (a carousel's banners) is put down as it is
  // instead of being resampled at every step.
  const QPointF at = m_motionStart + span * (1 - left);
  setContentOffset(QPointF(onPixels(at.x()), onPixels(at.y())));
  if (!self) return;
  m_stepTimer = Clock::current()->schedule(kFrameMs, [self] {
    if (self) self->step();
  });
}

void ScrollView::finishMotion() {
  if (m_stepTimer) Clock::current()->cancel(m_stepTimer);
  m_stepTimer = 0;
  // The flags are copied and cleared before the delegate is told: it may start another scroll from
  // the callback, whose flag must survive.
  const bool wasDecelerating = m_decelerating, wasAnimating = m_animatingScroll;
  m_decelerating = m_animatingScroll = false;
  if (m_holdsTracking && !m_dragging) {
    m_holdsTracking = false;
    RunLoop::endTracking();
  }
  if (wasDecelerating) notify([this](ScrollViewDelegate* d) { d->scrollViewDidEndDecelerating(this); });
  else if (wasAnimating) notify([this](ScrollViewDelegate* d) { d->scrollViewDidEndScrollingAnimation(this); });
}

// Cancels the pending step and leaves the offset where it is, without the end events that
// finishMotion() sends. A drag in progress keeps its tracking hold.
void ScrollView::stopScrolling() {
  if (m_stepTimer) Clock::current()->cancel(m_stepTimer);
  m_stepTimer = 0;
  m_decelerating = m_animatingScroll = false;
  if (m_holdsTracking && !m_dragging) {
    m_holdsTracking = false;
    RunLoop::endTracking();
  }
}

View* ScrollView::hitTest(const QPointF& point, TouchEvent* event) {
  View* hit = View::hitTest(point, event);
  // With scrolling disabled, an animated scroll runs on and the content gets its touch.
  if (hit && (m_decelerating || m_animatingScroll) && m_scrollEnabled) {
    // A finger on a moving scroll view catches it; the content does not get that touch.
    stopScrolling();
    return this;
  }
  return hit;
}

void ScrollView::drawOverlay(QPainter& p, const QRectF& rect) {
  if (!m_dragging && !m_decelerating && !m_animatingScroll) return;
  const QColor ink(0, 0, 0, 90);
  constexpr double thickness = 2.5, margin = 3, minimum = 7;
  auto bar = [&](double visible, double content, double offset, double inset0, double inset1, double track) {
    // Length by the visible share, position by the offset share; squeezed past an edge.
    const double total = std::max(content + inset0 + inset1, visible);
    // A view 400 high over content of 1600 with a track of 394 gets a bar of 98.5; at offset 600,
    // half of the range of 1200, it sits at 147.75.
    double length = std::max(minimum, track * visible / total);
    // At least 1, since content that scrolls only by always-bounce can leave a range of zero to
    // divide by.
    const double range = std::max(1.0, total - visible);
    double pos = (offset + inset0) / range * (track - length);
    if (pos < 0) length = std::max(minimum, length + pos), pos = 0;
    if (pos + length > track) length = std::max(minimum, track - pos), pos = track - length;
    return std::pair<double, double>{pos, length};
  };
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  const EdgeInsets in = m_indicatorInset;
  if (m_showsV && canScrollVertically()) {
    const double track = rect.height() - in.top - in.bottom - 2 * margin;
    // The origin of rect serves as the content offset, and the bar is placed relative to it, so it
    // stays at the view's edge while the content moves.
    const auto [pos, len] = bar(rect.height(), m_contentSize.height(), rect.y(), m_inset.top, m_inset.bottom, track);
    p.drawRoundedRect(QRectF(rect.right() - in.right - margin - thickness, rect.y() + in.top + margin + pos, thickness, len),
                      thickness / 2, thickness / 2);
  }
  if (m_showsH && canScrollHorizontally()) {
    const double track = rect.width() - in.left - in.right - 2 * margin;
    const auto [pos, len] = bar(rect.width(), m_contentSize.width(), rect.x(), m_inset.left, m_inset.right, track);
    p.drawRoundedRect(QRectF(rect.x() + in.left + margin + pos, rect.bottom() - in.bottom - margin - thickness, len, thickness),
                      thickness / 2, thickness / 2);
  }
}

void ScrollView::scrollRectToVisible(const QRectF& rect, bool animated) {
  const QRectF vis = bounds();
  QPointF off = vis.topLeft();
  // Moves no further than needed, and a rect larger than the view shows its leading edge. With 0
  // to 400 visible, 350 to 450 gives min(350, 50) = 50, while 100 to 700 gives min(100, 300) =
  // 100.
  if (rect.left() < vis.left()) off.setX(rect.left());
  else if (rect.right() > vis.right()) off.setX(std::min(rect.left(), rect.right() - vis.width()));
  if (rect.top() < vis.top()) off.setY(rect.top());
  else if (rect.bottom() > vis.bottom()) off.setY(std::min(rect.top(), rect.bottom() - vis.height()));
  const QPointF lo = minimumContentOffset(), hi = maximumContentOffset();
  off = QPointF(std::clamp(off.x(), lo.x(), hi.x()), std::clamp(off.y(), lo.y(), hi.y()));
  if (off != contentOffset()) setContentOffset(off, animated);
}

bool ScrollView::scrollToTop() {
  if (!m_scrollsToTop) return false;
  if (ScrollViewDelegate* d = delegate(); d && !d->scrollViewShouldScrollToTop(this)) return false;
  setContentOffset(QPointF(contentOffset().x(), -m_inset.top), true);
  // Sent as soon as the animated scroll is under way, not on arrival.
  notify([this](ScrollViewDelegate* d) { d->scrollViewDidScrollToTop(this); });
  return true;
}

void ScrollView::setZoomScale(double scale, bool animated) {
  const double s = std::clamp(scale, m_minZoom, std::max(m_minZoom, m_maxZoom));
  View* v = nullptr;
  if (ScrollViewDelegate* d = delegate()) v = d->viewForZooming(this);
  // The scale is kept even when the delegate offers no view to zoom; in that case
  // scrollViewDidZoom is not sent.
  m_zoom = s;
  if (!v) return;
  auto apply = [this, v, s] {
    v->setTransform(QTransform::fromScale(s, s));
    const QSizeF size = v->bounds().size() * s;
    // Half the scaled size as centre puts the zoomed view's top left corner at the content origin:
    // 200 × 100 at scale 2 is centred on (200, 100).
    v->setCenter(QPointF(size.width() / 2, size.height() / 2));
    setContentSize(size);
  };
  if (animated) Animator::animate(0.3, apply);
  else apply();
  notify([this](ScrollViewDelegate* d) { d->scrollViewDidZoom(this); });
}

void ScrollView::zoomToRect(const QRectF& rect, bool animated) {
  if (rect.width() <= 0 || rect.height() <= 0) return;
  // The smaller ratio lets the whole rect fit: 100 × 200 in a view of 400 × 400 gives min(4, 2) =
  // 2.
  const double s = std::min(bounds().width() / rect.width(), bounds().height() / rect.height());
  setZoomScale(s, animated);
  // Read after the zoom, because its setContentSize() moves the maximum. The rect is in unzoomed
  // coordinates and is multiplied by m_zoom, not s, since setZoomScale() may have clamped the
  // scale.
  const QPointF lo = minimumContentOffset(), hi = maximumContentOffset();
  const QPointF off(std::clamp(rect.x() * m_zoom, lo.x(), hi.x()), std::clamp(rect.y() * m_zoom, lo.y(), hi.y()));
  setContentOffset(off, animated);
}

}  // namespace zq::ui
