/*
 * Centres a title and an arrow by setting frames by hand instead of using constraints. A new title
 * marks the view for layout; layoutSubviews then measures both parts, sizes the container to fit
 * them exactly and places them in the container's own coordinates.
 */
#include "reader/store/ui/ZQRSubCategoryHeaderView.h"

#include "app/ZQTools.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

ZQRSubCategoryHeaderView::ZQRSubCategoryHeaderView(QObject* parent) : ui::View(parent) {
  m_containerView = new ui::View;
  m_containerView->setBackgroundColor(style::kClear);
  addSubview(m_containerView);
  m_titleLabel = new ui::Label;
  m_titleLabel->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_titleLabel->setTextColor(zqrColor4F4F4F());
  m_titleLabel->setBackgroundColor(style::kClear);
  m_titleLabel->setText(QStringLiteral("全部·热门"));
  m_containerView->addSubview(m_titleLabel);
  m_iconImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("pulldown")));
  m_containerView->addSubview(m_iconImage);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(zqrColorE4E4EA());
  // A child of the view and not of the container, so that it spans the full width while the group
  // is as wide as its parts.
  addSubview(m_bottomLine);
}

void ZQRSubCategoryHeaderView::setTitle(const QString& title) {
  m_titleLabel->setText(title);
  setNeedsLayout();
}

void ZQRSubCategoryHeaderView::layoutSubviews() {
  ui::View::layoutSubviews();
  const QRectF b = bounds();
  const QSizeF title = m_titleLabel->intrinsicContentSize();
  const QSizeF icon = m_iconImage->intrinsicContentSize();
  const double width = title.width() + kTitleArrowSpace + icon.width();
  const double height = std::max(title.height(), icon.height());
  // In a 375 by 36 header, a 70 by 20 title and a 10 by 6 arrow give a 90 by 20 container at
  // (142.5, 8), the title at (0, 0) and the arrow at (80, 7).
  m_containerView->setFrame(QRectF((b.width() - width) / 2, (b.height() - height) / 2, width, height));
  m_titleLabel->setFrame(QRectF(0, (height - title.height()) / 2, title.width(), title.height()));
  m_iconImage->setFrame(QRectF(width - icon.width(), (height - icon.height()) / 2, icon.width(), icon.height()));
  const double line = ZQTools::lineWidthBaseDevice();
  m_bottomLine->setFrame(QRectF(0, b.height() - line, b.width(), line));
}

}  // namespace zq
