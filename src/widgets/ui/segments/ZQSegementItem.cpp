#include "widgets/ui/segments/ZQSegementItem.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace zq {

namespace {

constexpr double kIconSize = 18;
constexpr double kIconGap = 9;

}  // namespace

ZQSegementItem::ZQSegementItem(QObject* parent) : ui::View(parent) {
  m_contentView = new ui::View;
  addSubview(m_contentView);
  m_titleLabel = new ui::Label;
  m_titleLabel->setTextAlignment(ui::TextAlignment::Center);
  m_contentView->addSubview(m_titleLabel);
}

ZQSegementItem* ZQSegementItem::segementItem() { return new ZQSegementItem; }

double ZQSegementItem::titleWidth() const { return std::max(0.0, m_titleLabel->intrinsicContentSize().width()); }

// The content view is the item's height, centred, and as wide as what it holds. (Laid out
// here rather than by constraints: the solver would read constraints between the item and
// its own subviews as rules for the item in its superview's pass.)
void ZQSegementItem::layoutSubviews() {
  ui::View::layoutSubviews();
  const QRectF b = bounds();
  const double w = titleWidth();
  m_contentView->setFrame(QRectF((b.width() - w) / 2, 0, w, b.height()));
  m_titleLabel->setFrame(QRectF(0, 0, w, b.height()));
}

void ZQSegementItem::setHighlight(bool highlight) {
  m_highlight = highlight;
  m_titleLabel->setTextColor(highlight ? m_highlightColor : m_normalColor);
}

ZQSegmentImageItem::ZQSegmentImageItem(QObject* parent) : ZQSegementItem(parent) {
  m_imageView = new ui::ImageView;
  m_imageView->setContentMode(ui::ContentMode::ScaleAspectFit);
  m_contentView->addSubview(m_imageView);
}

ZQSegmentImageItem* ZQSegmentImageItem::segementItem() { return new ZQSegmentImageItem; }

// Icon (18 × 18, centred vertically), a 9-point gap, then the title; the group centred.
void ZQSegmentImageItem::layoutSubviews() {
  ui::View::layoutSubviews();
  const QRectF b = bounds();
  const double title = titleWidth();
  const double w = kIconSize + kIconGap + title;
  m_contentView->setFrame(QRectF((b.width() - w) / 2, 0, w, b.height()));
  m_imageView->setFrame(QRectF(0, (b.height() - kIconSize) / 2, kIconSize, kIconSize));
  m_titleLabel->setFrame(QRectF(kIconSize + kIconGap, 0, title, b.height()));
}

void ZQSegmentImageItem::setHighlight(bool highlight) {
  ZQSegementItem::setHighlight(highlight);
  m_imageView->setImage(highlight ? m_selectImage : m_normalImage);
}

}  // namespace zq
