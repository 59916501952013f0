#pragma once
// A button with its picture on top, centred, and its title underneath across the whole
// width, `innerSpace` below the picture. Once a letter spacing (`kerning`) is set, every
// title call makes two styled titles (normal, and disabled at alpha 0.12) whatever state
// it names.
#include "platform/ui/Button.h"

namespace zq {

class ZQAlignHorizontalButton : public ui::Button {
 public:
  explicit ZQAlignHorizontalButton(Type type = Type::Custom, QObject* parent = nullptr);
  static ZQAlignHorizontalButton* buttonWithType(Type type);

  double innerSpace() const { return m_innerSpace; }
  void setInnerSpace(double space) { m_innerSpace = space; }
  double kerning() const { return m_kerning; }
  void setKerning(double kerning);
  bool useAttributeTitle() const { return m_useAttributeTitle; }

  void setTitle(const QString& title, ui::ControlStates state = ui::StateNormal);
  void layoutSubviews() override;

 private:
  double m_innerSpace = 0;
  double m_kerning = 0;
  bool m_useAttributeTitle = false;
};

}  // namespace zq
