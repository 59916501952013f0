/*
 * Builds a grid cell from a picture and a centred label and places both from the size of the cell.
 */
#include "social/ui/share/ZQShareMenuItem.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

ZQShareMenuItem::ZQShareMenuItem(const QString& reuseIdentifier, QObject* parent)
    : ui::CollectionViewCell(reuseIdentifier, parent) {
  m_imageView = new ui::ImageView;
  contentView()->addSubview(m_imageView);
  m_textLabel = new ui::Label;
  m_textLabel->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_textLabel->setTextColor(style::kTextGrey102);
  m_textLabel->setTextAlignment(ui::TextAlignment::Center);
  m_textLabel->setBackgroundColor(style::kClear);
  contentView()->addSubview(m_textLabel);
}

void ZQShareMenuItem::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  // The picture is a square with 12 on either side. A 90 by 110 cell gives a side of 66, so the
  // picture ends at 83 and the label starts at 95. Below a width of 24 the side is 0.
  const double side = std::max(0.0, b.width() - 24);
  m_imageView->setFrame(QRectF(12, 17, side, side));
  m_textLabel->setFrame(QRectF(0, b.height() - 15, b.width(), 15));
}

}  // namespace zq
