/*
 * Shows one grid item as a cover with its title below, as a square, a book cover or an avatar. The
 * type picks the title alignment, the placeholder and the image loader, so callers set the frame
 * first, then the type, then the item model. Layout derives both areas from the bounds.
 */
#include "store/ui/home/ZQGroupCellItemView.h"

#include "base/ImageWebCache.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "store/ui/ZQStoreArt.h"
#include "store/ui/home/ZQGroupCellItemModel.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/status/AccessibilityTexts.h"

namespace zq {

namespace {
constexpr double kTitleAreaHeight = 30;
constexpr double kGap = 6;
constexpr double kGroupCellItemViewTitleFont = style::kFootnoteFontSize;
constexpr double kAvatarSide = 70;

// The cover over the title area, in an item of `size`.
QRectF coverFrameIn(const QSizeF& size) {
  // An item 117.25 high gets an 81.25-high cover. Before the view has a frame the height would be
  // negative, hence the clamp to 0.
  return QRectF(0, 0, size.width(), qMax(0.0, size.height() - kTitleAreaHeight - kGap));
}
}  // namespace

ZQGroupCellItemView::ZQGroupCellItemView(QObject* parent) : View(parent) {
  registerStoreArt();
  m_coverImage = new ui::ImageView;
  m_coverImage->setClipsToBounds(true);
  m_labelView = new ui::View;
  m_labelView->setBackgroundColor(style::kClear);
  m_titleLabel = new ui::Label;
  m_titleLabel->setBackgroundColor(style::kClear);
  m_titleLabel->setFont(ui::TextMetrics::shared().font(kGroupCellItemViewTitleFont));
  m_titleLabel->setTextColor(blackTextColor());
  m_titleLabel->setNumberOfLines(2);
  addSubview(m_coverImage);
  addSubview(m_labelView);
  m_labelView->addSubview(m_titleLabel);
  setType(1);
}

// Does not reload the image: a new type takes full effect on the cover with the next setItemModel.
void ZQGroupCellItemView::setType(quint64 type) {
  m_type = type;
  if (type == 2) {
    m_coverImage->setFrame(QRectF(0, 0, kAvatarSide, kAvatarSide));
    m_titleLabel->setTextAlignment(ui::TextAlignment::Center);
  } else {
    // Views are reused across models, so any rounding or border left on the layer from showing an
    // avatar is cleared here.
    m_coverImage->layer().setCornerRadius(0);
    m_coverImage->layer().setBorderWidth(0);
    m_titleLabel->setTextAlignment(ui::TextAlignment::Left);
  }
  setNeedsLayout();
  setNeedsDisplay();
}

// A null item model clears the title and loads with an empty address.
void ZQGroupCellItemView::setItemModel(std::shared_ptr<ZQGroupCellItemModel> itemModel) {
  m_itemModel = std::move(itemModel);
  const QString title = m_itemModel ? m_itemModel->title() : QString();
  const QString url = m_itemModel ? m_itemModel->imageUrl() : QString();
  m_titleLabel->setText(title);
  if (m_type == 2) {
    zq_setAvatorWithURL(m_coverImage, url, ui::ImageStore::named(QStringLiteral("default_head")));
  } else {
    const QString placeholder = m_type == 0 ? QStringLiteral("square_default") : QStringLiteral("loading_cover");
    // The item's frame is set before its record: the cover is decoded at the size it shows.
    m_coverImage->setFrame(coverFrameIn(bounds().size()));
    zq_setImageWithURLAtViewSize(m_coverImage, url, ui::ImageStore::named(placeholder));
  }
  setNeedsLayout();
}

// Uses the same cover frame as setItemModel. For a 70 by 106 avatar item it comes to 70 by 70,
// matching the frame set in setType.
void ZQGroupCellItemView::layoutSubviews() {
  View::layoutSubviews();
  const QSizeF size = bounds().size();
  const QRectF cover = coverFrameIn(size);
  const double coverHeight = cover.height();
  m_coverImage->setFrame(cover);
  m_labelView->setFrame(QRectF(0, coverHeight + kGap, size.width(), kTitleAreaHeight));
  // Measures with 120 points of height so that the 30-point area does not cut the result; the
  // label's own limit is two lines. The frame takes the measured height, so a one-line title
  // starts at the top of the area.
  const QSizeF title = m_titleLabel->sizeThatFits(QSizeF(size.width(), kTitleAreaHeight * 4));
  m_titleLabel->setFrame(QRectF(0, 0, size.width(), title.height()));
}

QString ZQGroupCellItemView::accessibilityLabel() const {
  return accessibility::groupCellItemLabel(m_groupTitle, m_itemModel ? m_itemModel->title() : QString());
}

ui::AccessibilityTraits ZQGroupCellItemView::accessibilityTraits() const { return accessibility::buttonTraits(); }

}  // namespace zq
