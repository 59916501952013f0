#pragma once
// The members-only guide: a dimmed layer over the whole screen with one guide image
// pointing at the store's VIP segment. A touch fades it out (it stays in its window,
// hidden) and runs the touch block at once; the touch goes no further.
#include <functional>

#include "platform/ui/View.h"

namespace zq::ui {
class ImageView;
}

namespace zq {

class ZQVipIndicateView : public ui::View {
 public:
  using Block = std::function<void()>;

  static constexpr double kFadeDuration = 0.25;

  explicit ZQVipIndicateView(const QRectF& frame, QObject* parent = nullptr);

  ui::ImageView* indicateImageView() const { return m_indicateImageView; }
  void setDidTouchBlock(Block block) { m_didTouchBlock = std::move(block); }

  // Moves the guide image's top-left corner to `position` (the guide's own coordinates).
  void updateUIforPosition(const QPointF& position);

  void touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) override;

 private:
  ui::ImageView* m_indicateImageView = nullptr;
  Block m_didTouchBlock;
};

}  // namespace zq
