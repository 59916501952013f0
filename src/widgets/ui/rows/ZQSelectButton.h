#pragma once
// A button showing "choose" normally and "pitchon" while selected (the button's own
// selected state); the feedback form chooses between whole book and one chapter with two.
#include "platform/ui/Button.h"

namespace zq {

class ZQSelectButton : public ui::Button {
 public:
  explicit ZQSelectButton(const QRectF& frame, QObject* parent = nullptr);
};

}  // namespace zq
