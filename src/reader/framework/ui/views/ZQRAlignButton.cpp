#include "reader/framework/ui/views/ZQRAlignButton.h"

#include "base/ImageWebCache.h"
#include "models/ZQEntity.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

namespace {
constexpr double kIconSide = 36;
constexpr double kIconRaise = 10;
constexpr double kTitleTop = 0.7;
constexpr double kTitleFontSize = 12;
}  // namespace

ZQRAlignButton::ZQRAlignButton(Type type, QObject* parent) : ui::Button(type, parent) {
  titleLabel()->setFont(ui::TextMetrics::shared().font(kTitleFontSize));
  titleLabel()->setTextAlignment(ui::TextAlignment::Center);
  // Pictures of any size fit the icon's square.
  imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
  imageView()->setClipsToBounds(true);
}

void ZQRAlignButton::setEntity(std::shared_ptr<ZQEntity> entity) {
  m_entity = std::move(entity);
  if (!m_entity) return;
  setTitle(m_entity->et_name);
  zq_setImageWithURLStr(this, m_entity->et_cover, ui::StateNormal, ui::ImageStore::named(m_entity->et_cover));
}

QRectF ZQRAlignButton::imageRectForContentRect(const QRectF& contentRect) const {
  return QRectF(contentRect.center().x() - kIconSide / 2, contentRect.center().y() - kIconRaise - kIconSide / 2,
                kIconSide, kIconSide);
}

QRectF ZQRAlignButton::titleRectForContentRect(const QRectF& contentRect) const {
  const double top = contentRect.top() + contentRect.height() * kTitleTop;
  return QRectF(contentRect.left(), top, contentRect.width(), contentRect.bottom() - top);
}

void ZQRAlignButton::layoutSubviews() {
  ui::Button::layoutSubviews();
  // The icon keeps its fixed size whatever the picture's own size.
  const QRectF content = contentRectForBounds(bounds());
  imageView()->setFrame(imageRectForContentRect(content));
  titleLabel()->setFrame(titleRectForContentRect(content));
}

}  // namespace zq
