#pragma once
// The first-use hint of the premium picks: a dim cover over the screen with an arrow
// pointing at the mode switch. A touch fades it out (then it hides, letting touches
// through) and tells the owner at once.
#include <functional>
#include <memory>

#include "platform/ui/View.h"

namespace zq::ui {
class ImageView;
class LayoutConstraint;
}  // namespace zq::ui

namespace zq {

class ZQBoutiqueIndicateView : public ui::View {
 public:
  explicit ZQBoutiqueIndicateView(const QRectF& frame, QObject* parent = nullptr);

  ui::ImageView* indicateImageView() const { return m_arrow; }
  void setDidTouchBlock(std::function<void()> block) { m_didTouch = std::move(block); }
  // The arrow's right edge `offset` points from the hint's right edge (negative: inside).
  void updateConstraintsRgihtOffset(double offset);

  void touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) override;

 private:
  ui::ImageView* m_arrow = nullptr;
  std::shared_ptr<ui::LayoutConstraint> m_right;
  std::function<void()> m_didTouch;
  bool m_fading = false;
};

}  // namespace zq
