/*
 * Shows a centred title with an arrow after it, above a coloured strip that closes the section.
 * The constructor sets up all constraints but leaves the title's position and size at 0.
 * updateConstraints then measures the text and fills in those three constants, and the arrow
 * follows because it is tied to the title. A change of text or font therefore needs another
 * constraint update to be centred again.
 */
#include "widgets/ui/rows/ZQSectionBottomCell.h"

#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/rows/ZQRowArt.h"
#include "widgets/ui/status/AccessibilityTexts.h"

namespace zq {

namespace {
// The gap and arrow size are used both in the constraints and in the centring sum, so the two stay
// in step.
constexpr double kArrowGap = 8, kSectionBottomCellArrowSize = 14, kStripHeight = 10;
}

ZQSectionBottomCell::ZQSectionBottomCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  // Has to come before the lookup of "enter2" below, which is one of the pictures it registers.
  registerRowArt();
  ui::View* content = contentView();
  content->setBackgroundColor(style::kWhite);
  setSelectionStyle(SelectionStyle::None);

  m_titleLabel = new ui::Label;
  m_titleLabel->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_titleLabel->setTextColor(style::kTextGrey168);
  m_titleLabel->setBackgroundColor(style::kClear);
  m_iconImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("enter2")));
  m_iconImage->setContentMode(ui::ContentMode::Center);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(style::kSeparator);
  m_bottomView = new ui::View;
  m_bottomView->setBackgroundColor(style::kPageBackground);
  // The views join the content view before any constraint ties them to it or to each other.
  for (ui::View* v : {static_cast<ui::View*>(m_titleLabel), static_cast<ui::View*>(m_iconImage), m_bottomLine,
                      m_bottomView}) {
    v->setTranslatesAutoresizingMaskIntoConstraints(false);
    content->addSubview(v);
  }

  // Kept as members because updateConstraints rewrites their constants; the other constraints
  // never change after this.
  m_titleLeft = m_titleLabel->leftAnchor().constraintEqualTo(content->leftAnchor());
  m_titleWidth = m_titleLabel->widthAnchor().constraintEqualToConstant(0);
  m_titleHeight = m_titleLabel->heightAnchor().constraintEqualToConstant(0);
  // The title is centred 5 points above the middle to allow for the strip of 10: in a row 50 high
  // the area above the strip is 40, and its centre is 20, not 25. The hairline rests directly on
  // the strip's top edge.
  ui::LayoutConstraint::activate({
      m_titleLeft, m_titleWidth, m_titleHeight,
      m_titleLabel->centerYAnchor().constraintEqualTo(content->centerYAnchor(), -5),
      m_iconImage->widthAnchor().constraintEqualToConstant(kSectionBottomCellArrowSize),
      m_iconImage->heightAnchor().constraintEqualToConstant(kSectionBottomCellArrowSize),
      m_iconImage->leftAnchor().constraintEqualTo(m_titleLabel->rightAnchor(), kArrowGap),
      m_iconImage->centerYAnchor().constraintEqualTo(m_titleLabel->centerYAnchor()),
      m_bottomView->leftAnchor().constraintEqualTo(content->leftAnchor()),
      m_bottomView->rightAnchor().constraintEqualTo(content->rightAnchor()),
      m_bottomView->bottomAnchor().constraintEqualTo(content->bottomAnchor()),
      m_bottomView->heightAnchor().constraintEqualToConstant(kStripHeight),
      m_bottomLine->leftAnchor().constraintEqualTo(content->leftAnchor()),
      m_bottomLine->rightAnchor().constraintEqualTo(content->rightAnchor()),
      m_bottomLine->heightAnchor().constraintEqualToConstant(1),
      m_bottomLine->bottomAnchor().constraintEqualTo(m_bottomView->topAnchor()),
  });
  // Requests the first pass, without which the title would keep its zero width and height.
  setNeedsUpdateConstraints();
}

// On a screen 320 wide with 60 points of text, x is (320 - 60 - 8 - 14) / 2 = 119; the arrow then
// ends at 201, leaving 119 on the right as well. The sum uses the screen's width, so the group is
// centred in the row when the row spans the screen. The constants are set before the base class
// continues the update.
void ZQSectionBottomCell::updateConstraints() {
  // The title fits its text; title, gap and arrow are centred together on the screen.
  const QSizeF fit = m_titleLabel->sizeThatFits(QSizeF());
  const double x = (Device::profile().width - fit.width() - kArrowGap - kSectionBottomCellArrowSize) / 2;
  m_titleLeft->setConstant(x);
  m_titleWidth->setConstant(fit.width());
  m_titleHeight->setConstant(fit.height());
  ui::TableViewCell::updateConstraints();
}

// Returns the shared button traits as they are, without merging in the cell's inherited ones.
ui::AccessibilityTraits ZQSectionBottomCell::accessibilityTraits() const { return accessibility::buttonTraits(); }

}  // namespace zq
