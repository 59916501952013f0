/*
 * Draws a short centred text on a rounded, clipped background whose look is chosen by a type
 * number. Both constructors create the label first, because setTagType may call setTitle, which
 * writes to it. The label is pinned to the tag's edges, so whoever sizes the tag sizes the text
 * area too. Once setWidthFittingTitle has been called, the tag holds a width constraint of its
 * own, and each later title updates its constant.
 */
#include "widgets/ui/rows/ZQRTagView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kCornerRadius = 4;
constexpr double kBorderedCornerRadius = 8;
// Room between a title that sets the tag's width and either end of the tag.
constexpr double kFittingTitleInset = 4;
}  // namespace

ZQRTagView::ZQRTagView(qint64 tagType, QObject* parent) : View(QRectF(), parent) {
  setupLabel();
  setTagType(tagType);
}

ZQRTagView::ZQRTagView(const QRectF& frame, QObject* parent) : View(frame, parent) { setupLabel(); }

void ZQRTagView::setupLabel() {
  m_label = new ui::Label;
  m_label->setTextColor(style::kWhite);
  m_label->setTextAlignment(ui::TextAlignment::Center);
  m_label->setFont(ui::TextMetrics::shared().font(style::kTinyFontSize));
  addSubview(m_label);
  m_label->setTranslatesAutoresizingMaskIntoConstraints(false);
  // With all four edges pinned, centring the text in the label also centres it in the tag at any
  // size.
  ui::LayoutConstraint::activate({
      m_label->topAnchor().constraintEqualTo(topAnchor()),
      m_label->leftAnchor().constraintEqualTo(leftAnchor()),
      m_label->bottomAnchor().constraintEqualTo(bottomAnchor()),
      m_label->rightAnchor().constraintEqualTo(rightAnchor()),
  });
}

// The label gets its text before the width is computed, because widthFittingTitle measures the
// label and not m_title.
void ZQRTagView::setTitle(const QString& title) {
  m_title = title;
  m_label->setText(title);
  if (m_fittingWidth) m_fittingWidth->setConstant(widthFittingTitle(m_minimumWidth));
}

// The text width is rounded up, then 4 points are added at either end: 20.3 gives 21 + 8 = 29, so
// a minimum of 24 yields 29 and a minimum of 40 yields 40. An empty title counts as 0 wide.
double ZQRTagView::widthFittingTitle(double minimum) const {
  const double text = m_label->text().isEmpty() ? 0 : m_label->intrinsicContentSize().width();
  return std::max(minimum, std::ceil(text) + 2 * kFittingTitleInset);
}

// The minimum is remembered for later titles. A second call changes the existing constraint, as
// two fixed widths would conflict. A font changed through label() is taken into account at the
// next call here or to setTitle.
void ZQRTagView::setWidthFittingTitle(double minimum) {
  m_minimumWidth = minimum;
  if (!m_fittingWidth) {
    m_fittingWidth = widthAnchor().constraintEqualToConstant(widthFittingTitle(minimum));
    m_fittingWidth->setActive(true);
  } else {
    m_fittingWidth->setConstant(widthFittingTitle(minimum));
  }
}

void ZQRTagView::setTagType(qint64 tagType) {
  m_tagType = tagType;
  switch (tagType) {
    case TagTypeBoutique:
      setTitle(QStringLiteral("精品"));
      setBackgroundColor(style::kBoutiqueRed);
      layer().setCornerRadius(kCornerRadius);
      break;
    case TagTypeRounded:
      layer().setCornerRadius(kCornerRadius);
      break;
    case TagTypeBordered:
      layer().setCornerRadius(kBorderedCornerRadius);
      layer().setBorderWidth(1);
      layer().setBorderColor(style::kWhite);
      break;
    case TagTypeVip:
      setTitle(QStringLiteral("VIP"));
      setBackgroundColor(style::kOrange);
      layer().setCornerRadius(kCornerRadius);
      break;
    // An unknown type is still stored, but only the clipping below is applied.
    default:
      break;
  }
  setClipsToBounds(true);
}

}  // namespace zq
