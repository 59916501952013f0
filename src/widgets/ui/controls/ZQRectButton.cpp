/*
 * Stacks a picture over a title and keeps a count badge beside the picture. The badge is made on
 * first use by badgeView, which measures the picture, so the constructor sets the image and lays
 * the button out before it touches the count.
 */
#include "widgets/ui/controls/ZQRectButton.h"

#include "platform/foundation/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/controls/ZQBadge.h"

namespace zq {

namespace {
}

ZQRectButton::ZQRectButton(const QRectF& frame, const ui::Image& image, const QString& title, QObject* parent)
    : Button(Type::Custom, parent) {
  setFrame(frame);
  if (!image.isNull()) setImage(image, ui::StateNormal);
  if (!title.isEmpty()) setTitle(title, ui::StateNormal);
  titleLabel()->setTextAlignment(ui::TextAlignment::Center);
  imageView()->setContentMode(ui::ContentMode::Top);
  setAdjustsImageWhenHighlighted(false);
  layoutIfNeeded();
  setBadgeCount(0);
  addSubview(badgeView());
}

QRectF ZQRectButton::titleRectForContentRect(const QRectF& r) const {
  return QRectF(r.x(), r.height() * 0.65, r.width(), 13);
}

// For a content height of 80 starting at y = 0, the picture spans 5 to 45 and the title 52 to 65.
QRectF ZQRectButton::imageRectForContentRect(const QRectF& r) const {
  return QRectF(r.x(), r.y() + 5, r.width(), r.height() * 0.5);
}

ZQBadge* ZQRectButton::badgeView() {
  if (!m_badge) {
    const QSizeF view = imageView()->frame().size();
    const QSizeF image = currentImage().size();
    // An image view of 80 × 40 holding a 30 × 30 picture gives (46, 5).
    const QPointF origin(view.width() / 2 + image.width() / 2 - 9, view.height() / 2 - image.height() / 2);
    m_badge = new ZQBadge(origin, style::kCaptionFontSize, style::kBadgeRed);
    m_badge->setBadgeNum(m_badgeCount);
    addSubview(m_badge);
  }
  return m_badge;
}

void ZQRectButton::setBadgeCount(qint64 count) {
  m_badgeCount = count;
  badgeView()->setBadgeNum(count);
  if (count > 0) updateBadgeFrame();
}

void ZQRectButton::updateBadgeFrame() {
  ZQBadge* badge = badgeView();
  QRectF f = badge->frame();
  // On a 375-wide screen an 18-wide badge lands at x = 55.5; its y stays.
  f.moveLeft((Device::profile().width - 3) / 4 / 2 + 15 - f.width() / 3);
  badge->setFrame(f);
}

}  // namespace zq
