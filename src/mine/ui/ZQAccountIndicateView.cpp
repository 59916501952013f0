/*
 * Lays two fixed pictures over a dim background, then answers a touch with a fade-out and an
 * immediate call to the owner's block.
 */
#include "mine/ui/ZQAccountIndicateView.h"

#include <QPointer>

#include "mine/ui/ZQAccountArt.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
void accountIndicateOn(const std::shared_ptr<ui::LayoutConstraint>& c) { c->setActive(true); }
}  // namespace

ZQAccountIndicateView::ZQAccountIndicateView(const QRectF& frame, QObject* parent) : View(frame, parent) {
  // The art has to be registered before the two named lookups below, whose image sizes become the
  // width and height constraints.
  registerAccountArt();
  setBackgroundColor(style::kIndicatorDim);
  m_signImageView = new ui::ImageView(ui::ImageStore::named(QStringLiteral("img_guide_account_number_check_in")));
  m_ticketImageView = new ui::ImageView(ui::ImageStore::named(QStringLiteral("img_guide_account_number_integral")));
  for (auto [picture, top] : {std::pair{m_signImageView, 90.0}, std::pair{m_ticketImageView, 395.0}}) {
    picture->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(picture);
    accountIndicateOn(picture->topAnchor().constraintEqualTo(topAnchor(), top));
    accountIndicateOn(picture->rightAnchor().constraintEqualTo(rightAnchor(), -10));
    accountIndicateOn(picture->widthAnchor().constraintEqualToConstant(picture->image().size().width()));
    accountIndicateOn(picture->heightAnchor().constraintEqualToConstant(picture->image().size().height()));
  }
}

void ZQAccountIndicateView::touchesBegan(const ui::TouchSet&, ui::TouchEvent*) {
  // The animation outlives this call, so both closures check a guarded pointer in case the view is
  // destroyed within the 0.25 seconds.
  QPointer<ZQAccountIndicateView> self(this);
  ui::Animator::animate(0.25, [self] {
    if (self) self->setAlpha(0);
  }, [self](bool) {
    if (self) self->setHidden(true);
  });
  if (m_didTouchBlock) {
    // Calling a local copy keeps the running function alive even if the block replaces
    // m_didTouchBlock or destroys this view.
    const auto block = m_didTouchBlock;
    block();
  }
}

}  // namespace zq
