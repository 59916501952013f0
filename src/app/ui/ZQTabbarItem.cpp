/*
 * Lays out one tab as a full-size button beneath an icon, a title and a badge dot. A tap only
 * reports the item's tag; the highlight changes when the owner calls setSelected. The
 * accessibility answers are worked out on request from the same title, badge, tag and selected
 * state.
 */
#include "app/ui/ZQTabbarItem.h"

#include "app/ui/ZQTabStyle.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/status/AccessibilityTexts.h"

#include <cmath>

namespace zq {

ZQTabbarItem::ZQTabbarItem(const QRectF& frame, const ui::Image& normalImage, const ui::Image& highlightImage,
                           const QString& title, QObject* parent)
    : ui::View(parent), m_normalImage(normalImage), m_highlightImage(highlightImage) {
  setFrame(frame);
  const double iw = frame.width();

  m_hotArea = new ui::Button(ui::Button::Type::Custom);
  m_hotArea->setFrame(QRectF(0, 0, iw, frame.height()));
  m_hotArea->addTarget(this, ui::TouchUpInside, [this](ui::Control*) {
    // The tag is read at tap time, so it can be set after the callback is installed.
    if (m_itemTapBlock) m_itemTapBlock(tag());
  });
  addSubview(m_hotArea);

  m_itemBg = new ui::ImageView(normalImage);
  m_itemBg->setFrame(QRectF(std::ceil((iw - 24) / 2), 8, 24, 24));
  m_itemBg->setContentMode(ui::ContentMode::ScaleAspectFit);
  m_itemBg->setHighlightedImage(highlightImage);
  // The icon, title and badge lie over the button, so each has interaction turned off to let
  // touches reach it.
  m_itemBg->setUserInteractionEnabled(false);
  addSubview(m_itemBg);

  m_itemLabel = new ui::Label(title);
  m_itemLabel->setFrame(QRectF(std::ceil((iw - 50) / 2), 33, 50, 20));
  m_itemLabel->setFont(ui::TextMetrics::shared().font(style::kTinyFontSize));
  m_itemLabel->setTextAlignment(ui::TextAlignment::Center);
  m_itemLabel->setBackgroundColor(style::kClear);
  m_itemLabel->setTextColor(style::app::kTabTitle);
  m_itemLabel->setHighlightedTextColor(style::kOrange);
  m_itemLabel->setUserInteractionEnabled(false);
  addSubview(m_itemLabel);

  m_badge = new ui::View;
  // The dot sits just right of the icon: at width 75 the icon spans 26 to 50 and the dot 53 to 61.
  // Its corner radius of 4, half its side, makes it round.
  m_badge->setFrame(QRectF(std::ceil(iw / 2) + 15, 9, 8, 8));
  m_badge->setBackgroundColor(style::kPlatformRed);
  m_badge->layer().setCornerRadius(4);
  m_badge->setHidden(true);
  m_badge->setUserInteractionEnabled(false);
  addSubview(m_badge);
}

void ZQTabbarItem::setSelected(bool selected) {
  m_selected = selected;
  m_itemBg->setHighlighted(selected);
  m_itemLabel->setHighlighted(selected);
}

void ZQTabbarItem::showBadge(bool show) { m_badge->setHidden(!show); }

// The view's hidden flag is the only record of the badge, so the dot and the spoken label can't
// disagree.
bool ZQTabbarItem::isBadgeShown() const { return !m_badge->isHidden(); }

QString ZQTabbarItem::accessibilityLabel() const {
  return accessibility::tabItemLabel(m_itemLabel->text(), isBadgeShown());
}

QString ZQTabbarItem::accessibilityValue() const { return accessibility::tabItemValue(tag()); }

ui::AccessibilityTraits ZQTabbarItem::accessibilityTraits() const { return accessibility::tabItemTraits(m_selected); }

}  // namespace zq
