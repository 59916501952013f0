#pragma once
// A label whose text sits at the top (0), in the middle (1, and any other value) or at
// the bottom (2) of its bounds.
#include "platform/ui/Label.h"

namespace zq {

class VerticallyAlignedLabel : public ui::Label {
 public:
  enum : qint32 { VerticalAlignmentTop = 0, VerticalAlignmentMiddle = 1, VerticalAlignmentBottom = 2 };
  explicit VerticallyAlignedLabel(const QRectF& frame = QRectF(), QObject* parent = nullptr);

  qint32 verticalAlignment() const { return m_alignment; }
  void setVerticalAlignment(qint32 alignment);

  QRectF textRectForBounds(const QRectF& bounds, int lines) const override;
  void drawTextInRect(QPainter& painter, const QRectF& rect) override;

 private:
  qint32 m_alignment = VerticalAlignmentMiddle;
};

}  // namespace zq
