/*
 * Draws a dimmed layer with one guide image and, on a touch, starts a fade and runs the owner's
 * block.
 */
#include "pay/ui/ZQVipIndicateView.h"

#include <QPointer>

#include "pay/ui/ZQVipZoneArt.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
const QString kGuideImage = QStringLiteral("img_guide_members_only");
const QPointF kDefaultPosition(135, 25);
}  // namespace

ZQVipIndicateView::ZQVipIndicateView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  registerVipZoneArt();
  setBackgroundColor(style::kIndicatorDim);
  m_indicateImageView = new ui::ImageView(ui::ImageStore::named(kGuideImage));
  m_indicateImageView->sizeToFit();
  addSubview(m_indicateImageView);
  // The image needs a place before the owner calls updateUIforPosition with the real one.
  updateUIforPosition(kDefaultPosition);
}

void ZQVipIndicateView::updateUIforPosition(const QPointF& position) {
  // Only the origin changes; the size that sizeToFit set in the constructor is kept.
  m_indicateImageView->setFrame(QRectF(position, m_indicateImageView->frame().size()));
}

void ZQVipIndicateView::touchesBegan(const ui::TouchSet&, ui::TouchEvent*) {
  // The touch block may lead to this view being deleted before the fade ends, so the end block
  // checks the pointer before it hides the view.
  const QPointer<ZQVipIndicateView> self(this);
  ui::Animator::animate(
      kFadeDuration, [this] { setAlpha(0); },
      [self](bool) {
        if (self) self->setHidden(true);
      });
  // The block does not wait for the fade.
  if (m_didTouchBlock) m_didTouchBlock();
}

}  // namespace zq
