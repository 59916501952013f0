#pragma once
// The content of the picture-style free-data offer: artwork, a short pitch, an order
// button and a close button in the top right corner. The alert that owns it receives the
// two buttons (clickFreeFlowButton / clickCloseButton).
#include "platform/ui/View.h"

namespace zq::ui {
class Button;
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQAlertView;

class ZQFFAlertView : public ui::View {
  Q_OBJECT
 public:
  // Laid out for `size`; the buttons call `owner`.
  ZQFFAlertView(const QSizeF& size, ZQAlertView* owner, QObject* parent = nullptr);

  ui::Button* orderButton() const { return m_orderButton; }
  ui::Button* closeButton() const { return m_closeButton; }

 private:
  ui::ImageView* m_background = nullptr;
  ui::Button* m_orderButton = nullptr;
  ui::Button* m_closeButton = nullptr;
};

}  // namespace zq
