/*
 * Puts a close button on a picture's top right corner and re-places it on each layout pass.
 */
#include "widgets/ui/dialogs/ZQDialogImageView.h"

#include "platform/ui/Button.h"

namespace zq {

namespace {
constexpr double kCloseSize = 20;
constexpr double kCloseCentreInset = 2;
}  // namespace

ZQDialogImageView::ZQDialogImageView(const QRectF& frame, QObject* parent) : ImageView(parent) {
  setFrame(frame);
  m_closeButton = new ui::Button(ui::Button::Type::Custom);
  addSubview(m_closeButton);
  setUserInteractionEnabled(true);
}

void ZQDialogImageView::layoutSubviews() {
  ImageView::layoutSubviews();
  const double w = bounds().width();
  // For a width of 200, x = 200 − 2 − 10 = 188 and y = 2 − 10 = −8.
  m_closeButton->setFrame(QRectF(w - kCloseCentreInset - kCloseSize / 2, kCloseCentreInset - kCloseSize / 2,
                                 kCloseSize, kCloseSize));
}

}  // namespace zq
