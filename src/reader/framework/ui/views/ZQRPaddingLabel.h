#pragma once
// A label whose text is drawn 2 points in from each side; its natural size is the plain
// label's plus 4 points each way.
#include "platform/ui/Label.h"

namespace zq {

class ZQRPaddingLabel : public ui::Label {
 public:
  using ui::Label::Label;
  static constexpr double kPadding = 2;

  void drawTextInRect(QPainter& painter, const QRectF& rect) override;
  QSizeF intrinsicContentSize() const override;
};

}  // namespace zq
