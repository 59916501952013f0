/*
 * Builds a table cell that looks like a search box, with an icon, a fixed prompt and a separator
 * line below. It holds plain views and no text field, so nothing can be typed into it. The layout
 * is done once in the constructor, from the device width.
 */
#include "social/ui/groups/ZQLGSearchCell.h"

#include "app/ZQTools.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/groups/ZQGroupsArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kLGSearchCellBoxHeight = 32;
}  // namespace

ZQLGSearchCell::ZQLGSearchCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerGroupsArt();
  setBackgroundColor(style::kWhite);
  contentView()->setBackgroundColor(style::kWhite);
  setSelectionStyle(SelectionStyle::None);
  setupSubViewsLayout();
}

void ZQLGSearchCell::setupSubViewsLayout() {
  const double s = Device::profile().width;
  auto* box = new ui::View;
  box->setFrame(QRectF(20, 10, s - 40, kLGSearchCellBoxHeight));
  box->setBackgroundColor(style::kClear);
  box->layer().setBorderColor(style::kSeparator);
  box->layer().setBorderWidth(ZQTools::lineWidthBaseDevice());
  contentView()->addSubview(box);
  m_bgView = box;

  auto* icon = new ui::ImageView(ui::ImageStore::named(QStringLiteral("member_search_icon")));
  icon->setFrame(QRectF(10, (kLGSearchCellBoxHeight - 11) / 2, 11, 11));
  box->addSubview(icon);
  m_leftIcon = icon;

  auto* title = new ui::Label;
  const double x = icon->frame().right() + 10;
  // x is 10 + 11 + 10 = 31, measured inside the box. On a device 375 wide the label gets 335 - 31
  // - 50 = 254, which leaves 50 free at the right.
  title->setFrame(QRectF(x, 0, (s - 40) - x - 50, kLGSearchCellBoxHeight));
  title->setText(QStringLiteral("搜索成员及动态"));
  title->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  title->setTextColor(style::kTextPaleGrey);
  title->setBackgroundColor(style::kClear);
  box->addSubview(title);
  m_titleLabel = title;

  // The line runs from 14 pt in, as wide as the screen.
  auto* line = new ui::View;
  // The box ends at 42, so the line lies at 61 and a row must be at least 61.5 high to show it.
  line->setFrame(QRectF(14, box->frame().bottom() + 20 - 1, s, 0.5));
  line->setBackgroundColor(style::kSeparator);
  contentView()->addSubview(line);
  m_bottomLine = line;
}

}  // namespace zq
