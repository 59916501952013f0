#include "widgets/ui/segments/ZQSegmentSelectButton.h"

#include "app/ZQTools.h"
#include "base/ImageAddition.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

ZQSegmentSelectButton::ZQSegmentSelectButton(QObject* parent) : ui::View(parent) { build(); }

ZQSegmentSelectButton::ZQSegmentSelectButton(const QRectF& frame, QObject* parent) : ui::View(frame, parent) { build(); }

void ZQSegmentSelectButton::build() {
  m_button = new ui::Button(ui::Button::Type::Custom);
  m_button->layer().setBorderWidth(ZQTools::lineWidthBaseDevice());
  m_button->layer().setBorderColor(QColor(228, 228, 234));
  m_button->layer().setCornerRadius(18);
  m_button->setClipsToBounds(true);
  m_button->setBackgroundColor(QColor(251, 251, 251));
  m_button->titleLabel()->setFont(ui::TextMetrics::shared().font(14));
  m_button->setTitleColor(Qt::white, ui::StateSelected);
  m_button->setTitleColor(QColor(79, 79, 79), ui::StateHighlighted);
  m_button->setTitleColor(QColor(79, 79, 79), ui::StateNormal);
  const ui::Image green = zq_createImageWithColor(QColor(36, 191, 160));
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
