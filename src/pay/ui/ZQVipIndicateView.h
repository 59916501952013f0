#pragma once
// The members-only guide over the listen tab: a dimmed layer with a pointer picture; any
// touch runs the touch block and fades the guide out.
#include "platform/ui/View.h"

#include <functional>

namespace zq {

namespace ui {
class ImageView;
}

class ZQVipIndicateView : public ui::View {
  Q_OBJECT
 public:
  explicit ZQVipIndicateView(const QRectF& frame, QObject* parent = nullptr);

  void setTouchBlock(std::function<void()> block) { m_touchBlock = std::move(block); }
  // Moves the guide picture's origin to `position`.
  void updateUIforPosition(const QPointF& position);
  ui::ImageView* guideImage() const { return m_guideImage; }

  void touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) override;

 private:
  ui::ImageView* m_guideImage = nullptr;
  std::function<void()> m_touchBlock;
};

}  // namespace zq
