/*
 * Shows an icon with a bold title to its right, placed by frames that layoutSubviews works out
 * again from the current bounds on every layout pass.
 */
#include "reader/store/ui/ZQRSectionHeaderCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "reader/store/ui/ZQRStoreArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kSectionHeaderInset = 12, kSectionHeaderIconSide = 18, kSectionHeaderGap = 6;
}  // namespace

ZQRSectionHeaderCell::ZQRSectionHeaderCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQRBaseTableViewCell(style, reuseIdentifier, parent) {
  registerReaderStoreArt();
  contentView()->setBackgroundColor(style::kWhite);
  m_iconImage = new ui::ImageView;
  m_iconImage->setContentMode(ui::ContentMode::ScaleAspectFit);
  contentView()->addSubview(m_iconImage);
  m_titleLabel = new ui::Label;
  m_titleLabel->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize, true));
  m_titleLabel->setTextColor(style::kTextBlack);
  contentView()->addSubview(m_titleLabel);
  setSelectionStyle(SelectionStyle::None);
}

// In a content view 37 high and 320 wide the icon's top is (37 - 18) / 2 + 4 = 13.5. The title
// starts at x = 12 + 18 + 6 = 36, 2 above the icon and 22 high, and is 320 - 36 - 12 = 272 wide.
// In a very narrow cell qMax stops the width from going negative.
void ZQRSectionHeaderCell::layoutSubviews() {
  ZQRBaseTableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  m_iconImage->setFrame(QRectF(kSectionHeaderInset, (b.height() - kSectionHeaderIconSide) / 2 + 4,
                               kSectionHeaderIconSide, kSectionHeaderIconSide));
  const double x = m_iconImage->frame().right() + kSectionHeaderGap;
  m_titleLabel->setFrame(QRectF(x, m_iconImage->frame().y() - 2, qMax(0.0, b.width() - x - kSectionHeaderInset),
                                kSectionHeaderIconSide + 4));
}

}  // namespace zq
