#pragma once
// A button with its image centred across, 5 points from the top, and a 20-high title row
// across the whole width `innerSpace` points under the image.
#include "platform/ui/Button.h"

namespace zq {

class ZQRAlignHorizontalButton : public ui::Button {
 public:
  explicit ZQRAlignHorizontalButton(Type type = Type::Custom, QObject* parent = nullptr);

  double innerSpace() const { return m_innerSpace; }
  void setInnerSpace(double space);

  void layoutSubviews() override;

 private:
  double m_innerSpace = 0;
};

}  // namespace zq
