#pragma once
// A picture with a small close button on its top right corner, the body of picture
// pop-ups. The button has no image, title or action of its own: the owner gives them.
// It reaches 8 pt past the picture's top and right edges, so the container must not clip.
#include "platform/ui/ImageView.h"

namespace zq::ui {
class Button;
}

namespace zq {

class ZQDialogImageView : public ui::ImageView {
 public:
  explicit ZQDialogImageView(const QRectF& frame, QObject* parent = nullptr);

  ui::Button* closeButton() const { return m_closeButton; }
  // Places the 20 × 20 button centred at (width − 2, 2) on every pass.
  void layoutSubviews() override;

 private:
  ui::Button* m_closeButton = nullptr;
};

}  // namespace zq
