/*
 * Moves the text rectangle the base label computes to the top, middle or bottom of the bounds, and
 * draws the text in that moved rectangle.
 */
#include "widgets/ui/controls/VerticallyAlignedLabel.h"

namespace zq {

VerticallyAlignedLabel::VerticallyAlignedLabel(const QRectF& frame, QObject* parent) : Label(parent) {
  setFrame(frame);
}

void VerticallyAlignedLabel::setVerticalAlignment(qint32 alignment) {
  m_alignment = alignment;
  setNeedsDisplay();
}

QRectF VerticallyAlignedLabel::textRectForBounds(const QRectF& b, int lines) const {
  QRectF r = Label::textRectForBounds(b, lines);
  switch (m_alignment) {
    case VerticalAlignmentTop: r.moveTop(b.y()); break;
    case VerticalAlignmentBottom: r.moveTop(b.y() + b.height() - r.height()); break;
    // Values other than top and bottom centre the text: 20 high in bounds 50 high starts 15 below
    // the upper edge.
    default: r.moveTop(b.y() + (b.height() - r.height()) / 2); break;
  }
  return r;
}

void VerticallyAlignedLabel::drawTextInRect(QPainter& painter, const QRectF& rect) {
  Label::drawTextInRect(painter, textRectForBounds(rect, numberOfLines()));
}

}  // namespace zq
