/*
 * Keeps the segments in one list and refers to them by position, with kNoSegment standing for
 * none. Setters and getters tolerate an index out of range: setters ignore it or clear the
 * selection, and getters return an empty or zero value.
 */
#pragma once
// Segments with titles or images; a tap selects one and sends value-changed. Title
// attributes per state, per-segment width (0 = shared evenly) and content offset.
#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

#include <map>

namespace zq::ui {

class SegmentedControl : public Control {
 public:
  static constexpr int kNoSegment = -1;
  explicit SegmentedControl(const QStringList& titles = {}, QObject* parent = nullptr);

  int numberOfSegments() const { return int(m_segments.size()); }
  void insertSegment(const QString& title, int index);
  void insertSegment(const Image& image, int index);
  void removeSegment(int index);
  void removeAllSegments();
  QString titleForSegment(int index) const;
  void setTitle(const QString& title, int index);
  void setImage(const Image& image, int index);
  int selectedSegmentIndex() const { return m_selected; }
  void setSelectedSegmentIndex(int index);
  bool isMomentary() const { return m_momentary; }
  // Takes effect at the next finished touch; a selection already made stays.
  void setMomentary(bool on) { m_momentary = on; }
  void setEnabledForSegment(bool enabled, int index);
  bool isEnabledForSegment(int index) const;
  double widthForSegment(int index) const;
  void setWidth(double width, int index);
  QSizeF contentOffsetForSegment(int index) const;
  void setContentOffset(const QSizeF& offset, int index);
  void setTitleTextAttributes(const TextAttributes& attributes, ControlStates state);
  TextAttributes titleTextAttributesForState(ControlStates state) const;
  // The rect of segment `index` in the bounds.
  QRectF segmentRect(int index) const;

  QSizeF intrinsicContentSize() const override;
  void drawRect(QPainter& painter, const QRectF& rect) override;
  bool beginTracking(Touch* touch, TouchEvent* event) override;
  void endTracking(Touch* touch, TouchEvent* event) override;
  QString visibleText() const override;

 private:
  // The constructor and insertSegment fill this by position, so a new or reordered field must be
  // matched there.
  struct Segment {
    QString title;
    Image image;
    // Zero marks a flexible segment; setWidth turns negative widths into zero.
    double width = 0;
    QSizeF offset;
    bool enabled = true;
  };
  int segmentAt(const QPointF& p) const;
  QList<Segment> m_segments;
  // Index of the resting selection, which insertions and removals shift along with the list.
  int m_selected = kNoSegment;
  // Index under a touch in progress, kept apart from m_selected so that an abandoned press leaves
  // the selection alone.
  int m_pressed = kNoSegment;
  bool m_momentary = false;
  // Drawing asks only for the normal and selected states.
  std::map<ControlStates, TextAttributes> m_titleAttributes;
};

}  // namespace zq::ui
