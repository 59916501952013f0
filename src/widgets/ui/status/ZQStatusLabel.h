#pragma once
// A label for the status views' fixed frames, which are a little lower than the app
// font's lines: it draws its text centred on its bounds without clipping it, as many
// lines as the frame was made for (its height over 1.2 × the font size, at least one).
#include "platform/ui/Label.h"

namespace zq {

class ZQStatusLabel : public ui::Label {
 public:
  using Label::Label;
  void drawRect(QPainter& painter, const QRectF& rect) override;
};

}  // namespace zq
