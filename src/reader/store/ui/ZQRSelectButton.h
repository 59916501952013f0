#pragma once
// One filter option: a round-cornered button whose title turns orange and gains an orange
// outline while selected. Pressing it changes nothing of its look.
#include "platform/ui/Button.h"

namespace zq {

class ZQRSelectButton : public ui::Button {
 public:
  explicit ZQRSelectButton(const QString& title, QObject* parent = nullptr);
  static ZQRSelectButton* initWithTitle(const QString& title) { return new ZQRSelectButton(title); }

  void setSelected(bool selected) override;
  void setHighlighted(bool highlighted) override { Q_UNUSED(highlighted); }
  // The button's own size plus the title insets (16 wider, 10 higher).
  QSizeF intrinsicContentSize() const override;
};

}  // namespace zq
