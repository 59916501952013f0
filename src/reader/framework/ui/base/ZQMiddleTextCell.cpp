/*
 * Builds the row's label and two lines in code and lays them out with constraints inside the
 * content view. The constructor ends by applying the opaque style, so setClearStyle is the one
 * place where backgrounds and line colours are chosen. It can be called again at any time to
 * switch an existing row.
 */
#include "reader/framework/ui/base/ZQMiddleTextCell.h"

#include "app/ZQTools.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQWidgetStyle.h"

namespace zq {

namespace {
// Least distance in points between the label and the left edge; as the label is centred, the right
// edge gets the same. A row 320 wide leaves the label at most 290.
constexpr double kMargin = 15;
}  // namespace

ZQMiddleTextCell::ZQMiddleTextCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQRBaseTableViewCell(style, reuseIdentifier, parent) {
  ui::View* content = contentView();
  m_middleLabel = new ui::Label;
  m_middleLabel->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_middleLabel->setTextColor(style::kThemeGreen);
  m_middleLabel->setTextAlignment(ui::TextAlignment::Center);
  m_topWholeLine = new ui::View;
  m_bottomWholeLine = new ui::View;
  // The cast gives the braced list a single element type, which a range-for over it requires.
  for (ui::View* v : {static_cast<ui::View*>(m_middleLabel), m_topWholeLine, m_bottomWholeLine}) {
    v->setTranslatesAutoresizingMaskIntoConstraints(false);
    content->addSubview(v);
  }
  const double pixel = ZQTools::lineWidthBaseDevice();
  // Both height constraints are kept as members so that the header's accessors can hand them out
  // for later adjustment.
  m_topHeight = m_topWholeLine->heightAnchor().constraintEqualToConstant(pixel);
  m_bottomHeight = m_bottomWholeLine->heightAnchor().constraintEqualToConstant(pixel);
  ui::LayoutConstraint::activate({
      m_middleLabel->centerXAnchor().constraintEqualTo(content->centerXAnchor()),
      m_middleLabel->centerYAnchor().constraintEqualTo(content->centerYAnchor()),
      m_middleLabel->leftAnchor().constraintGreaterThanOrEqualTo(content->leftAnchor(), kMargin),
      m_topWholeLine->leftAnchor().constraintEqualTo(content->leftAnchor()),
      m_topWholeLine->rightAnchor().constraintEqualTo(content->rightAnchor()),
      m_topWholeLine->topAnchor().constraintEqualTo(content->topAnchor()),
      m_topHeight,
      m_bottomWholeLine->leftAnchor().constraintEqualTo(content->leftAnchor()),
      m_bottomWholeLine->rightAnchor().constraintEqualTo(content->rightAnchor()),
      m_bottomWholeLine->bottomAnchor().constraintEqualTo(content->bottomAnchor()),
      m_bottomHeight,
  });
  setSelectionStyle(SelectionStyle::None);
  m_bottomWholeLine->setHidden(true);
  // Needed even though the flag already starts false: this call gives the views their first
  // colours.
  setClearStyle(false);
}

void ZQMiddleTextCell::setClearStyle(bool on) {
  m_clearStyle = on;
  const QColor background = on ? style::kClear : style::kWhite;
  setBackgroundColor(background);
  // The cell and its content view are both painted, since an opaque one would spoil the clear
  // style.
  contentView()->setBackgroundColor(background);
  m_bottomWholeLine->setBackgroundColor(on ? style::widgets::kClearLine : style::kSeparator);
  m_topWholeLine->setBackgroundColor(m_bottomWholeLine->backgroundColor());
}

}  // namespace zq
