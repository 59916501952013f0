#pragma once
// A button whose picture sits left of (0), above (1), below (2) or right of (3) its title,
// the pair centred with a gap taken from one side of `imagePositionInsets` (right, bottom,
// top, left respectively). Other positions keep the platform's layout.
#include "platform/ui/Button.h"

namespace zq {

class ZQChangeImagePositionButton : public ui::Button {
 public:
  explicit ZQChangeImagePositionButton(Type type = Type::Custom, QObject* parent = nullptr);

  qint32 imagePosition() const { return m_position; }
  // Positions 1 and 2 also centre the title text and show the picture unscaled.
  void setImagePosition(qint32 position);
  ui::EdgeInsets imagePositionInsets() const { return m_insets; }
  void setImagePositionInsets(const ui::EdgeInsets& insets) { m_insets = insets; }

  void layoutSubviews() override;

 private:
  qint32 m_position = 0;
  ui::EdgeInsets m_insets;
};

}  // namespace zq
