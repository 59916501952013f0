/*
 * Sets up the single inner button, with its look in each state, and keeps it the size of the view.
 * Both constructors end in build(), so the button exists before any of the header's forwarding
 * calls can reach it.
 */
#include "widgets/ui/segments/ZQSegmentSelectButton.h"

#include "app/ZQTools.h"
#include "base/ImageAddition.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQWidgetStyle.h"

namespace zq {

ZQSegmentSelectButton::ZQSegmentSelectButton(QObject* parent) : ui::View(parent) { build(); }

ZQSegmentSelectButton::ZQSegmentSelectButton(const QRectF& frame, QObject* parent) : ui::View(frame, parent) { build(); }

void ZQSegmentSelectButton::build() {
  m_button = new ui::Button(ui::Button::Type::Custom);
  m_button->layer().setBorderWidth(ZQTools::lineWidthBaseDevice());
  m_button->layer().setBorderColor(style::kSeparator);
  // The radius is fixed rather than taken from the height, so the ends are full half circles at a
  // height of 36 points (2 × 18).
  m_button->layer().setCornerRadius(18);
  // Clipping keeps the square background images of the selected and highlighted states inside the
  // rounded corners.
  m_button->setClipsToBounds(true);
  m_button->setBackgroundColor(style::kOffWhite);
  m_button->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_button->setTitleColor(style::kWhite, ui::StateSelected);
  m_button->setTitleColor(style::kTextDark, ui::StateHighlighted);
  m_button->setTitleColor(style::kTextDark, ui::StateNormal);
  const ui::Image green = zq_createImageWithColor(style::widgets::kSelectGreen);
  m_button->setBackgroundImage(green, ui::StateSelected);
  m_button->setBackgroundImage(green, ui::StateHighlighted);
  addSubview(m_button);
}

void ZQSegmentSelectButton::layoutSubviews() {
  ui::View::layoutSubviews();
  // The inner button fills the item (same centre, same edges).
  m_button->setFrame(bounds());
}

}  // namespace zq
