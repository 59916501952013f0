#pragma once
// A view whose bounds origin is its content offset. Fingers drag it (half the finger's
// distance past an edge when bouncing), it decelerates on the process clock (0.998 per
// ms) or lands on a page, and it tells its delegate in order: did-scroll,
// will-begin-dragging, will-end-dragging (velocity, target), did-end-dragging
// (decelerate), will-begin-decelerating, did-end-decelerating. While it tracks or
// decelerates the main loop is in tracking mode.
// Programmatic offsets are never clamped; setting insets never moves the offset.
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

namespace zq::ui {

class ScrollView;
class PanGestureRecognizer;

class ScrollViewDelegate {
 public:
  virtual ~ScrollViewDelegate() = default;
  virtual void scrollViewDidScroll(ScrollView*) {}
  virtual void scrollViewWillBeginDragging(ScrollView*) {}
  // `velocity` in points per millisecond (positive when the offset grows); the target
  // offset may be changed.
  virtual void scrollViewWillEndDragging(ScrollView*, const QPointF& velocity, QPointF* targetContentOffset) {
    Q_UNUSED(velocity);
    Q_UNUSED(targetContentOffset);
  }
  virtual void scrollViewDidEndDragging(ScrollView*, bool decelerate) { Q_UNUSED(decelerate); }
  virtual void scrollViewWillBeginDecelerating(ScrollView*) {}
  virtual void scrollViewDidEndDecelerating(ScrollView*) {}
  virtual void scrollViewDidEndScrollingAnimation(ScrollView*) {}
  virtual View* viewForZooming(ScrollView*) { return nullptr; }
  virtual void scrollViewDidZoom(ScrollView*) {}
  virtual bool scrollViewShouldScrollToTop(ScrollView*) { return true; }
  virtual void scrollViewDidScrollToTop(ScrollView*) {}
};

enum class KeyboardDismissMode { None, OnDrag, Interactive };

class ScrollView : public View {
  Q_OBJECT
 public:
  explicit ScrollView(QObject* parent = nullptr);
  ~ScrollView() override;

  // The delegate is not owned; with an `owner`, calls stop once the owner is gone.
  void setDelegate(ScrollViewDelegate* delegate, QObject* owner = nullptr);
  ScrollViewDelegate* delegate() const;

  // Observers beside the one delegate (pull-to-refresh, pickers), any number, each called
  // while its `owner` lives and before the delegate hears of the same event. The offset
  // observer hears every change of the content offset, programmatic ones too; the
  // content-size observer every change of the content size; the drag observer the begin
  // (true) and end (false) of a drag, the end before the resting offset is chosen, so an
  // inset changed there is where the release settles.
  using OffsetObserver = std::function<void(const QPointF& oldOffset, const QPointF& newOffset)>;
  using SizeObserver = std::function<void(const QSizeF& oldSize, const QSizeF& newSize)>;
  using DragObserver = std::function<void(bool began)>;
  void observeContentOffset(QObject* owner, OffsetObserver observer);
  void observeContentSize(QObject* owner, SizeObserver observer);
  void observeDragging(QObject* owner, DragObserver observer);
  // Removes every observer that `owner` added.
  void removeObservers(QObject* owner);

  // Whether the view lists no item at all: a table without a row says so; a plain scroll
  // view never does. Item observers hear each time a list has counted its items again
  // (after a reload or an update), whether or not the count changed.
  virtual bool listsNoItems() const { return false; }
  using ItemsObserver = std::function<void()>;
  void observeItems(QObject* owner, ItemsObserver observer);

  QSizeF contentSize() const { return m_contentSize; }
  void setContentSize(const QSizeF& size);
  QPointF contentOffset() const { return bounds().topLeft(); }
  void setContentOffset(const QPointF& offset);
  void setContentOffset(const QPointF& offset, bool animated);
  EdgeInsets contentInset() const { return m_inset; }
  void setContentInset(const EdgeInsets& inset);
  EdgeInsets scrollIndicatorInsets() const { return m_indicatorInset; }
  void setScrollIndicatorInsets(const EdgeInsets& inset) { m_indicatorInset = inset; }

  // The offsets a finger can rest at: −inset … content + inset − bounds (per axis).
  QPointF minimumContentOffset() const;
  QPointF maximumContentOffset() const;

  bool bounces() const { return m_bounces; }
  void setBounces(bool on) { m_bounces = on; }
  bool alwaysBounceVertical() const { return m_alwaysV; }
  void setAlwaysBounceVertical(bool on);
  bool alwaysBounceHorizontal() const { return m_alwaysH; }
  void setAlwaysBounceHorizontal(bool on);
  bool isPagingEnabled() const { return m_paging; }
  void setPagingEnabled(bool on) { m_paging = on; }
  bool isScrollEnabled() const { return m_scrollEnabled; }
  void setScrollEnabled(bool on);
  bool showsVerticalScrollIndicator() const { return m_showsV; }
  void setShowsVerticalScrollIndicator(bool on) { m_showsV = on; }
  bool showsHorizontalScrollIndicator() const { return m_showsH; }
  void setShowsHorizontalScrollIndicator(bool on) { m_showsH = on; }
  bool scrollsToTop() const { return m_scrollsToTop; }
  void setScrollsToTop(bool on) { m_scrollsToTop = on; }
  bool delaysContentTouches() const { return m_delaysContent; }
  void setDelaysContentTouches(bool on);
  bool canCancelContentTouches() const { return m_canCancel; }
  void setCanCancelContentTouches(bool on);
  KeyboardDismissMode keyboardDismissMode() const { return m_dismissMode; }
  void setKeyboardDismissMode(KeyboardDismissMode mode) { m_dismissMode = mode; }

  bool isTracking() const { return m_tracking; }
  bool isDragging() const { return m_dragging; }
  bool isDecelerating() const { return m_decelerating; }
  // Whether its content moves now: dragged, decelerating or scrolling to an offset.
  bool isMoving() const { return m_dragging || m_decelerating || m_animatingScroll; }

  void scrollRectToVisible(const QRectF& rect, bool animated);
  // The status-bar tap: scrolls to the top if allowed.
  bool scrollToTop();

  // Zoom: the delegate's view for zooming is scaled; the content size follows.
  double minimumZoomScale() const { return m_minZoom; }
  void setMinimumZoomScale(double s) { m_minZoom = s; }
  double maximumZoomScale() const { return m_maxZoom; }
  void setMaximumZoomScale(double s) { m_maxZoom = s; }
  double zoomScale() const { return m_zoom; }
  void setZoomScale(double scale, bool animated = false);
  void zoomToRect(const QRectF& rect, bool animated);

  PanGestureRecognizer* panGestureRecognizer() const { return m_pan; }

  // The drag pipeline (fingers through the pan recogniser, or the test driver):
  // `translation` is the finger's total movement since the drag began, in points.
  void beginDragging();
  void dragTo(const QPointF& translation);
  // `velocity` is the finger's, in points per second.
  void endDragging(const QPointF& fingerVelocity);
  // Stops a deceleration or scrolling animation where it is.
  void stopScrolling();

  View* hitTest(const QPointF& point, TouchEvent* event) override;
  // The indicators show while the view moves.
  void drawOverlay(QPainter& painter, const QRectF& rect) override;

 protected:
  void boundsSizeChanged(const QSizeF& oldSize) override;
  // Called on every change of the content offset, before the delegate hears of it
  // (tables and collections re-tile their cells from here).
  virtual void contentOffsetDidChange() {}
  // Moves the offset by `delta` because the content above it grew or shrank: what shows
  // stays in place, and a drag, deceleration or scrolling animation in progress carries
  // on from the new offset.
  void shiftContentOffset(const QPointF& delta);
  // Tells the item observers that the items were counted again.
  void itemsCounted();

 private:
  bool canScrollHorizontally() const;
  bool canScrollVertically() const;
  void updatePanAxes();
  void updateContentTouchDelay();
  void didScroll(const QPointF& oldOffset);
  template <typename List, typename... Args>
  void tellObservers(List& list, Args&&... args);
  void startMotion(const QPointF& target, double ratePerMs, bool deceleration);
  void step();
  void finishMotion();
  double rubber(double logical, double lo, double hi) const;
  template <typename Fn>
  void notify(Fn fn);

  WeakDelegate<ScrollViewDelegate> m_delegate;
  std::vector<std::pair<QPointer<QObject>, OffsetObserver>> m_offsetObservers;
  std::vector<std::pair<QPointer<QObject>, SizeObserver>> m_sizeObservers;
  std::vector<std::pair<QPointer<QObject>, DragObserver>> m_dragObservers;
  std::vector<std::pair<QPointer<QObject>, ItemsObserver>> m_itemsObservers;
  QSizeF m_contentSize;
  EdgeInsets m_inset, m_indicatorInset;
  bool m_bounces = true, m_alwaysV = false, m_alwaysH = false, m_paging = false, m_scrollEnabled = true;
  bool m_showsV = true, m_showsH = true, m_scrollsToTop = true, m_delaysContent = true, m_canCancel = true;
  KeyboardDismissMode m_dismissMode = KeyboardDismissMode::None;
  bool m_tracking = false, m_dragging = false, m_decelerating = false, m_animatingScroll = false;
  bool m_holdsTracking = false;  // this view's share of the run loop's tracking mode
  QPointF m_dragStart;
  QPointF m_motionStart, m_motionTarget;
  double m_motionRate = 0.998;
  qint64 m_motionBegin = 0;
  quint64 m_stepTimer = 0;
  double m_zoom = 1, m_minZoom = 1, m_maxZoom = 1;
  PanGestureRecognizer* m_pan = nullptr;
};

}  // namespace zq::ui
