/*
 * Builds an option cell around one centred label and stretches that label over the whole content
 * view on every layout pass.
 */
#include "reader/payment/ui/ZQRPopPayItemCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

ZQRPopPayItemCell::ZQRPopPayItemCell(const QString& reuseIdentifier, QObject* parent)
    : ui::CollectionViewCell(reuseIdentifier, parent) {
  m_textLabel = new ui::Label;
  m_textLabel->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_textLabel->setTextAlignment(ui::TextAlignment::Center);
  contentView()->addSubview(m_textLabel);
}

void ZQRPopPayItemCell::layoutSubviews() {
  // The base pass runs first, so the label takes the content view's bounds as they stand after it.
  ui::CollectionViewCell::layoutSubviews();
  m_textLabel->setFrame(contentView()->bounds());
}

}  // namespace zq
