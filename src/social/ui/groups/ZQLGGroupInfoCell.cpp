/*
 * Lays out one row that pairs a short title with a value, either cut to one line or grown to fit
 * its text. Measuring and drawing share one font and one width, so a height from infoTextHeight
 * matches the frame that setupTitle gives the value. The hairline first goes where a one-line row
 * ends, and adjectBottomWithHeight moves it for a taller row, so that call has to come after
 * setupTitle.
 */
#include "social/ui/groups/ZQLGGroupInfoCell.h"

#include "app/ZQTools.h"
#include "platform/foundation/Device.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

#include <algorithm>
#include <limits>

namespace zq {

namespace {
constexpr double kLGGroupInfoTitleX = 15, kLGGroupInfoTop = 14, kLGGroupInfoLine = 16, kLGGroupInfoX = 106;

QFont lgGroupInfoFont() { return ui::TextMetrics::shared().font(style::kBodyFontSize); }

// The value starts at x 106, so taking off 136 leaves 30 free at its right: a 375 wide screen
// gives 239. Screens narrower than 136 give 0, never a negative width.
double lgGroupInfoWidth() { return std::max(0.0, Device::profile().width - 136); }

double lgGroupInfoHeight(const QString& text, double maxHeight) {
  ui::TextAttributes attributes;
  attributes.font = lgGroupInfoFont();
  return ui::TextMetrics::shared()
      .boundingRect(ui::AttributedString(text, attributes), QSizeF(lgGroupInfoWidth(), maxHeight))
      .height();
}
}  // namespace

ZQLGGroupInfoCell::ZQLGGroupInfoCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  setSelectionStyle(SelectionStyle::None);
  contentView()->setBackgroundColor(style::kWhite);
  auto* title = new ui::Label;
  title->setTextColor(style::kTextGrey);
  title->setFont(lgGroupInfoFont());
  title->setBackgroundColor(style::kClear);
  auto* info = new ui::Label;
  info->setTextColor(blackTextColor());
  info->setFont(lgGroupInfoFont());
  info->setBackgroundColor(style::kClear);
  auto* line = new ui::View;
  line->setBackgroundColor(style::kSeparator);
  // The casts give the braced list a single element type; labels and a plain view together would
  // not deduce one.
  for (ui::View* v : {static_cast<ui::View*>(title), static_cast<ui::View*>(info), line}) contentView()->addSubview(v);
  m_titleLabel = title;
  m_infoLabel = info;
  m_bottomLine = line;
}

double ZQLGGroupInfoCell::infoTextHeight(const QString& text) {
  return lgGroupInfoHeight(text, std::numeric_limits<double>::max());
}

void ZQLGGroupInfoCell::setupTitle(const QString& title, const QString& info, bool mutileLine, bool showBottomLine) {
  const double screenWidth = Device::profile().width;
  const double titleWidth = std::min(100.0, ZQTools::getMinWidthWithFont(lgGroupInfoFont(), kLGGroupInfoLine, title));
  m_titleLabel->setText(title);
  m_titleLabel->setFrame(QRectF(kLGGroupInfoTitleX, kLGGroupInfoTop, titleWidth, kLGGroupInfoLine));
  const double height =
      mutileLine ? infoTextHeight(info) : std::min(kLGGroupInfoLine, lgGroupInfoHeight(info, kLGGroupInfoLine));
  m_infoLabel->setText(info);
  m_infoLabel->setNumberOfLines(mutileLine ? 0 : 1);
  m_infoLabel->setFrame(QRectF(kLGGroupInfoX, kLGGroupInfoTop, lgGroupInfoWidth(), height));
  const double line = ZQTools::lineWidthBaseDevice();
  // Fits a 44 high row: 14 above, 16 of text, 14 below, with the line in the last point.
  m_bottomLine->setFrame(QRectF(kLGGroupInfoTitleX, 43, screenWidth - kLGGroupInfoTitleX, line));
  m_bottomLine->setHidden(!showBottomLine);
}

void ZQLGGroupInfoCell::adjectBottomWithHeight(double height) {
  const double line = ZQTools::lineWidthBaseDevice();
  const double x = m_titleLabel->frame().x();
  m_bottomLine->setFrame(QRectF(x, height - line, Device::profile().width - x, line));
}

}  // namespace zq
