/*
 * Stacks a button's picture above its title. The content rectangles settle the sizes, the base
 * layout applies them, and layoutSubviews then moves both parts without resizing them. setEntity
 * fills the title and the picture from one entity.
 */
#include "reader/framework/ui/views/ZQRAlignButton.h"

#include "base/ImageWebCache.h"
#include "models/ZQEntity.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

#include <cmath>

namespace zq {

namespace {
constexpr double kZQRAlignIconSide = 36;
constexpr double kZQRAlignTitleHeight = 12;
constexpr double kZQRAlignIconRaise = 10;
constexpr double kZQRAlignTitleTop = 0.7;
}  // namespace

ZQRAlignButton::ZQRAlignButton(Type type, QObject* parent) : ui::Button(type, parent) {
  titleLabel()->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  titleLabel()->setTextAlignment(ui::TextAlignment::Center);
  imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
  imageView()->setClipsToBounds(true);
}

void ZQRAlignButton::setEntity(std::shared_ptr<ZQEntity> entity) {
  m_entity = std::move(entity);
  // A null entity is stored, but the title and picture of the previous one stay.
  if (!m_entity) return;
  setTitle(m_entity->et_name);
  // The picture is drawn into the icon's square only: it is decoded at that size.
  zq_setImageWithURLStr(this, m_entity->et_cover, ui::StateNormal, ui::ImageStore::named(m_entity->et_cover),
                        QSizeF(kZQRAlignIconSide, kZQRAlignIconSide));
}

QRectF ZQRAlignButton::imageRectForContentRect(const QRectF& contentRect) const {
  return QRectF(contentRect.topLeft(), QSizeF(kZQRAlignIconSide, kZQRAlignIconSide));
}

QRectF ZQRAlignButton::titleRectForContentRect(const QRectF& contentRect) const {
  // Shares its top left corner with the image rectangle; just the height matters here, as
  // layoutSubviews places the title later.
  return QRectF(contentRect.topLeft(), QSizeF(contentRect.width(), kZQRAlignTitleHeight));
}

void ZQRAlignButton::layoutSubviews() {
  ui::Button::layoutSubviews();
  const double W = bounds().width();
  const double H = bounds().height();
  const QSizeF image = imageView()->frame().size();
  // In an 80 × 80 button a 36 × 36 image lands at x = ceil(44 / 2) = 22 and y = 22 − 10 = 12, so
  // it ends at 48, 8 points above the title's top at 0.7 × 80 = 56.
  imageView()->setFrame(QRectF(std::ceil((W - image.width()) / 2),
                               std::ceil((H - image.height()) / 2) - kZQRAlignIconRaise, image.width(), image.height()));
  const QSizeF title = titleLabel()->frame().size();
  titleLabel()->setFrame(QRectF(std::ceil((W - title.width()) / 2), kZQRAlignTitleTop * H, title.width(), title.height()));
}

}  // namespace zq
