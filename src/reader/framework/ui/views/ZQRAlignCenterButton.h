#pragma once
// A button whose image spans its width and whose title (4 points narrower) sits on it,
// both centred vertically, title centred.
#include "platform/ui/Button.h"

namespace zq {

class ZQRAlignCenterButton : public ui::Button {
 public:
  explicit ZQRAlignCenterButton(Type type = Type::Custom, QObject* parent = nullptr);
  void layoutSubviews() override;
};

}  // namespace zq
