/*
 * Covers its frame with a veil and an arrow whose right edge the owner can shift through the one
 * stored constraint. The first touch starts a fade that ends in hiding the view; the flag that
 * marks it is not cleared here, so the fade runs once.
 */
#include "store/ui/boutique/ZQBoutiqueIndicateView.h"

#include <QPointer>

#include "platform/ui/Animation.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "store/ui/ZQStoreStyle.h"
#include "store/ui/boutique/ZQBoutiqueArt.h"

namespace zq {

namespace {
constexpr double kFadeSeconds = 0.25;
}

ZQBoutiqueIndicateView::ZQBoutiqueIndicateView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  registerBoutiqueArt();
  setBackgroundColor(style::store::kIndicatorVeil);
  m_arrow = new ui::ImageView;
  m_arrow->setImage(ui::ImageStore::named(QStringLiteral("boutique_list_point-0")));
  addSubview(m_arrow);
  m_arrow->setTranslatesAutoresizingMaskIntoConstraints(false);
  const QSizeF size = m_arrow->image().size();
  m_arrow->widthAnchor().constraintEqualToConstant(size.width())->setActive(true);
  m_arrow->heightAnchor().constraintEqualToConstant(size.height())->setActive(true);
  m_arrow->topAnchor().constraintEqualTo(topAnchor(), 21)->setActive(true);
  m_right = m_arrow->rightAnchor().constraintEqualTo(rightAnchor(), -42);
  m_right->setActive(true);
}

void ZQBoutiqueIndicateView::updateConstraintsRgihtOffset(double offset) {
  m_right->setConstant(offset);
  setNeedsLayout();
}

void ZQBoutiqueIndicateView::touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) {
  Q_UNUSED(touches);
  Q_UNUSED(event);
  if (!m_fading) {
    m_fading = true;
    // The view may be destroyed before the fade ends, so both blocks check it first.
    QPointer<ZQBoutiqueIndicateView> self(this);
    ui::Animator::animate(
        kFadeSeconds, [self] { if (self) self->setAlpha(0); },
        [self](bool) {
          if (self) self->setHidden(true);
        });
  }
  // Called without waiting for the fade, and again for a touch that lands while it runs, so the
  // block must bear repeated calls.
  if (m_didTouch) m_didTouch();
}

}  // namespace zq
