/*
 * Draws a row of segments and turns a press and release on the same enabled one into a selection.
 * The geometry all comes from segmentRect, which drawing and hit testing share, so what shows and
 * what responds stay aligned. A touch sets m_pressed in beginTracking, drawRect shows it as a
 * light fill, and endTracking clears it and may move m_selected and send value-changed. Calls that
 * change the list also adjust m_selected, so that it keeps naming the same segment.
 */
#include "platform/ui/SegmentedControl.h"

#include "platform/ui/TextMetrics.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace zq::ui {

SegmentedControl::SegmentedControl(const QStringList& titles, QObject* parent) : Control(parent) {
  setOpaque(false);
  for (const QString& t : titles) m_segments.append(Segment{t, {}, 0, {}, true});
  // The size is computed from the titles, so the segments must be in the list first.
  setFrame(QRectF(QPointF(0, 0), intrinsicContentSize()));
}

void SegmentedControl::insertSegment(const QString& title, int index) {
  // An index past either end is pulled to it, so a large index appends. The cast gives std::clamp
  // three arguments of one type.
  m_segments.insert(std::clamp(index, 0, int(m_segments.size())), Segment{title, {}, 0, {}, true});
  // The selection follows its segment: with 1 selected, an insert at 0 or 1 moves it to 2, and an
  // insert at 2 leaves it. The unclamped index gives the same result, since a negative one is
  // below any selection and one past the end is above it.
  if (m_selected >= index && m_selected != kNoSegment) ++m_selected;
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

void SegmentedControl::insertSegment(const Image& image, int index) {
  m_segments.insert(std::clamp(index, 0, int(m_segments.size())), Segment{{}, image, 0, {}, true});
  if (m_selected >= index && m_selected != kNoSegment) ++m_selected;
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

void SegmentedControl::removeSegment(int index) {
  if (index < 0 || index >= m_segments.size()) return;
  m_segments.removeAt(index);
  // Removing the selected segment leaves nothing selected rather than passing the selection to a
  // neighbour. Removing an earlier one shifts it: with 2 selected, removing 0 makes it 1.
  if (m_selected == index) m_selected = kNoSegment;
  else if (m_selected > index) --m_selected;
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

void SegmentedControl::removeAllSegments() {
  m_segments.clear();
  m_selected = kNoSegment;
  setNeedsDisplay();
}

QString SegmentedControl::titleForSegment(int index) const {
  return index >= 0 && index < m_segments.size() ? m_segments[index].title : QString();
}

void SegmentedControl::setTitle(const QString& title, int index) {
  if (index < 0 || index >= m_segments.size()) return;
  m_segments[index].title = title;
  // A segment shows either a title or an image, and drawRect prefers the image, so the old image
  // must go or the new title would not appear.
  m_segments[index].image = Image();
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

void SegmentedControl::setImage(const Image& image, int index) {
  if (index < 0 || index >= m_segments.size()) return;
  m_segments[index].image = image;
  m_segments[index].title.clear();
  setNeedsDisplay();
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
  // An index out of range clears the selection. No value-changed is sent from here; only a
  // finished touch sends it.
  m_selected = (index >= 0 && index < m_segments.size()) ? index : kNoSegment;
  setNeedsDisplay();
}

void SegmentedControl::setEnabledForSegment(bool enabled, int index) {
  if (index < 0 || index >= m_segments.size()) return;
  m_segments[index].enabled = enabled;
  setNeedsDisplay();
}

bool SegmentedControl::isEnabledForSegment(int index) const {
  return index >= 0 && index < m_segments.size() && m_segments[index].enabled;
}

double SegmentedControl::widthForSegment(int index) const {
  return index >= 0 && index < m_segments.size() ? m_segments[index].width : 0;
}

void SegmentedControl::setWidth(double width, int index) {
  if (index < 0 || index >= m_segments.size()) return;
  m_segments[index].width = std::max(0.0, width);
  setNeedsDisplay();
}

QSizeF SegmentedControl::contentOffsetForSegment(int index) const {
  return index >= 0 && index < m_segments.size() ? m_segments[index].offset : QSizeF();
}

void SegmentedControl::setContentOffset(const QSizeF& offset, int index) {
  if (index < 0 || index >= m_segments.size()) return;
  m_segments[index].offset = offset;
  setNeedsDisplay();
}

void SegmentedControl::setTitleTextAttributes(const TextAttributes& attributes, ControlStates state) {
  m_titleAttributes[state] = attributes;
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

TextAttributes SegmentedControl::titleTextAttributesForState(ControlStates state) const {
  TextAttributes a;
  // Starting from a default font guarantees that the callers can dereference a.font. The normal
  // attributes are merged next and the state's own last. The lookup is by exact state, so a
  // combined state finds only attributes set for that same combination.
  a.font = TextMetrics::shared().font(13);
  if (auto it = m_titleAttributes.find(StateNormal); it != m_titleAttributes.end()) a.merge(it->second);
  if (state != StateNormal)
    if (auto it = m_titleAttributes.find(state); it != m_titleAttributes.end()) a.merge(it->second);
  return a;
}

QRectF SegmentedControl::segmentRect(int index) const {
  const QRectF b = bounds();
  double fixed = 0;
  int flexible = 0;
  for (const Segment& s : m_segments) {
    if (s.width > 0) fixed += s.width;
    else ++flexible;
  }
  // Segments without a width of their own split what the fixed ones leave. In bounds 320 wide with
  // widths 100, 0 and 0, the share is 220 / 2 = 110 and the third segment starts at 210. If the
  // fixed widths already exceed the bounds, the share is 0.
  const double share = flexible > 0 ? std::max(0.0, b.width() - fixed) / flexible : 0;
  double x = b.x();
  for (int i = 0; i < m_segments.size(); ++i) {
    const double w = m_segments[i].width > 0 ? m_segments[i].width : share;
    if (i == index) return QRectF(x, b.y(), w, b.height());
    x += w;
  }
  return {};
}

int SegmentedControl::segmentAt(const QPointF& p) const {
  for (int i = 0; i < m_segments.size(); ++i) {
    const QRectF r = segmentRect(i);
    // The right edge is exclusive, so a point on a shared border belongs to the segment on its
    // right. Only x is compared; endTracking relies on isTouchInside for the rest.
    if (p.x() >= r.left() && p.x() < r.right()) return i;
  }
  return kNoSegment;
}

QSizeF SegmentedControl::intrinsicContentSize() const {
  double widest = 0;
  auto& m = TextMetrics::shared();
  const TextAttributes a = titleTextAttributesForState(StateNormal);
  for (const Segment& s : m_segments)
    widest = std::max(widest, s.image.isNull() ? m.advance(s.title, *a.font, a.kern.value_or(0)) : s.image.size().width());
  // Every segment is allotted the widest content plus 16, so three segments whose widest title is
  // 40 ask for 168 by 29.
  return {(widest + 16) * m_segments.size(), 29};
}

void SegmentedControl::drawRect(QPainter& p, const QRectF& rect) {
  const QColor tint = tintColor();
  QPainterPath outline;
  outline.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  auto& metrics = TextMetrics::shared();
  for (int i = 0; i < m_segments.size(); ++i) {
    const QRectF r = segmentRect(i);
    const bool selected = i == m_selected || i == m_pressed;
    if (selected) {
      p.save();
      // Clipping to the outline keeps the fill of the first and last segments inside the rounded
      // corners. The save and restore confine the clip to this fill.
      p.setClipPath(outline);
      QColor fill = tint;
      // A pressed segment that is not yet selected gets a faint tint; one already selected keeps
      // the full fill while pressed.
      if (i == m_pressed && i != m_selected) fill.setAlphaF(0.2f);
      p.fillRect(r, fill);
      p.restore();
    }
    // A one-point divider centred on the border; the first segment has none because the outline
    // edges it.
    if (i > 0) p.fillRect(QRectF(r.x() - 0.5, r.y(), 1, r.height()), tint);
    const Segment& s = m_segments[i];
    const QPointF off(s.offset.width(), s.offset.height());
    if (!s.image.isNull()) {
      s.image.draw(p, contentModeRect(ContentMode::Center, s.image.size(), r).translated(off));
      continue;
    }
    TextAttributes a = titleTextAttributesForState(i == m_selected ? StateSelected : StateNormal);
    // A colour from the title attributes wins over the default, white on the selected fill and the
    // tint elsewhere. Grey for a disabled segment then overrides both. After these lines a.color
    // is set, which the draw call below depends on.
    if (!a.color) a.color = (i == m_selected) ? QColor(Qt::white) : tint;
    if (!s.enabled) a.color = QColor(0x8e, 0x8e, 0x93);
    const QSizeF size = metrics.singleLineSize(s.title, *a.font, a.kern.value_or(0));
    TextLayoutOptions o;
    const TextLayout l = metrics.layout(AttributedString(s.title, a), o);
    metrics.draw(p, l, QPointF(r.x() + (r.width() - size.width()) / 2, r.y() + (r.height() - size.height()) / 2) + off,
                 *a.color);
  }
  // Stroked last so that the fills and dividers do not cover the border.
  p.setPen(QPen(tint, 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(outline);
}

bool SegmentedControl::beginTracking(Touch* touch, TouchEvent*) {
  const int i = segmentAt(touch->locationInView(this));
  // A point outside the segments gives kNoSegment, which isEnabledForSegment reports as disabled,
  // so misses and disabled segments are refused alike.
  m_pressed = isEnabledForSegment(i) ? i : kNoSegment;
  setNeedsDisplay();
  return m_pressed != kNoSegment;
}

void SegmentedControl::endTracking(Touch* touch, TouchEvent*) {
  const int i = segmentAt(touch->locationInView(this));
  // Copied before the reset, because the highlight must go whatever the outcome while the
  // comparison below still needs the index. Sliding to another segment before letting go selects
  // nothing.
  const int pressed = m_pressed;
  m_pressed = kNoSegment;
  setNeedsDisplay();
  if (!isTouchInside() || i != pressed || i == kNoSegment) return;
  if (m_momentary) {
    m_selected = kNoSegment;
    sendActionsForControlEvents(ValueChanged);
    return;
  }
  // Tapping the segment that is already selected changes nothing, so no event goes out.
  if (i == m_selected) return;
  m_selected = i;
  sendActionsForControlEvents(ValueChanged);
}

QString SegmentedControl::visibleText() const {
  QStringList titles;
  for (const Segment& s : m_segments) titles << s.title;
  return titles.join(QLatin1Char(' '));
}

}  // namespace zq::ui
