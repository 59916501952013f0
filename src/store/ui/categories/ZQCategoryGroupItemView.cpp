/*
 * Stacks a centred cover over a one-line name. The constructor builds both subviews once,
 * setCategory refills them whenever the tile is given another category, and layoutSubviews places
 * them from the current width, so the tile also works at a side other than its initial one.
 */
#include "store/ui/categories/ZQCategoryArt.h"
#include "store/ui/categories/ZQCategoryGroupItemView.h"

#include "app/ZQTools.h"
#include "base/ImageWebCache.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kImageSide = 36;
constexpr double kImageTop = 10;
constexpr double kTitleGap = 8;
}  // namespace

ZQCategoryGroupItemView::ZQCategoryGroupItemView(QObject* parent) : ui::View(parent) {
  registerCategoryArt();
  setFrame(QRectF(0, 0, kSide, kSide));
  m_imageView = new ui::ImageView;
  m_titleLabel = new ui::Label;
  m_titleLabel->setTextAlignment(ui::TextAlignment::Center);
  m_titleLabel->setTextColor(style::kTextBlack);
  m_titleLabel->setFont(
      ui::TextMetrics::shared().font(Device::profile().width > 320 ? style::kBodyFontSize : style::kSubheadFontSize));
  addSubview(m_imageView);
  addSubview(m_titleLabel);
}

void ZQCategoryGroupItemView::setCategory(const QString& cover, const QString& name) {
  zq_setImageWithURL(m_imageView, ZQTools::getNewImageUrlWithTail(QStringLiteral("72x72"), cover),
                     ui::ImageStore::named(QStringLiteral("category_default")));
  m_titleLabel->setText(name);
  setNeedsLayout();
}

void ZQCategoryGroupItemView::layoutSubviews() {
  ui::View::layoutSubviews();
  const double width = bounds().width();
  // Centred on the actual width: at a side of 80 the cover starts at x 22, and the name below it
  // at y 10 + 36 + 8 = 54.
  m_imageView->setFrame(QRectF((width - kImageSide) / 2, kImageTop, kImageSide, kImageSide));
  // Measured from the label's own font, so the name's height follows the size chosen in the
  // constructor.
  const double lineHeight = ui::TextMetrics::shared().lineHeight(m_titleLabel->font());
  m_titleLabel->setFrame(QRectF(0, kImageTop + kImageSide + kTitleGap, width, lineHeight));
}

}  // namespace zq
