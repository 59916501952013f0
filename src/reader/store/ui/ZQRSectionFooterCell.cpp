/*
 * Builds a centred green title over a thin line at the bottom edge of the cell. All of the layout
 * is done once in the constructor with constraints, so the title takes whatever height the line
 * leaves.
 */
#include "reader/store/ui/ZQRSectionFooterCell.h"

#include "app/ZQTools.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

ZQRSectionFooterCell::ZQRSectionFooterCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQRBaseTableViewCell(style, reuseIdentifier, parent) {
  ui::View* content = contentView();
  content->setBackgroundColor(style::kWhite);
  m_titleLabel = new ui::Label;
  m_titleLabel->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_titleLabel->setTextColor(style::kThemeGreen);
  m_titleLabel->setTextAlignment(ui::TextAlignment::Center);
  // With the autoresizing translation left on, the frame would add constraints of its own that
  // conflict with those activated below.
  m_titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
  content->addSubview(m_titleLabel);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(zqrColorE5E4EA());
  m_bottomLine->setTranslatesAutoresizingMaskIntoConstraints(false);
  content->addSubview(m_bottomLine);
  // The height constraint is kept in a member so that its constant can be changed after
  // activation; the 1 is only a starting value, replaced below by the device's line width.
  m_bottomLineHeight = m_bottomLine->heightAnchor().constraintEqualToConstant(1);
  ui::LayoutConstraint::activate({
      m_titleLabel->leftAnchor().constraintEqualTo(content->leftAnchor()),
      m_titleLabel->rightAnchor().constraintEqualTo(content->rightAnchor()),
      m_titleLabel->topAnchor().constraintEqualTo(content->topAnchor()),
      m_titleLabel->bottomAnchor().constraintEqualTo(m_bottomLine->topAnchor()),
      m_bottomLine->leftAnchor().constraintEqualTo(content->leftAnchor()),
      m_bottomLine->rightAnchor().constraintEqualTo(content->rightAnchor()),
      m_bottomLine->bottomAnchor().constraintEqualTo(content->bottomAnchor()),
      m_bottomLineHeight,
  });
  m_bottomLineHeight->setConstant(ZQTools::lineWidthBaseDevice());
  setSelectionStyle(SelectionStyle::None);
}

}  // namespace zq
