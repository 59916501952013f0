#pragma once
// Value types of the view layer: insets, content modes, resizing masks and the helpers
// that place content in a rect. All geometry is in points, as doubles, never rounded.
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace zq::ui {

struct EdgeInsets {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;

  // `rect` shrunk by the insets (negative insets grow it).
  QRectF inset(const QRectF& rect) const {
    return QRectF(rect.x() + left, rect.y() + top, rect.width() - left - right, rect.height() - top - bottom);
  }
  bool operator==(const EdgeInsets&) const = default;
};

enum class ContentMode {
  ScaleToFill,
  ScaleAspectFit,
  ScaleAspectFill,
  Redraw,
  Center,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
};

// Where content of `contentSize` goes inside `bounds` for `mode` (exact, unrounded).
QRectF contentModeRect(ContentMode mode, const QSizeF& contentSize, const QRectF& bounds);

enum AutoresizingFlag : unsigned {
  AutoresizingNone = 0,
  FlexibleLeftMargin = 1 << 0,
  FlexibleWidth = 1 << 1,
  FlexibleRightMargin = 1 << 2,
  FlexibleTopMargin = 1 << 3,
  FlexibleHeight = 1 << 4,
  FlexibleBottomMargin = 1 << 5,
};
using AutoresizingMask = unsigned;

// The frame a subview with `mask` gets when its superview's size goes from `oldSize` to
// `newSize`: the change is shared among the flexible parts of the axis in proportion to
// their lengths (evenly when they are all 0).
QRectF autoresizedFrame(const QRectF& frame, AutoresizingMask mask, const QSizeF& oldSize, const QSizeF& newSize);

}  // namespace zq::ui
