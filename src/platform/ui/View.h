#pragma once
// The base of every on-screen object: a node of our own view tree with exact
// floating-point geometry in points, its look, layout, hit testing and accessibility.
// Views live on the main thread only. A view added as a subview is owned by its
// superview; one removed from its superview is owned by the caller again.
#include "platform/ui/Geometry.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/PropertyBag.h"
#include "platform/ui/Responder.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QTransform>
#include <QVariant>
#include <map>
#include <memory>

class QPainter;

namespace zq::ui {

class Layer;
class Window;
class GestureRecognizer;
struct ViewAnimationState;

enum AccessibilityTrait : unsigned {
  TraitNone = 0,
  TraitButton = 1 << 0,
  TraitLink = 1 << 1,
  TraitImage = 1 << 2,
  TraitSelected = 1 << 3,
  TraitStaticText = 1 << 4,
  TraitHeader = 1 << 5,
  TraitNotEnabled = 1 << 6,
  TraitAdjustable = 1 << 7,
};
using AccessibilityTraits = unsigned;

class View : public Responder {
  Q_OBJECT
 public:
  explicit View(QObject* parent = nullptr);
  explicit View(const QRectF& frame, QObject* parent = nullptr);
  ~View() override;

  // ---- Geometry (points; stored exactly as set) ----
  // The frame is the bounding box of the transformed bounds in the superview.
  QRectF frame() const;
  void setFrame(const QRectF& frame);
  // The bounds origin shifts what the view shows (a scroll view's content offset).
  QRectF bounds() const { return m_bounds; }
  void setBounds(const QRectF& bounds);
  QPointF center() const { return m_center; }
  void setCenter(const QPointF& center);
  // Unit point of the bounds that sits at the centre and that transforms turn about.
  QPointF anchorPoint() const { return m_anchor; }
  void setAnchorPoint(const QPointF& anchor);
  QTransform transform() const { return m_transform; }
  void setTransform(const QTransform& transform);

  // ---- Tree ----
  View* superview() const { return m_superview; }
  const QList<View*>& subviews() const { return m_subviews; }
  void addSubview(View* view);
  void insertSubview(View* view, int index);
  void insertSubviewAbove(View* view, View* sibling);
  void insertSubviewBelow(View* view, View* sibling);
  void bringSubviewToFront(View* view);
  void sendSubviewToBack(View* view);
  void exchangeSubviews(int a, int b);
  void removeFromSuperview();
  bool isDescendantOf(const View* view) const;
  virtual Window* window() const;
  int tag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }
  // Depth-first, the receiver first.
  View* viewWithTag(int tag);

  virtual void willMoveToSuperview(View* newSuperview) { Q_UNUSED(newSuperview); }
  virtual void didMoveToSuperview() {}
  virtual void willMoveToWindow(Window* newWindow) { Q_UNUSED(newWindow); }
  virtual void didMoveToWindow() {}
  virtual void didAddSubview(View* view) { Q_UNUSED(view); }
  virtual void willRemoveSubview(View* view) { Q_UNUSED(view); }

  // Conversion between any two views, across windows too (null = screen coordinates).
  QPointF convertPointTo(const QPointF& point, const View* to) const;
  QPointF convertPointFrom(const QPointF& point, const View* from) const;
  QRectF convertRectTo(const QRectF& rect, const View* to) const;
  QRectF convertRectFrom(const QRectF& rect, const View* from) const;
  // Maps this view's bounds coordinates to screen points (model values).
  QTransform transformToScreen() const;
  // Maps bounds coordinates to the superview's bounds coordinates.
  QTransform transformToSuperview(bool presentation = false) const;

  AutoresizingMask autoresizingMask() const { return m_autoresizing; }
  void setAutoresizingMask(AutoresizingMask mask) { m_autoresizing = mask; }
  bool autoresizesSubviews() const { return m_autoresizesSubviews; }
  void setAutoresizesSubviews(bool on) { m_autoresizesSubviews = on; }

  // ---- Look ----
  QColor backgroundColor() const { return m_background; }
  void setBackgroundColor(const QColor& color);
  double alpha() const { return m_alpha; }
  void setAlpha(double alpha);
  bool isHidden() const { return m_hidden; }
  void setHidden(bool hidden);
  bool isOpaque() const { return m_opaque; }
  void setOpaque(bool opaque) { m_opaque = opaque; }
  bool clipsToBounds() const;
  void setClipsToBounds(bool clips);
  ContentMode contentMode() const { return m_contentMode; }
  void setContentMode(ContentMode mode);
  QColor tintColor() const;  // inherited from the superview when not set
  void setTintColor(const QColor& color);
  Layer& layer() const { return *m_layer; }

  // Whether drawRect reads what is already drawn behind the view (blur); the renderer
  // then gives it the backdrop even when the view is drawn apart for group opacity.
  virtual bool wantsBackdrop() const { return false; }
  // Custom drawing in bounds coordinates; setNeedsDisplay asks for a redraw.
  virtual void drawRect(QPainter& painter, const QRectF& rect);
  // A rect (bounds coordinates) that drawRect, drawn now with `painter` into `bounds`, is
  // sure to cover with fully opaque pixels; the renderer leaves out what the view's own
  // shadow would draw there. Empty when not known (the default). A subclass that draws
  // otherwise than its base says so here too.
  virtual QRectF opaqueContentRect(const QPainter& painter, const QRectF& bounds) const {
    Q_UNUSED(painter);
    Q_UNUSED(bounds);
    return {};
  }
  // Drawing over the subviews (below the border), e.g. scroll indicators.
  virtual void drawOverlay(QPainter& painter, const QRectF& rect) {
    Q_UNUSED(painter);
    Q_UNUSED(rect);
  }
  void setNeedsDisplay();

  // ---- Layout ----
  void setNeedsLayout();
  bool needsLayout() const { return m_needsLayout; }
  // Lays out this view now if it is marked, then its subviews, top-down.
  void layoutIfNeeded();
  virtual void layoutSubviews();
  virtual QSizeF sizeThatFits(const QSizeF& size) const;
  void sizeToFit();
  // (-1, -1) means "no intrinsic size" on that axis.
  virtual QSizeF intrinsicContentSize() const { return {-1, -1}; }
  // A change of text, font, title or image: the superview lays out again.
  void invalidateIntrinsicContentSize();
  // The intrinsic size when the width is `width` (multi-line text grows downwards).
  virtual QSizeF intrinsicContentSizeForWidth(double width) const {
    Q_UNUSED(width);
    return intrinsicContentSize();
  }

  // ---- Constraints (see LayoutConstraint.h) ----
  // Off: the superview's layout pass places this view by its constraints.
  bool translatesAutoresizingMaskIntoConstraints() const { return m_translatesMask; }
  void setTranslatesAutoresizingMaskIntoConstraints(bool on);
  // Active constraints whose first item is this view.
  QList<std::shared_ptr<LayoutConstraint>> constraints() const;
  // Deactivates every constraint whose first item is this view (before remaking them).
  void removeAllConstraints();
  // Active constraints that mention this view.
  const QList<std::shared_ptr<LayoutConstraint>>& involvedConstraints() const { return m_involved; }
  float contentHuggingPriority(LayoutAxis axis) const { return m_hugging[int(axis)]; }
  void setContentHuggingPriority(float priority, LayoutAxis axis);
  float contentCompressionResistancePriority(LayoutAxis axis) const { return m_compression[int(axis)]; }
  void setContentCompressionResistancePriority(float priority, LayoutAxis axis);
  // Anchors for making constraints (see LayoutAnchor).
  XAxisAnchor leftAnchor() { return {this, LayoutAttribute::Left}; }
  XAxisAnchor rightAnchor() { return {this, LayoutAttribute::Right}; }
  XAxisAnchor leadingAnchor() { return {this, LayoutAttribute::Leading}; }
  XAxisAnchor trailingAnchor() { return {this, LayoutAttribute::Trailing}; }
  XAxisAnchor centerXAnchor() { return {this, LayoutAttribute::CenterX}; }
  YAxisAnchor topAnchor() { return {this, LayoutAttribute::Top}; }
  YAxisAnchor bottomAnchor() { return {this, LayoutAttribute::Bottom}; }
  YAxisAnchor centerYAnchor() { return {this, LayoutAttribute::CenterY}; }
  DimensionAnchor widthAnchor() { return {this, LayoutAttribute::Width}; }
  DimensionAnchor heightAnchor() { return {this, LayoutAttribute::Height}; }
  // Called in the layout pass before constraints are solved when asked for.
  virtual void updateConstraints() {}
  void setNeedsUpdateConstraints();
  // The size this view needs for its constraints and its subviews' intrinsic sizes,
  // with the sides of `target` that are ≥ 0 held fixed (the fitting height of a cell).
  QSizeF systemLayoutSizeFittingSize(const QSizeF& target) const;
  void registerConstraint(const std::shared_ptr<LayoutConstraint>& c);
  void unregisterConstraint(const std::shared_ptr<LayoutConstraint>& c);

  // ---- Hit testing and touches ----
  virtual View* hitTest(const QPointF& point, TouchEvent* event);
  // Half-open: x in [minX, maxX), y in [minY, maxY).
  virtual bool pointInside(const QPointF& point, TouchEvent* event) const;
  bool isUserInteractionEnabled() const { return m_interaction; }
  void setUserInteractionEnabled(bool on) { m_interaction = on; }
  bool isMultipleTouchEnabled() const { return m_multipleTouch; }
  void setMultipleTouchEnabled(bool on) { m_multipleTouch = on; }
  bool isExclusiveTouch() const { return m_exclusiveTouch; }
  void setExclusiveTouch(bool on) { m_exclusiveTouch = on; }

  void addGestureRecognizer(GestureRecognizer* recognizer);
  void removeGestureRecognizer(GestureRecognizer* recognizer);
  QList<GestureRecognizer*> gestureRecognizers() const;
  // Whether `recognizer` (of this view or an ancestor) may begin; false keeps it from
  // taking a touch that belongs to this view (controls refuse ancestors' single taps).
  virtual bool gestureRecognizerShouldBegin(GestureRecognizer* recognizer);

  // ---- Responder chain ----
  // A root view's controller (set by the controller layer) is its next responder.
  Responder* viewDelegate() const { return m_delegate; }
  void setViewDelegate(Responder* controller) { m_delegate = controller; }
  Responder* nextResponder() const override;
  // The window's first responder resigns if it is this view or lies inside it (a field's
  // keyboard goes with it); true when nothing inside is first responder any more.
  bool endEditing();

  // ---- Accessibility (getters computed per request; override to compute) ----
  virtual bool isAccessibilityElement() const;
  void setIsAccessibilityElement(bool on) { m_axElement = on ? 1 : 0; }
  virtual QString accessibilityLabel() const { return m_axLabel; }
  void setAccessibilityLabel(const QString& label) { m_axLabel = label; }
  virtual QString accessibilityHint() const { return m_axHint; }
  void setAccessibilityHint(const QString& hint) { m_axHint = hint; }
  virtual QString accessibilityValue() const { return m_axValue; }
  void setAccessibilityValue(const QString& value) { m_axValue = value; }
  virtual AccessibilityTraits accessibilityTraits() const { return m_axTraits; }
  void setAccessibilityTraits(AccessibilityTraits traits) { m_axTraits = traits; }
  // Container protocol: elements of a container that is not itself an element.
  static constexpr int kNotFound = -1;
  virtual int accessibilityElementCount() const { return -1; }
  virtual View* accessibilityElementAt(int index) const { Q_UNUSED(index); return nullptr; }
  virtual int indexOfAccessibilityElement(const View* element) const { Q_UNUSED(element); return kNotFound; }

  // The text a person reads on this view (labels, titles, fields), for finding and dumps.
  virtual QString visibleText() const { return {}; }
  // The visible text of the views inside that show text (labels, buttons, fields; the
  // nearest one down each branch), in reading order, joined by spaces; hidden views are
  // skipped. Containers such as cells answer this as their visible text.
  QString textOfSubviews() const;

  PropertyBag& associated() { return m_bag; }
  const PropertyBag& associated() const { return m_bag; }

  // ---- Presentation (what the screen shows while animations run) ----
  QVariant modelValue(const QString& key) const;
  QVariant presentationValue(const QString& key) const;
  QRectF presentationFrame() const;
  double presentationAlpha() const { return presentationValue(QStringLiteral("opacity")).toDouble(); }
  ViewAnimationState& animationState();
  bool hasViewAnimations() const;
  // Whether an animation of the view's own properties (or a transition) runs, its layer's
  // animations aside.
  bool runsViewAnimations() const;

 protected:
  Window* responderWindow() const override { return window(); }
  // -1 when isAccessibilityElement was never set (the class default applies), else 0/1.
  int accessibilityElementSetting() const { return m_axElement; }
  // Hook for subclasses when their bounds size changed (after autoresizing).
  virtual void boundsSizeChanged(const QSizeF& oldSize) { Q_UNUSED(oldSize); }
  // Stores `value` under `key` for an animation block that is open, if any.
  void willChangeAnimatable(const QString& key, const QVariant& from, const QVariant& to);
  // Whether a change must go through the animator (a block is open, or one runs here).
  bool animatesChanges() const;

 private:
  friend class Window;
  friend class LayoutScheduler;
  void attachSubview(View* view, int index);
  void detachFromSuperview();
  void propagateWindow(Window* oldWindow, Window* newWindow, bool willPhase);
  void applyBoundsChange(const QRectF& oldBounds);
  void markLayoutScheduled();
  void layoutTree(quint64 pass);

  QPointF m_center;
  QRectF m_bounds;
  QPointF m_frameOrigin;  // kept exactly as set while the transform is the identity
  QPointF m_anchor{0.5, 0.5};
  QTransform m_transform;

  View* m_superview = nullptr;
  QList<View*> m_subviews;
  int m_tag = 0;
  AutoresizingMask m_autoresizing = AutoresizingNone;
  bool m_autoresizesSubviews = true;

  QColor m_background = Qt::transparent;
  QColor m_tint;
  double m_alpha = 1;
  bool m_hidden = false;
  bool m_opaque = true;
  ContentMode m_contentMode = ContentMode::ScaleToFill;
  std::unique_ptr<Layer> m_layer;

  bool m_needsLayout = true;
  quint64 m_layoutCleanAt = 0;  // the layout marks (setNeedsLayout calls) when a walk from here left nothing to do
  bool m_needsUpdateConstraints = false;
  bool m_translatesMask = true;
  float m_hugging[2] = {250, 250};
  float m_compression[2] = {750, 750};
  QList<std::shared_ptr<LayoutConstraint>> m_involved;
  quint64 m_layoutPass = 0;
  bool m_interaction = true;
  bool m_multipleTouch = false;
  bool m_exclusiveTouch = false;
  QList<GestureRecognizer*> m_recognizers;
  QPointer<Responder> m_delegate;  // the controller; it may go first

  int m_axElement = -1;  // -1: the class default
  QString m_axLabel, m_axHint, m_axValue;
  AccessibilityTraits m_axTraits = TraitNone;
  PropertyBag m_bag;
  std::unique_ptr<ViewAnimationState> m_anim;
};

}  // namespace zq::ui
