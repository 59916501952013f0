#include "widgets/ui/segments/ZQSegementItem.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace zq {

namespace {

constexpr double kIconSize = 18;
constexpr double kIconGap = 9;

void activate(const std::shared_ptr<ui::LayoutConstraint>& c) { c->setActive(true); }

}  // namespace

ZQSegementItem::ZQSegementItem(QObject* parent) : ui::View(parent) {
  m_contentView = new ui::View;
  m_contentView->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(m_contentView);
  m_titleLabel = new ui::Label;
  m_titleLabel->setTextAlignment(ui::TextAlignment::Center);
  m_titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
  m_contentView->addSubview(m_titleLabel);

  // The content view is the item's height, centred; it is as wide as what it holds.
  activate(m_contentView->heightAnchor().constraintEqualTo(heightAnchor()));
  activate(m_contentView->centerXAnchor().constraintEqualTo(centerXAnchor()));
  activate(m_contentView->centerYAnchor().constraintEqualTo(centerYAnchor()));
  activate(m_titleLabel->centerXAnchor().constraintEqualTo(m_contentView->centerXAnchor()));
  activate(m_titleLabel->centerYAnchor().constraintEqualTo(m_contentView->centerYAnchor()));
  activate(m_titleLabel->widthAnchor().constraintEqualTo(m_contentView->widthAnchor()));
  activate(m_titleLabel->heightAnchor().constraintEqualTo(m_contentView->heightAnchor()));
}

ZQSegementItem* ZQSegementItem::segementItem() { return new ZQSegementItem; }

void ZQSegementItem::setHighlight(bool highlight) {
  m_highlight = highlight;
  m_titleLabel->setTextColor(highlight ? m_highlightColor : m_normalColor);
}

ZQSegmentImageItem::ZQSegmentImageItem(QObject* parent) : ZQSegementItem(parent) {
  m_imageView = new ui::ImageView;
  m_imageView->setContentMode(ui::ContentMode::ScaleAspectFit);
  m_imageView->setTranslatesAutoresizingMaskIntoConstraints(false);
  m_contentView->addSubview(m_imageView);
  activate(m_imageView->leftAnchor().constraintEqualTo(m_contentView->leftAnchor()));
  activate(m_imageView->widthAnchor().constraintEqualToConstant(kIconSize));
  activate(m_imageView->heightAnchor().constraintEqualTo(m_imageView->widthAnchor()));
  activate(m_imageView->centerYAnchor().constraintEqualTo(m_contentView->centerYAnchor()));

  // The title sits 9 points right of the icon and ends the content view.
  m_titleLabel->removeAllConstraints();
  activate(m_titleLabel->leftAnchor().constraintEqualTo(m_imageView->rightAnchor(), kIconGap));
  activate(m_titleLabel->rightAnchor().constraintEqualTo(m_contentView->rightAnchor()));
  activate(m_titleLabel->heightAnchor().constraintEqualTo(m_contentView->heightAnchor()));
  activate(m_titleLabel->centerYAnchor().constraintEqualTo(m_contentView->centerYAnchor()));
}

ZQSegmentImageItem* ZQSegmentImageItem::segementItem() { return new ZQSegmentImageItem; }

void ZQSegmentImageItem::setHighlight(bool highlight) {
  ZQSegementItem::setHighlight(highlight);
  m_imageView->setImage(highlight ? m_selectImage : m_normalImage);
}

}  // namespace zq
