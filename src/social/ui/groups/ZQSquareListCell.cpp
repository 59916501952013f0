/*
 * Shows one group record in a row whose subviews are created once and refilled for each record.
 * setDataSource writes the texts and the cover, then asks for a layout, because the second count's
 * position depends on the measured width of the first. layoutSubviews computes every frame from
 * the content view's bounds, so the flag for the line's start also takes effect there.
 */
#include "social/ui/groups/ZQSquareListCell.h"

#include "app/ZQTools.h"
#include "base/FormatNumber.h"
#include "base/ImageWebCache.h"
#include "models/ZQListenerGroupDetail.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/ZQCommonArt.h"

#include <algorithm>

namespace zq {

namespace {
constexpr double kSquareListCellCover = 60, kSquareListCellMargin = 15, kSquareListCellInfoGap = 15;

ui::Label* squareListCellLabel(double size, const QColor& color) {
  auto* label = new ui::Label;
  label->setFont(ui::TextMetrics::shared().font(size));
  label->setTextColor(color);
  label->setBackgroundColor(style::kClear);
  return label;
}
}  // namespace

ZQSquareListCell::ZQSquareListCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerCommonArt();
  setSelectionStyle(SelectionStyle::None);
  setBackgroundColor(style::kWhite);
  contentView()->setBackgroundColor(style::kWhite);
  auto* cover = new ui::ImageView(ui::ImageStore::named(QStringLiteral("square_default")));
  cover->setContentMode(ui::ContentMode::ScaleAspectFill);
  cover->layer().setCornerRadius(4);
  cover->setClipsToBounds(true);
  m_coverImage = cover;
  m_titleLabel = squareListCellLabel(style::kBodyFontSize, blackTextColor());
  m_infoLabel1 = squareListCellLabel(style::kCaptionFontSize, style::kTextGrey);
  m_infoLabel2 = squareListCellLabel(style::kCaptionFontSize, style::kTextGrey);
  m_descLabel = squareListCellLabel(style::kCaptionFontSize, style::kTextGrey);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(style::kPageBackground);
  // The element type is spelled out so that the guarded pointers and the plain one all convert to
  // the common base class.
  for (ui::View* v : std::initializer_list<ui::View*>{m_coverImage, m_titleLabel, m_infoLabel1, m_infoLabel2,
                                                      m_descLabel, m_bottomLine}) {
    contentView()->addSubview(v);
  }
}

std::shared_ptr<ZQListenerGroupDetail> ZQSquareListCell::group() const {
  // The cast gives null both for no record and for a record of another type, so callers need just
  // one test.
  return std::dynamic_pointer_cast<ZQListenerGroupDetail>(m_dataSource);
}

void ZQSquareListCell::setDataSource(const std::shared_ptr<ZQBaseModel>& data) {
  // The record is stored before its type is checked, because group() reads it from the member.
  m_dataSource = data;
  const auto g = group();
  if (!g) return;
  m_titleLabel->setText(g->groupName);
  m_descLabel->setText(g->groupDesc);
  m_infoLabel1->setText(QStringLiteral("帖子:%1").arg(formatStringWithNumber(g->topicCount)));
  m_infoLabel2->setText(QStringLiteral("成员:%1").arg(formatStringWithNumber(g->userCount)));
  zq_setImageWithURL(m_coverImage, g->cover, ui::ImageStore::named(QStringLiteral("square_default")));
  setNeedsLayout();
}

// Only visibility changes, so unlike the line's start this needs no new layout.
void ZQSquareListCell::setShowBottomLine(bool show) { m_bottomLine->setHidden(!show); }

void ZQSquareListCell::setBottomLineFromEdge(bool fromEdge) {
  m_lineFromEdge = fromEdge;
  setNeedsLayout();
}

void ZQSquareListCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  // The cover is centred vertically and the texts hang from its top. In a row of 375 by 85 it
  // starts at 12.5, the texts start at x = 90 with a width of 270, and the introduction ends at
  // 12.5 + 45 + 15 = 72.5, level with the cover's bottom.
  m_coverImage->setFrame(QRectF(kSquareListCellMargin, (b.height() - kSquareListCellCover) / 2, kSquareListCellCover,
                                kSquareListCellCover));
  const double x = kSquareListCellMargin * 2 + kSquareListCellCover;
  // Held at zero so that a row narrower than the cover and its margins gives no negative width.
  const double width = std::max(0.0, b.width() - x - kSquareListCellMargin);
  const double top = m_coverImage->frame().y();
  m_titleLabel->setFrame(QRectF(x, top, width, 18));
  // The first count takes the width its text needs, up to the whole column. If that is 70, the
  // second starts at 90 + 70 + 15 = 175 and gets 185; if the first fills all 270, the second would
  // get -15 and is held at zero.
  const double info1 = std::min(width, m_infoLabel1->sizeThatFits(QSizeF(width, 15)).width());
  m_infoLabel1->setFrame(QRectF(x, top + 24, info1, 15));
  const double x2 = x + info1 + kSquareListCellInfoGap;
  m_infoLabel2->setFrame(QRectF(x2, top + 24, std::max(0.0, x + width - x2), 15));
  m_descLabel->setFrame(QRectF(x, top + 45, width, 15));
  const double line = ZQTools::lineWidthBaseDevice();
  // The line lies inside the row, its lower edge on the row's bottom. The flag moves only the
  // start, from 90 to 0; the width is the device's in both cases.
  m_bottomLine->setFrame(QRectF(m_lineFromEdge ? 0 : x, b.height() - line, Device::profile().width, line));
}

}  // namespace zq
