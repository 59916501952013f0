/*
 * Keeps a tree of views: their geometry, look, layout, touch targets and animated values. A setter
 * for an animatable property first records the change if an animation applies, then writes the
 * model field and asks the window to redraw. Marking a view for layout sets a flag and queues one
 * pass on the main queue, which walks each window's tree from the top, solves constraints and then
 * runs the layout hooks. Moving a view in the tree calls the "will" hooks while the old links
 * still stand and the "did" hooks once the new ones do. A superview deletes the subviews whose
 * QObject parent it is.
 */
#include "platform/ui/View.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Animation.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <functional>

namespace zq::ui {

namespace {

// These keys name a property when a change is recorded, when running animations are looked up and
// when the layer is asked for its value. A further animatable property needs a key here and a case
// in modelValue, which otherwise returns an invalid QVariant for it.
const QString kPosition = QStringLiteral("position");
const QString kBounds = QStringLiteral("bounds");
const QString kOpacity = QStringLiteral("opacity");
const QString kBackground = QStringLiteral("backgroundColor");
const QString kTransform = QStringLiteral("transform");

inline void assertMainThread() { Q_ASSERT_X(isMainThread(), "zq::ui", "views are used on the main thread only"); }

}  // namespace

// Runs the layout pass once per turn for every window, top-down.
class LayoutScheduler {
 public:
  // Any number of requests before the queued run share that one run.
  static void schedule() {
    if (s_scheduled) return;
    s_scheduled = true;
    dispatchMain([] { run(); });
  }
  static void run() {
    // Cleared before the walk, so a view marked while the pass is under way can queue another run;
    // cleared afterwards, that request would be swallowed.
    s_scheduled = false;
    const quint64 pass = ++s_pass;
    for (const QPointer<Window>& w : Window::allWindows())
      if (w) w->layoutTree(pass);
  }
  // Gives a layout outside the queued run its own number, so views already laid out in the current
  // pass may be laid out again if they are marked.
  static quint64 nextPass() { return ++s_pass; }

 private:
  static inline bool s_scheduled = false;
  static inline quint64 s_pass = 0;
};

View::View(QObject* parent) : Responder(parent), m_layer(std::make_unique<Layer>()) {
  assertMainThread();
  m_layer->m_ownerView = this;
}

View::View(const QRectF& frame, QObject* parent) : View(parent) { setFrame(frame); }

View::~View() {
  if (m_anim) Animator::cancelAll(this);  // a view never animated has nothing to cancel
  // A copy, so the walk stays valid even if deactivating a constraint takes it out of m_involved.
  const auto involved = m_involved;
  for (const auto& c : involved) c->setActive(false);
  const auto subs = m_subviews;
  for (View* v : subs) {
    // Cut the link first: otherwise the subview's own destructor would take itself out of this
    // view's list. A subview that has been given another QObject parent is only unlinked and lives
    // on.
    v->m_superview = nullptr;
    if (v->parent() == this) delete v;
  }
  m_subviews.clear();
  if (m_superview) {
    m_superview->m_subviews.removeOne(this);
    m_superview = nullptr;
  }
}

// ---------------------------------------------------------------- geometry

QRectF View::frame() const {
  // The stored origin is returned as it was set, free of the rounding that working it back from
  // the centre could bring. With a transform, the result is the box around the transformed bounds.
  if (m_transform.isIdentity()) return QRectF(m_frameOrigin, m_bounds.size());
  return transformToSuperview().mapRect(m_bounds);
}

void View::setFrame(const QRectF& f) {
  assertMainThread();
  if (!m_transform.isIdentity()) {
    // A transformed view keeps its bounds; only the centre follows the new frame.
    setCenter(f.center());
    return;
  }
  const QRectF oldBounds = m_bounds;
  // The centre is where the anchor point falls in the superview. With an anchor of (0.5, 0.5), a
  // frame at (10, 20) sized 100 by 40 gives (60, 40). The bounds keep their origin, so a scrolled
  // view stays scrolled when its frame changes.
  const QPointF newCenter(f.x() + m_anchor.x() * f.width(), f.y() + m_anchor.y() * f.height());
  const QRectF newBounds(m_bounds.topLeft(), f.size());
  // The frame it has already: nothing to draw again (a layout pass setting the frames it
  // set before asks for no new frame).
  if (newCenter == m_center && newBounds == m_bounds && f.topLeft() == m_frameOrigin) return;
  // Must come before the fields are written: with nothing running yet, the recorded start value is
  // read from the model, which has to hold the old value still.
  if (animatesChanges()) {
    if (newCenter != m_center) willChangeAnimatable(kPosition, m_center, newCenter);
    if (newBounds != m_bounds) willChangeAnimatable(kBounds, m_bounds, newBounds);
  }
  m_center = newCenter;
  m_bounds = newBounds;
  m_frameOrigin = f.topLeft();
  if (oldBounds != m_bounds) applyBoundsChange(oldBounds);
  else setNeedsDisplay();
}

void View::setBounds(const QRectF& b) {
  assertMainThread();
  if (b == m_bounds) return;
  const QRectF oldBounds = m_bounds;
  if (animatesChanges()) willChangeAnimatable(kBounds, m_bounds, b);
  m_bounds = b;
  // The centre stays put, so a new size grows or shrinks the view about its anchor. With the
  // centre at x 60 and an anchor of 0.5, going from width 100 to 120 moves the frame's left edge
  // from 10 to 0.
  if (b.size() != oldBounds.size())
    m_frameOrigin = QPointF(m_center.x() - m_anchor.x() * b.width(), m_center.y() - m_anchor.y() * b.height());
  applyBoundsChange(oldBounds);
}

// Expects m_bounds to hold the new value already. A change of size refits the direct subviews by
// their autoresizing masks, and their setFrame carries it further down; the layout marked next
// runs later and can override those frames. A change of origin alone moves no subview's frame and
// marks no layout.
void View::applyBoundsChange(const QRectF& oldBounds) {
  if (oldBounds.size() != m_bounds.size()) {
    if (m_autoresizesSubviews)
      for (View* v : std::as_const(m_subviews))
        if (v->m_autoresizing != AutoresizingNone)
          v->setFrame(autoresizedFrame(v->frame(), v->m_autoresizing, oldBounds.size(), m_bounds.size()));
    setNeedsLayout();
    boundsSizeChanged(oldBounds.size());
    setNeedsDisplay();
  } else if (window()) {
    // Only the origin moved (a scroll): what changes lies inside the view's own clip.
    Window::requestDisplay(this, true);
  }
}

void View::setCenter(const QPointF& c) {
  assertMainThread();
  if (c == m_center) return;
  if (animatesChanges()) willChangeAnimatable(kPosition, m_center, c);
  m_center = c;
  // Kept up to date even under a transform, where frame() does not read it, so that it is right
  // once the transform goes back to identity.
  m_frameOrigin = QPointF(c.x() - m_anchor.x() * m_bounds.width(), c.y() - m_anchor.y() * m_bounds.height());
  setNeedsDisplay();
}

// The centre is left alone, so the view itself shifts. Sized 100 by 40 with its centre at (60,
// 40), a change of anchor from (0.5, 0.5) to (0, 0) moves the frame origin from (10, 20) to (60,
// 40). This change is not animated.
void View::setAnchorPoint(const QPointF& a) {
  if (a == m_anchor) return;
  m_anchor = a;
  m_frameOrigin = QPointF(m_center.x() - a.x() * m_bounds.width(), m_center.y() - a.y() * m_bounds.height());
  setNeedsDisplay();
}

void View::setTransform(const QTransform& t) {
  assertMainThread();
  if (t == m_transform) return;
  if (animatesChanges()) willChangeAnimatable(kTransform, m_transform, t);
  m_transform = t;
  setNeedsDisplay();
}

// Maps a point in this view's coordinates to its superview's, from the model or, when asked for
// and something is animating, from the values now on screen.
QTransform View::transformToSuperview(bool presentation) const {
  if (!presentation || !hasViewAnimations()) {
    // The bounds origin is subtracted, which is how scrolling shifts the content: with the frame
    // at x 10 and the bounds at x 30, a point at x 50 lands at x 30.
    if (m_transform.isIdentity())
      return QTransform::fromTranslate(m_frameOrigin.x() - m_bounds.x(), m_frameOrigin.y() - m_bounds.y());
    const QPointF a(m_bounds.x() + m_anchor.x() * m_bounds.width(), m_bounds.y() + m_anchor.y() * m_bounds.height());
    // QTransform applies the left factor first: the anchor point goes to the origin, the transform
    // acts around it, and the result is moved to the centre. Another order would rotate or scale
    // about the wrong point.
    return QTransform::fromTranslate(-a.x(), -a.y()) * m_transform * QTransform::fromTranslate(m_center.x(), m_center.y());
  }
  const QPointF c = presentationValue(kPosition).toPointF();
  const QRectF b = presentationValue(kBounds).toRectF();
  const QTransform t = presentationValue(kTransform).value<QTransform>();
  const QPointF a(b.x() + m_anchor.x() * b.width(), b.y() + m_anchor.y() * b.height());
  return QTransform::fromTranslate(-a.x(), -a.y()) * t * QTransform::fromTranslate(c.x(), c.y());
}

QTransform View::transformToScreen() const {
  QTransform t;
  // Own transform first, then each ancestor's, with the root's included. Converting through this
  // common space lets the two views of a conversion sit in different windows.
  for (const View* v = this; v; v = v->m_superview) t = t * v->transformToSuperview();
  return t;
}

QPointF View::convertPointTo(const QPointF& p, const View* to) const {
  const QPointF screen = transformToScreen().map(p);
  return to ? to->transformToScreen().inverted().map(screen) : screen;
}

QPointF View::convertPointFrom(const QPointF& p, const View* from) const {
  const QPointF screen = from ? from->transformToScreen().map(p) : p;
  return transformToScreen().inverted().map(screen);
}

QRectF View::convertRectTo(const QRectF& r, const View* to) const {
  QTransform t = transformToScreen();
  if (to) t = t * to->transformToScreen().inverted();
  // For a rotated view this is the upright box around the mapped corners, so converting a rect
  // there and back may give a larger one.
  return t.mapRect(r);
}

QRectF View::convertRectFrom(const QRectF& r, const View* from) const {
  QTransform t = from ? from->transformToScreen() : QTransform();
  t = t * transformToScreen().inverted();
  return t.mapRect(r);
}

// ---------------------------------------------------------------- tree

Window* View::window() const {
  // Nothing is cached: the window is whatever root the superview links lead to now, or null if
  // that root is not a Window. Code that needs the old window must therefore ask before changing
  // the links.
  const View* v = this;
  while (v->m_superview) v = v->m_superview;
  return qobject_cast<Window*>(const_cast<View*>(v));
}

void View::addSubview(View* view) { insertSubview(view, int(m_subviews.size())); }

void View::insertSubview(View* view, int index) {
  assertMainThread();
  if (!view || view == this || isDescendantOf(view)) {
    reportMisuse("ui", QStringLiteral("addSubview: a view cannot contain itself or an ancestor"));
    return;
  }
  attachSubview(view, index);
}

void View::insertSubviewAbove(View* view, View* sibling) {
  // A sibling that is not a subview here gives -1, and the view then goes on top. The index counts
  // the list as it stands, with the view still in its old place if it is only being reordered.
  const int i = m_subviews.indexOf(sibling);
  insertSubview(view, i < 0 ? int(m_subviews.size()) : i + 1);
}

void View::insertSubviewBelow(View* view, View* sibling) {
  // As above, an unknown sibling puts the view on top, not at the back.
  const int i = m_subviews.indexOf(sibling);
  insertSubview(view, i < 0 ? int(m_subviews.size()) : i);
}

void View::bringSubviewToFront(View* view) {
  const int i = m_subviews.indexOf(view);
  if (i < 0) return;
  m_subviews.move(i, m_subviews.size() - 1);
  setNeedsDisplay();
}

void View::sendSubviewToBack(View* view) {
  const int i = m_subviews.indexOf(view);
  if (i < 0) return;
  m_subviews.move(i, 0);
  setNeedsDisplay();
}

void View::exchangeSubviews(int a, int b) {
  if (a < 0 || b < 0 || a >= m_subviews.size() || b >= m_subviews.size()) return;
  std::swap(m_subviews[a], m_subviews[b]);
  setNeedsDisplay();
}

// Relies on insertSubview having ruled out null and cycles. The index is clamped, so an out of
// range one means the back or the front.
void View::attachSubview(View* view, int index) {
  index = std::clamp(index, 0, int(m_subviews.size()));
  if (view->m_superview == this) {
    // Re-inserting a subview only reorders it.
    const int from = m_subviews.indexOf(view);
    // Taking the view out shifts the later ones down by one. In [A, B, C], inserting A above B
    // asks for index 2; A comes from 0, so the target becomes 1 and the list [B, A, C].
    if (from < index) --index;
    m_subviews.move(from, index);
    setNeedsDisplay();
    return;
  }
  // Both windows are read before any link changes, since window() follows the links.
  Window* oldWindow = view->window();
  Window* newWindow = window();
  view->willMoveToSuperview(this);
  if (oldWindow != newWindow) view->propagateWindow(oldWindow, newWindow, true);
  // Detaching directly, not through removeFromSuperview, keeps this a single move: the view hears
  // of the new superview only, with no stop at null in between.
  if (view->m_superview) view->detachFromSuperview();
  view->m_superview = this;
  // Makes this view the owner: its destructor deletes the subviews that have it as QObject parent.
  view->setParent(this);
  m_subviews.insert(index, view);
  view->didMoveToSuperview();
  if (oldWindow != newWindow) view->propagateWindow(oldWindow, newWindow, false);
  if (oldWindow != newWindow)
    if (auto* vc = qobject_cast<ViewController*>(view->m_delegate.data())) vc->viewDidMoveToWindow(newWindow);
  didAddSubview(view);
  setNeedsLayout();
  if (newWindow) view->markLayoutScheduled();
  setNeedsDisplay();
}

// Needs a superview. Afterwards the view has no QObject parent, so whoever removed it must delete
// it or add it to another view.
void View::detachFromSuperview() {
  View* old = m_superview;
  old->willRemoveSubview(this);
  old->m_subviews.removeOne(this);
  m_superview = nullptr;
  setParent(nullptr);
  old->setNeedsLayout();
  old->setNeedsDisplay();
}

void View::removeFromSuperview() {
  assertMainThread();
  if (!m_superview) return;
  Window* oldWindow = window();
  // The hooks that announce the move run while the view is still in the tree, so they and the
  // first responder can still reach the window.
  willMoveToSuperview(nullptr);
  if (oldWindow) propagateWindow(oldWindow, nullptr, true);
  detachFromSuperview();
  didMoveToSuperview();
  if (oldWindow) {
    propagateWindow(oldWindow, nullptr, false);
    if (auto* vc = qobject_cast<ViewController*>(m_delegate.data())) vc->viewDidMoveToWindow(nullptr);
  }
}

namespace {

// The first responder of `window` resigns if it is `view` or lies inside it.
bool resignFirstResponderWithin(Window* window, View* view) {
  // True when there is nothing to resign: no window, or a first responder that is not a view or
  // lies outside `view`. Otherwise the responder's own answer is returned.
  auto* fr = window ? qobject_cast<View*>(window->firstResponder()) : nullptr;
  if (!fr || !fr->isDescendantOf(view)) return true;
  return fr->resignFirstResponder();
}

}  // namespace

bool View::endEditing() { return resignFirstResponderWithin(window(), this); }

// Called once before and once after the links change, parents before their subviews. Going
// straight to another window does not make the first responder resign here; only leaving for no
// window does.
void View::propagateWindow(Window* oldWindow, Window* newWindow, bool willPhase) {
  if (willPhase) {
    // Leaving the window: give up first responder status inside this subtree.
    if (oldWindow && !newWindow) resignFirstResponderWithin(oldWindow, this);
    willMoveToWindow(newWindow);
  } else {
    didMoveToWindow();
  }
  // A copy, because the hooks may add or remove subviews during the walk.
  const auto subs = m_subviews;
  for (View* v : subs) v->propagateWindow(oldWindow, newWindow, willPhase);
}

// A view counts as its own descendant, which endEditing relies on to cover the view itself as well
// as its subviews. Null is never an ancestor.
bool View::isDescendantOf(const View* view) const {
  for (const View* v = this; v; v = v->m_superview)
    if (v == view) return true;
  return false;
}

View* View::viewWithTag(int tag) {
  // Depth first, from back to front: the view itself wins over its subviews, and the first match
  // ends the search.
  if (m_tag == tag) return this;
  for (View* v : std::as_const(m_subviews))
    if (View* found = v->viewWithTag(tag)) return found;
  return nullptr;
}

// ---------------------------------------------------------------- look

void View::setBackgroundColor(const QColor& c) {
  if (c == m_background) return;
  if (animatesChanges()) willChangeAnimatable(kBackground, m_background, c);
  m_background = c;
  setNeedsDisplay();
}

void View::setAlpha(double a) {
  if (a == m_alpha) return;
  if (animatesChanges()) willChangeAnimatable(kOpacity, m_alpha, a);
  m_alpha = a;
  setNeedsDisplay();
}

void View::setHidden(bool hidden) {
  if (hidden == m_hidden) return;
  m_hidden = hidden;
  // The answer is ignored: the view is hidden even if the first responder inside it refuses to
  // resign.
  if (hidden) endEditing();
  setNeedsDisplay();
}

bool View::clipsToBounds() const { return m_layer->masksToBounds; }

void View::setClipsToBounds(bool clips) {
  m_layer->masksToBounds = clips;
  setNeedsDisplay();
}

void View::setContentMode(ContentMode mode) {
  m_contentMode = mode;
  setNeedsDisplay();
}

QColor View::tintColor() const {
  // The nearest valid colour going up wins, so setting an invalid QColor makes the view inherit
  // its tint again.
  for (const View* v = this; v; v = v->m_superview)
    if (v->m_tint.isValid()) return v->m_tint;
  return QColor(0, 122, 255);
}

void View::setTintColor(const QColor& c) {
  m_tint = c;
  setNeedsDisplay();
}

void View::drawRect(QPainter&, const QRectF&) {}

QString View::textOfSubviews() const {
  std::vector<std::pair<QRectF, QString>> found;
  // A subview with text of its own is taken whole and not searched further, so its inner labels do
  // not repeat the text. Hidden and nearly transparent views are left out with everything inside
  // them.
  std::function<void(const View*)> gather = [&](const View* v) {
    for (const View* sub : v->subviews()) {
      if (sub->isHidden() || sub->alpha() <= 0.01) continue;
      const QString text = sub->visibleText();
      if (text.isEmpty()) gather(sub);
      else found.emplace_back(sub->convertRectTo(sub->bounds(), this), text);
    }
  };
  gather(this);
  // Reading order: by line (top), then from the left.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    // Tops are compared exactly, so texts at 10 and 10.5 are two lines, whichever is further left.
    // Texts with the same corner keep the order they were found in, as the sort is stable.
    if (a.first.top() != b.first.top()) return a.first.top() < b.first.top();
    return a.first.left() < b.first.left();
  });
  QStringList parts;
  for (const auto& [rect, text] : found) parts << text;
  return parts.join(QLatin1Char(' '));
}

void View::setNeedsDisplay() {
  // Outside a window nothing is remembered; attachSubview asks for the redraw when the view joins
  // one.
  if (window()) Window::requestDisplay(this);
}

// ---------------------------------------------------------------- layout

namespace {
// How many times a view was marked for layout so far: a tree walked with nothing marked in
// the meantime has nothing to lay out.
quint64 s_layoutMarks = 1;
}  // namespace

// The counter is shared by all views, so one mark anywhere makes every tree's note of being clean
// out of date.
void View::setNeedsLayout() {
  m_needsLayout = true;
  ++s_layoutMarks;
  markLayoutScheduled();
}

void View::markLayoutScheduled() {
  // Outside a window the flag simply waits; layoutIfNeeded can still lay such a tree out at once.
  if (window()) LayoutScheduler::schedule();
}

void View::layoutIfNeeded() {
  // A frame lays the screen out more than once, and each walk visits every view: a tree
  // that was left with nothing to lay out is not walked again until a view is marked.
  if (m_layoutCleanAt == s_layoutMarks) return;
  // Read before the walk to notice marks made by the layout itself. If it was 7 and is 8
  // afterwards, the tree is not noted as clean and the next call walks it again.
  const quint64 marks = s_layoutMarks;
  layoutTree(LayoutScheduler::nextPass());
  if (s_layoutMarks == marks) m_layoutCleanAt = marks;
}

// Visits the whole subtree but lays out only marked views, each at most once per pass number. A
// view marked again during its own pass keeps the flag for a later one, which stops two views that
// mark each other from looping.
void View::layoutTree(quint64 pass) {
  if (m_needsLayout && m_layoutPass != pass) {
    m_layoutPass = pass;
    // Cleared before the hooks run, so a mark they make is not lost.
    m_needsLayout = false;
    // Constraints first (updated where asked), so layoutSubviews sees the frames.
    for (View* s : std::as_const(m_subviews))
      if (s->m_needsUpdateConstraints) {
        s->m_needsUpdateConstraints = false;
        s->updateConstraints();
      }
    if (m_needsUpdateConstraints) {
      m_needsUpdateConstraints = false;
      updateConstraints();
    }
    // Held weakly, since a layout hook may delete the controller before viewDidLayout is due.
    QPointer<ViewController> controller(qobject_cast<ViewController*>(m_delegate.data()));
    if (controller) controller->viewWillLayout();
    // Solved before layoutSubviews, so frames set there by hand have the last word for this pass.
    solveConstraints(this);
    layoutSubviews();
    if (controller) controller->viewDidLayout();
  }
  if (m_subviews.isEmpty()) return;
  // A subview's layout may remove or delete other subviews, or this view itself: the list
  // is walked as it was, and a view laid out only while this one lives and it is still a
  // subview (while the list is unchanged, every view in it is).
  const QPointer<View> self(this);
  // The copy shares its storage with m_subviews until that list is modified and detaches. Equal
  // data pointers therefore prove the list unchanged, and the slower contains() is needed only
  // after a change.
  const auto subs = m_subviews;
  for (View* v : subs) {
    if (!self) return;
    if (m_subviews.constData() == subs.constData() || m_subviews.contains(v)) v->layoutTree(pass);
  }
}

void View::layoutSubviews() {}

// The default answer is the present size, so sizeToFit changes nothing unless a subclass overrides
// this.
QSizeF View::sizeThatFits(const QSizeF&) const { return m_bounds.size(); }

void View::sizeToFit() {
  const QSizeF s = sizeThatFits(m_bounds.size());
  const QRectF f = frame();
  setFrame(QRectF(f.topLeft(), s));
}

void View::invalidateIntrinsicContentSize() {
  // The superview is marked, not this view, because its layout is what solves for this view's
  // frame.
  if (m_superview) m_superview->setNeedsLayout();
}

// ---------------------------------------------------------------- constraints

void View::setTranslatesAutoresizingMaskIntoConstraints(bool on) {
  m_translatesMask = on;
  if (m_superview) m_superview->setNeedsLayout();
}

// Lists only constraints whose first item is this view. Those in m_involved that start from
// another view are left out, so removeAllConstraints keeps them, while the destructor ends them
// all.
QList<std::shared_ptr<LayoutConstraint>> View::constraints() const {
  QList<std::shared_ptr<LayoutConstraint>> out;
  for (const auto& c : m_involved)
    if (c->firstItem() == this) out.append(c);
  return out;
}

void View::removeAllConstraints() { LayoutConstraint::deactivate(constraints()); }

void View::registerConstraint(const std::shared_ptr<LayoutConstraint>& c) {
  if (!m_involved.contains(c)) m_involved.append(c);
}

void View::unregisterConstraint(const std::shared_ptr<LayoutConstraint>& c) { m_involved.removeAll(c); }

void View::setContentHuggingPriority(float priority, LayoutAxis axis) {
  m_hugging[int(axis)] = priority;
  invalidateIntrinsicContentSize();
}

void View::setContentCompressionResistancePriority(float priority, LayoutAxis axis) {
  m_compression[int(axis)] = priority;
  invalidateIntrinsicContentSize();
}

// The superview's pass updates its subviews' constraints before solving, so it has to be marked
// too; marking this view covers its own subviews.
void View::setNeedsUpdateConstraints() {
  m_needsUpdateConstraints = true;
  if (m_superview) m_superview->setNeedsLayout();
  setNeedsLayout();
}

QSizeF View::systemLayoutSizeFittingSize(const QSizeF& target) const {
  return fittingSize(const_cast<View*>(this), target);
}

// ---------------------------------------------------------------- hit testing

View* View::hitTest(const QPointF& point, TouchEvent* event) {
  // The point is in this view's coordinates. Turning a view away here also shuts off everything
  // inside it, and a subview reaching outside its superview's bounds cannot be hit there.
  if (m_hidden || !m_interaction || m_alpha <= 0.01) return nullptr;
  if (!pointInside(point, event)) return nullptr;
  // From the end of the list, where the frontmost subview is, so that the one on top gets the
  // touch. With no subview hit, the view itself is the answer.
  for (auto it = m_subviews.crbegin(); it != m_subviews.crend(); ++it) {
    View* sub = *it;
    const QPointF local = sub->transformToSuperview().inverted().map(point);
    if (View* hit = sub->hitTest(local, event)) return hit;
  }
  return this;
}

bool View::pointInside(const QPointF& p, TouchEvent*) const {
  // The left and top edges are inside, the right and bottom are not: with bounds from 0 to 100, x
  // 0 hits and x 100 misses, so views side by side never both claim the shared edge.
  return p.x() >= m_bounds.x() && p.x() < m_bounds.x() + m_bounds.width() && p.y() >= m_bounds.y() &&
         p.y() < m_bounds.y() + m_bounds.height();
}

void View::addGestureRecognizer(GestureRecognizer* r) {
  if (!r || m_recognizers.contains(r)) return;
  // A recognizer serves one view at a time; without this it would stay in the old view's list as
  // well.
  if (View* old = r->view()) old->removeGestureRecognizer(r);
  m_recognizers.append(r);
  r->setParent(this);
  r->attachToView(this);
}

void View::removeGestureRecognizer(GestureRecognizer* r) {
  if (!m_recognizers.removeOne(r)) return;
  r->attachToView(nullptr);
}

QList<GestureRecognizer*> View::gestureRecognizers() const { return m_recognizers; }

bool View::gestureRecognizerShouldBegin(GestureRecognizer*) { return true; }

Responder* View::nextResponder() const {
  // The delegate comes before the superview, so a view controller set there gets its turn before
  // the event goes further up.
  if (m_delegate) return m_delegate;
  if (m_superview) return m_superview;
  return nullptr;
}

bool View::isAccessibilityElement() const { return m_axElement == 1; }

// ---------------------------------------------------------------- presentation

QVariant View::modelValue(const QString& key) const {
  if (key == kPosition) return m_center;
  if (key == kBounds) return m_bounds;
  if (key == kOpacity) return m_alpha;
  if (key == kBackground) return m_background;
  if (key == kTransform) return QVariant::fromValue(m_transform);
  return {};
}

// The value on screen now: the model's, replaced by the running animation's if there is one, with
// the layer's animations on top. In modes other than Timed a running animation is passed over and
// the model value, already the final one, is used.
QVariant View::presentationValue(const QString& key) const {
  QVariant model = modelValue(key);
  if (m_anim) {
    auto it = m_anim->running.find(key);
    if (it != m_anim->running.end() && Animator::mode() == Animator::Mode::Timed) {
      const PropertyAnimation& a = it->second;
      const qint64 now = Clock::current()->mediaTimeMs();
      model = interpolateValue(a.from, a.to, a.progressAt(now));
    }
  }
  // Layer animations on the view's own layer act on top of the view's value.
  if (m_layer->hasAnimations()) {
    // Bounds have no case here, so they come from the view's own animation or the model alone.
    if (key == kOpacity) return m_layer->presentationValue(kOpacity, model);
    if (key == kPosition) return m_layer->presentationValue(kPosition, model);
    if (key == kBackground) return m_layer->presentationValue(kBackground, model);
    if (key == kTransform) return m_layer->presentationValue(kTransform, model);
  }
  return model;
}

QRectF View::presentationFrame() const {
  if (!hasViewAnimations() && !m_layer->hasAnimations()) return frame();
  return transformToSuperview(true).mapRect(presentationValue(kBounds).toRectF());
}

// Made on first use; a null m_anim elsewhere means that the view was never animated.
ViewAnimationState& View::animationState() {
  if (!m_anim) m_anim = std::make_unique<ViewAnimationState>();
  return *m_anim;
}

// Also true outside an animation block while any property of this view is running, so a plain set
// is then recorded too.
bool View::animatesChanges() const {
  return Animator::inAnimationBlock() || (m_anim && !m_anim->running.empty());
}

bool View::hasViewAnimations() const { return runsViewAnimations() || m_layer->hasAnimations(); }

bool View::runsViewAnimations() const { return m_anim && (!m_anim->running.empty() || m_anim->transition); }

// Called before the model is written. If alpha is on its way from 0 to 1 and shows 0.4, a change
// back to 0 is recorded as 0.4 to 0, so the view does not jump.
void View::willChangeAnimatable(const QString& key, const QVariant& from, const QVariant& to) {
  Q_UNUSED(from);
  // The animation starts from what the screen shows now.
  Animator::recordChange(this, key, presentationValue(key), to);
}

}  // namespace zq::ui
