/*
 * Shows one listener group as a row, with fixed subviews created once and refilled by setGroup for
 * each group. Binding writes the texts, starts the cover load and asks for a layout, and
 * layoutSubviews then places everything from the content view's current size. The bottom line is
 * switched separately, so its visibility survives a new group.
 */
#include "social/ui/ZQSquareListCell.h"

#include "app/ZQThemeColor.h"
#include "app/ZQTools.h"
#include "base/ImageWebCache.h"
#include "models/ZQListenerGroupDetail.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "store/ui/categories/ZQCategoryArt.h"

namespace zq {

namespace {
constexpr double kCoverSide = 60;
constexpr double kMargin = 15;
const QColor kSquareListCellLineColor(228, 228, 234);
}  // namespace

ZQSquareListCell::ZQSquareListCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerCategoryArt();
  auto& metrics = ui::TextMetrics::shared();
  m_cover = new ui::ImageView;
  m_cover->layer().setCornerRadius(4);
  m_cover->setClipsToBounds(true);
  m_name = new ui::Label;
  m_name->setFont(metrics.font(15));
  m_name->setTextColor(blackTextColor());
  m_count = new ui::Label;
  m_count->setFont(metrics.font(12));
  m_count->setTextColor(QColor(153, 153, 153));
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(kSquareListCellLineColor);
  // The casts give the braced list a single element type, without which the loop could not deduce
  // one.
  for (ui::View* v : {static_cast<ui::View*>(m_cover), static_cast<ui::View*>(m_name), static_cast<ui::View*>(m_count), m_bottomLine})
    contentView()->addSubview(v);
  contentView()->setBackgroundColor(Qt::white);
}

// Null is accepted: both texts are blanked, and the image call is still made with the default
// category picture as its fallback argument.
void ZQSquareListCell::setGroup(std::shared_ptr<ZQListenerGroupDetail> group) {
  m_group = std::move(group);
  m_name->setText(m_group ? m_group->groupName : QString());
  m_count->setText(m_group ? QStringLiteral("%1人加入").arg(m_group->userCount) : QString());
  zq_setImageWithURL(m_cover, m_group ? m_group->cover : QString(), ui::ImageStore::named(QStringLiteral("category_default")));
  setNeedsLayout();
}

void ZQSquareListCell::setShowBottomLine(bool show) { m_bottomLine->setHidden(!show); }

void ZQSquareListCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  m_cover->setFrame(QRectF(kMargin, (b.height() - kCoverSide) / 2, kCoverSide, kCoverSide));
  // The text column starts after the margin, the cover and a second margin, at 90, and ends one
  // margin before the right edge.
  const double x = kMargin * 2 + kCoverSide;
  // The two lines sit either side of the middle: in a row 85 high the name spans 20.5 to 40.5 and
  // the count 46.5 to 62.5.
  m_name->setFrame(QRectF(x, b.height() / 2 - 22, b.width() - x - kMargin, 20));
  m_count->setFrame(QRectF(x, b.height() / 2 + 4, b.width() - x - kMargin, 16));
  // The thickness comes from the device, and the line is placed up from the bottom by that amount
  // so that it stays inside the row.
  const double line = ZQTools::lineWidthBaseDevice();
  m_bottomLine->setFrame(QRectF(0, b.height() - line, b.width(), line));
}

}  // namespace zq
