#pragma once
// Row labels are given boxes a little lower than a line of their font (a 17-point title
// in 18 points, 12-point details in 14). A label of the view layer clips its text to its
// bounds; these draw the whole glyphs, which overflow the box evenly above and below, so
// the boxes keep their sizes and the text is never cut.
#include "platform/ui/Label.h"

class QPainter;

namespace zq {

template <typename LabelType>
class UnclippedText : public LabelType {
 public:
  using LabelType::LabelType;
  void drawRect(QPainter& painter, const QRectF& rect) override {
    Q_UNUSED(rect);
    if (this->text().isEmpty()) return;
    this->drawTextInRect(painter, this->textRectForBounds(this->bounds(), this->numberOfLines()));
  }
};

}  // namespace zq
