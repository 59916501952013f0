/*
 * Builds and lays out a settings row whose look is fixed by the type given at construction. The
 * constructor creates all the subviews and hides those the type does not use; layoutSubviews later
 * gives them their frames from the current content size. A list first sets the title, which clears
 * the separators, and then turns on the lines it wants for that position.
 */
#include "mine/ui/settings/ZQSettingCell.h"

#include "mine/ui/ZQMineStyle.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

namespace {
constexpr double kLine = 0.5;
constexpr double kArrowW = 8, kArrowH = 13;
constexpr double kTitleRoom = 90;
constexpr double kGroupTitleTop = 16;
constexpr double kGroupTitleW = 220;
constexpr double kSubTitleGap = 10;

// The line starts hidden and without a frame; layoutSubviews places it whether or not it is shown.
ui::View* makeLine(ui::View* parent) {
  auto* line = new ui::View;
  line->setBackgroundColor(style::kCellLine);
  line->setHidden(true);
  parent->addSubview(line);
  return line;
}
}  // namespace

ZQSettingCell::ZQSettingCell(Style style, const QString& reuseIdentifier, qint64 type, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent), m_type(type) {
  // The art has to be registered before the "into" image is looked up by name below.
  registerCommonArt();  // the row arrow "into"
  ui::View* content = contentView();
  m_title = new ui::Label;
  m_title->setBackgroundColor(style::kClear);
  m_title->setFont(ui::TextMetrics::shared().font(type == 1 ? style::kSubheadFontSize : style::kCalloutFontSize));
  m_title->setTextColor(type == 1 ? style::kTextGrey102 : blackTextColor());
  content->addSubview(m_title);
  m_subTitle = new ui::Label;
  m_subTitle->setBackgroundColor(style::kClear);
  m_subTitle->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
  m_subTitle->setTextColor(style::mine::kSubtitle);
  m_subTitle->setTextAlignment(ui::TextAlignment::Right);
  content->addSubview(m_subTitle);
  m_into = new ui::ImageView(ui::ImageStore::named(QStringLiteral("into")));
  content->addSubview(m_into);
  // Only the value 1 selects the group title look; every other type is handled as an ordinary row.
  if (type == 1) {
    setBackgroundColor(style::kGroupedBackground);
    content->setBackgroundColor(style::kGroupedBackground);
    m_subTitle->setHidden(true);
    m_into->setHidden(true);
  } else {
    setBackgroundColor(style::kWhite);
  }
  m_topWhole = makeLine(content);
  m_topPart = makeLine(content);
  m_bottomWhole = makeLine(content);
  m_bottomPart = makeLine(content);
}

void ZQSettingCell::cleanLines() {
  for (ui::View* line : {m_topWhole, m_topPart, m_bottomWhole, m_bottomPart}) line->setHidden(true);
}

void ZQSettingCell::configureCellWithTitle(const QString& title) {
  cleanLines();
  m_title->setText(title);
}

void ZQSettingCell::configureCellWithTitle(const QString& title, const QString& subTitle) {
  configureCellWithTitle(title);
  // A null text keeps the old value, while an empty but non-null one clears it. The layout request
  // that follows is needed because the label's width depends on its text.
  if (!subTitle.isNull()) m_subTitle->setText(subTitle);
  setNeedsLayout();
}

void ZQSettingCell::showTopPartLine(bool show) { m_topPart->setHidden(!show); }
void ZQSettingCell::showTopWholeLine(bool show) { m_topWhole->setHidden(!show); }
void ZQSettingCell::showBottomWholeLine(bool show) { m_bottomWhole->setHidden(!show); }
void ZQSettingCell::showBottomPartLine(bool show) { m_bottomPart->setHidden(!show); }
// No method of this class shows the arrow again, so a reused row keeps it hidden unless the list
// changes that through intoImage().
void ZQSettingCell::hideRightIntoImage() { m_into->setHidden(true); }

void ZQSettingCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  const double w = b.width(), h = b.height();
  if (m_type == 1) {
    // The title uses the part of the row below the top 16: in a row 40 high it gets the lower 24.
    m_title->setFrame(QRectF(kInset, kGroupTitleTop, kGroupTitleW, h - kGroupTitleTop));
    m_title->setTextColor(style::kTextGrey102);
  } else {
    // The background stays the one set at creation or by the list (a spacer row takes
    // the table's).
    m_title->setFrame(QRectF(kInset, 0, w - kTitleRoom, h));
  }
  // With w = 320 the arrow spans 297 to 305. The value text then ends at 287, so one 60 wide
  // starts at 227, while an ordinary title runs from 15 to 245.
  m_into->setFrame(QRectF(w - kInset - kArrowW, (h - kArrowH) / 2, kArrowW, kArrowH));
  // The value text is as wide as its text and ends 10 left of the arrow (hidden or not), so
  // a long one grows leftwards, over the title if need be.
  const double valueW = ui::TextMetrics::shared().singleLineSize(m_subTitle->text(), m_subTitle->font()).width();
  m_subTitle->setFrame(QRectF(m_into->frame().left() - kSubTitleGap - valueW, 0, valueW, h));
  m_topWhole->setFrame(QRectF(0, 0, w, kLine));
  // The inset lines start where the title starts and run to the right edge, so the gap is on the
  // left side alone.
  m_topPart->setFrame(QRectF(kInset, 0, w - kInset, kLine));
  m_bottomWhole->setFrame(QRectF(0, h - kLine, w, kLine));
  m_bottomPart->setFrame(QRectF(kInset, h - kLine, w - kInset, kLine));
}

}  // namespace zq
