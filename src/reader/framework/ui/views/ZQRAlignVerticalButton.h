#pragma once
// A button whose image takes the top 0.7 of its content less 7 points and whose title the
// bottom 0.3, both across the whole width; title centred, image aspect-fit.
#include "platform/ui/Button.h"

namespace zq {

class ZQRAlignVerticalButton : public ui::Button {
 public:
  explicit ZQRAlignVerticalButton(Type type = Type::Custom, QObject* parent = nullptr);

  QRectF imageRectForContentRect(const QRectF& contentRect) const override;
  QRectF titleRectForContentRect(const QRectF& contentRect) const override;
};

}  // namespace zq
