/*
 * Computes where content sits in a rect and how a subview's frame follows its superview's size.
 * Both are pure calculations on their arguments. Content modes either scale the size or keep it
 * and align it to an edge or the centre, while autoresizing treats the two axes separately with
 * one shared routine.
 */
#include "platform/ui/Geometry.h"

#include <algorithm>

namespace zq::ui {

QRectF contentModeRect(ContentMode mode, const QSizeF& size, const QRectF& b) {
  const double w = size.width(), h = size.height();
  switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
      return b;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
      // An empty size has no aspect ratio and would divide by zero below, so the whole bounds are
      // used.
      if (w <= 0 || h <= 0) return b;
      const double sx = b.width() / w, sy = b.height() / h;
      // For 100 × 50 in 200 × 200 the factors are 2 and 4: fit takes 2 and gives 200 × 100 at y
      // 50, fill takes 4 and gives 400 × 200 at x -100, past both sides.
      const double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
      const double cw = w * s, ch = h * s;
      return {b.x() + (b.width() - cw) / 2, b.y() + (b.height() - ch) / 2, cw, ch};
    }
    case ContentMode::Center:
      return {b.x() + (b.width() - w) / 2, b.y() + (b.height() - h) / 2, w, h};
    case ContentMode::Top:
      return {b.x() + (b.width() - w) / 2, b.y(), w, h};
    case ContentMode::Bottom:
      return {b.x() + (b.width() - w) / 2, b.bottom() - h, w, h};
    case ContentMode::Left:
      return {b.x(), b.y() + (b.height() - h) / 2, w, h};
    case ContentMode::Right:
      return {b.right() - w, b.y() + (b.height() - h) / 2, w, h};
    case ContentMode::TopLeft:
      return {b.x(), b.y(), w, h};
    case ContentMode::TopRight:
      return {b.right() - w, b.y(), w, h};
    case ContentMode::BottomLeft:
      return {b.x(), b.bottom() - h, w, h};
    case ContentMode::BottomRight:
      return {b.right() - w, b.bottom() - h, w, h};
  }
  return b;
}

namespace {

// One axis: (origin, length) of a subview, the flexible flags, and the superview's change.
void resizeAxis(double& origin, double& length, bool flexLead, bool flexSize, bool flexTrail, double oldSuper,
                double newSuper) {
  const double delta = newSuper - oldSuper;
  if (delta == 0) return;
  double parts = 0;
  if (flexLead) parts += origin;
  if (flexSize) parts += length;
  if (flexTrail) parts += oldSuper - origin - length;
  const int count = int(flexLead) + int(flexSize) + int(flexTrail);
  // With nothing flexible the origin and length stay, so the trailing gap absorbs the change.
  if (count == 0) return;
  // Proportional to the flexible parts' current lengths, or evenly when they are all 0.
  auto share = [&](double part) { return parts > 0 ? delta * part / parts : delta / count; };
  // Example: origin 20, length 60 and trailing gap 20 in 100, growing to 140 with lead and size
  // flexible. The parts add up to 80, so lead gains 10 and length 30, and the gap stays 20.
  const double lead = flexLead ? share(origin) : 0;
  const double size = flexSize ? share(length) : 0;
  origin += lead;
  length += size;
}

}  // namespace

QRectF autoresizedFrame(const QRectF& f, AutoresizingMask m, const QSizeF& oldSize, const QSizeF& newSize) {
  double x = f.x(), w = f.width(), y = f.y(), h = f.height();
  resizeAxis(x, w, m & FlexibleLeftMargin, m & FlexibleWidth, m & FlexibleRightMargin, oldSize.width(),
             newSize.width());
  resizeAxis(y, h, m & FlexibleTopMargin, m & FlexibleHeight, m & FlexibleBottomMargin, oldSize.height(),
             newSize.height());
  return {x, y, w, h};
}

}  // namespace zq::ui
