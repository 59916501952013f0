#pragma once
// A background picture with a centred title over it: the title spans the picture less
// 15 points on each side, as high as the picture, centred vertically (layout rules).
#include "platform/ui/ImageView.h"

namespace zq::ui {
class Label;
}

namespace zq {

class ZQRoundRectImageLabel : public ui::ImageView {
 public:
  explicit ZQRoundRectImageLabel(const QRectF& frame, QObject* parent = nullptr);
  // The interface-file path: the title label comes from the same file as the view.
  ZQRoundRectImageLabel(const QRectF& frame, ui::Label* decodedTitle, QObject* parent = nullptr);

  ui::Label* title() const { return m_title; }
  void setTitle(ui::Label* title);
  // Centres the title text and lays the title out by the rules above.
  void makeTitleLabelConstraint();

 private:
  ui::Label* m_title = nullptr;
};

}  // namespace zq
