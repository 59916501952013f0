/*
 * Creates the row's four views once, fills them from an entry and places them on layout. The
 * constructor attaches the views without frames, refreshCellWithDataSource() changes content only,
 * and layoutSubviews() does the placing, ending with the hairline. The hairline's margin is kept
 * in m_lineMargin, so a value set from outside survives later layouts.
 */
#include "mine/ui/tab/ZQMineRelativeCell.h"

#include "app/ZQTools.h"
#include "mine/ui/ZQMineArt.h"
#include "mine/ui/tab/ZQMineRelative.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kMineRelativeIconX = 13;
constexpr double kMineRelativeIconW = 26;
constexpr double kMineRelativeTitleX = 58;
constexpr double kMineRelativeCountW = 100;
constexpr double kMineRelativeRight = 15;
}  // namespace

ZQMineRelativeCell::ZQMineRelativeCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerMineArt();
  m_icon = new ui::ImageView;
  m_icon->setContentMode(ui::ContentMode::Left);
  m_title = new ui::Label;
  m_title->setBackgroundColor(style::kClear);
  m_title->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_title->setTextColor(blackTextColor());
  m_count = new ui::Label;
  m_count->setBackgroundColor(style::kClear);
  m_count->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_count->setTextColor(style::kTextGrey153);
  m_count->setTextAlignment(ui::TextAlignment::Right);
  m_count->setHidden(true);
  m_line = new ui::View;
  m_line->setBackgroundColor(style::kSeparator);
  contentView()->addSubview(m_icon);
  contentView()->addSubview(m_title);
  contentView()->addSubview(m_count);
  contentView()->addSubview(m_line);
}

void ZQMineRelativeCell::refreshCellWithDataSource(const ZQMineRelative& entry) {
  m_icon->setImage(ui::ImageStore::named(entry.mrImgName));
  m_title->setText(entry.mrTitle);
  // Set both ways, so a reused cell that hid its count shows it again for a non-zero entry.
  m_count->setHidden(entry.mrCount == 0);
  if (entry.mrCount != 0) m_count->setText(QString::number(entry.mrCount));
}

void ZQMineRelativeCell::showBottomLineWithLeftMargin(double margin) {
  m_lineMargin = margin;
  const double px = ZQTools::lineWidthBaseDevice();
  m_line->setFrame(QRectF(margin, bounds().height() - px, Device::profile().width - margin, px));
}

void ZQMineRelativeCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  m_icon->setFrame(QRectF(kMineRelativeIconX, 0, kMineRelativeIconW, b.height()));
  m_count->setFrame(QRectF(b.width() - kMineRelativeRight - kMineRelativeCountW, 0, kMineRelativeCountW, b.height()));
  // Reads the count's frame, so that must be set first. In a content view 375 wide the count
  // starts at 375 - 15 - 100 = 260 and the title gets 260 - 58 = 202, whether or not the count is
  // hidden.
  m_title->setFrame(QRectF(kMineRelativeTitleX, 0, m_count->frame().left() - kMineRelativeTitleX, b.height()));
  showBottomLineWithLeftMargin(m_lineMargin);
}

}  // namespace zq
