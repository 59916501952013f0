#pragma once
// A button with its picture in the upper four fifths and its title in a strip under it
// (the partner-login buttons).
#include "platform/ui/Button.h"

namespace zq {

class ZQCustomButton : public ui::Button {
 public:
  explicit ZQCustomButton(QObject* parent = nullptr);

  QRectF imageRectForContentRect(const QRectF& contentRect) const override;
  QRectF titleRectForContentRect(const QRectF& contentRect) const override;
};

}  // namespace zq
