#pragma once
// The account tab's first-use guide: a dark layer over the whole window with one picture
// pointing at the sign-in button and one at the points row. The first touch fades it out
// (it stays in its window, hidden) and reports the touch at once.
#include <functional>

#include "platform/ui/View.h"

namespace zq::ui {
class ImageView;
}

namespace zq {

class ZQAccountIndicateView : public ui::View {
 public:
  explicit ZQAccountIndicateView(const QRectF& frame, QObject* parent = nullptr);

  ui::ImageView* signImageView() const { return m_signImageView; }
  ui::ImageView* ticketImageView() const { return m_ticketImageView; }
  void setDidTouchBlock(std::function<void()> block) { m_didTouchBlock = std::move(block); }

  void touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) override;

 private:
  ui::ImageView* m_signImageView = nullptr;
  ui::ImageView* m_ticketImageView = nullptr;
  std::function<void()> m_didTouchBlock;
};

}  // namespace zq
