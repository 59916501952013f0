/*
 * Builds a one-label table header in code and stretches the label over its full height between two
 * side insets. Fonts are set in the constructor, colours in awakeFromNib.
 */
#include "reader/store/ui/ZQRCategorySectionHeader.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kCategorySectionHeaderInset = 12;
}  // namespace

ZQRCategorySectionHeader::ZQRCategorySectionHeader(const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewHeaderFooterView(reuseIdentifier, parent) {
  m_title = new ui::Label;
  m_title->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
  m_title->setBackgroundColor(style::kClear);
  contentView()->addSubview(m_title);
  // Called by hand since the view is built in code; it touches the label, which must exist by now.
  awakeFromNib();
}

void ZQRCategorySectionHeader::awakeFromNib() {
  // The reader's section-header look: dark grey on white, readable at a glance.
  m_title->setTextColor(zqrColor555555());
  contentView()->setBackgroundColor(style::kWhite);
}

void ZQRCategorySectionHeader::layoutSubviews() {
  ui::TableViewHeaderFooterView::layoutSubviews();
  const QRectF b = bounds();
  contentView()->setFrame(b);
  // A 320-point header leaves 296 points for the title; below 24 points the width stops at 0
  // instead of turning negative.
  m_title->setFrame(QRectF(kCategorySectionHeaderInset, 0, qMax(0.0, b.width() - 2 * kCategorySectionHeaderInset),
                           b.height()));
}

}  // namespace zq
