#pragma once
// The standard loading panel: a full-area light panel with a frame-animated picture above
// the words "努力加载中...". Hiding it stops the animation; showing it starts it again.
#include "platform/ui/View.h"

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQLoadingWaitingView : public ui::View {
  Q_OBJECT
 public:
  // Builds the panel for `frame` (the layout is fixed at creation) and starts animating.
  explicit ZQLoadingWaitingView(const QRectF& frame, QObject* parent = nullptr);

  ui::Label* loadingTextLabel() const { return m_text; }
  ui::ImageView* loadingImage() const { return m_image; }

  // Sets the hidden flag, then stops (hiding) or starts (showing) the animation.
  void setHidden(bool hidden);
  void dismiss();
  void showLoadWaiting();

 private:
  ui::Label* m_text = nullptr;
  ui::ImageView* m_image = nullptr;
};

}  // namespace zq
