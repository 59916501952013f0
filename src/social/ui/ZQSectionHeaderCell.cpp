/*
 * Builds a grey section row whose button runs a stored block. The button's handler reads the block
 * at the moment of the tap, so the block may be set or replaced at any time after construction,
 * and a tap without one does nothing.
 */
#include "social/ui/ZQSectionHeaderCell.h"

#include "app/ZQThemeColor.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

ZQSectionHeaderCell::ZQSectionHeaderCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  auto& metrics = ui::TextMetrics::shared();
  m_title = new ui::Label;
  m_title->setFont(metrics.font(16));
  m_title->setTextColor(blackTextColor());
  m_button = new ui::Button;
  m_button->setTitle(QStringLiteral("更多"));
  m_button->titleLabel()->setFont(metrics.font(13));
  m_button->setTitleColor(QColor(153, 153, 153));
  m_button->addTarget(this, ui::TouchUpInside, [this](ui::Control*) {
    if (m_tap) m_tap();
  });
  contentView()->addSubview(m_title);
  contentView()->addSubview(m_button);
  contentView()->setBackgroundColor(QColor(238, 238, 238));
}

void ZQSectionHeaderCell::setTitle(const QString& title) {
  m_title->setText(title);
  setNeedsLayout();
}

void ZQSectionHeaderCell::setButtonHidden(bool hidden) { m_button->setHidden(hidden); }

void ZQSectionHeaderCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  // The title stops 10 short of the button, and the button keeps 15 to the right edge: in a row
  // 320 wide they span 15 to 245 and 255 to 305.
  m_title->setFrame(QRectF(15, 0, b.width() - 90, b.height()));
  m_button->setFrame(QRectF(b.width() - 65, 0, 50, b.height()));
}

}  // namespace zq
