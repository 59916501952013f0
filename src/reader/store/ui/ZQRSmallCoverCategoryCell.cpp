/*
 * Lays out a row with a square cover at the left, a one-line title and a description of up to two
 * lines beside it, and a separator at the bottom. The constructor builds the views and constraints
 * once and finishes with awakeFromNib, which styles the separator. After that bindViewModel fills
 * the row from the item's title, cover and desc values, and can run again for each new item the
 * cell shows.
 */
#include "reader/store/ui/ZQRSmallCoverCategoryCell.h"

#include "base/AddAttribute.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/framework/ui/views/ReaderUtil.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

namespace {
constexpr double kSmallCoverCategoryInset = 12, kSmallCoverCategoryCoverSide = 61, kSmallCoverCategoryGap = 12;
constexpr double kSmallCoverCategoryTitleTop = 13, kSmallCoverCategoryInnerSpace = 5;
}  // namespace

ZQRSmallCoverCategoryCell::ZQRSmallCoverCategoryCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQRBaseTableViewCell(style, reuseIdentifier, parent) {
  registerCommonArt();
  // The row's fixed design: the cover at the left, the two labels beside it.
  auto& metrics = ui::TextMetrics::shared();
  ui::View* content = contentView();
  content->setBackgroundColor(style::kWhite);
  m_cover = new ui::ImageView(ui::ImageStore::named(QStringLiteral("square_default")));
  m_cover->setContentMode(ui::ContentMode::ScaleAspectFill);
  // Aspect fill can scale a cover that is not square beyond its 61 by 61 frame, so the overflow is
  // clipped.
  m_cover->setClipsToBounds(true);
  m_title = new ui::Label;
  m_title->setFont(metrics.font(style::kCalloutFontSize));
  m_title->setTextColor(zqrColor1F1F1F());
  m_category = new ui::Label;
  m_category->setFont(metrics.font(style::kFootnoteFontSize));
  m_category->setTextColor(style::kTextGrey153);
  m_category->setNumberOfLines(2);
  m_category->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  m_separateLine = new ui::View;
  // Each view must be in the content view before the constraints between them are activated, since
  // constrained views need a common ancestor.
  for (ui::View* v : std::initializer_list<ui::View*>{m_cover, m_title, m_category, m_separateLine}) {
    v->setTranslatesAutoresizingMaskIntoConstraints(false);
    content->addSubview(v);
  }
  m_separateLineHeightCn = m_separateLine->heightAnchor().constraintEqualToConstant(1);
  m_categoryTitleInnerSpace =
      m_category->topAnchor().constraintEqualTo(m_title->bottomAnchor(), kSmallCoverCategoryInnerSpace);
  // The labels start at x = 12 + 61 + 12 = 85. The title spans y 13 to 33, so the description
  // begins at 38. Its bottom is only bounded, at least 5 above the content's bottom edge, which
  // lets a one-line text stay short instead of being stretched.
  ui::LayoutConstraint::activate({
      m_cover->leftAnchor().constraintEqualTo(content->leftAnchor(), kSmallCoverCategoryInset),
      m_cover->centerYAnchor().constraintEqualTo(content->centerYAnchor()),
      m_cover->widthAnchor().constraintEqualToConstant(kSmallCoverCategoryCoverSide),
      m_cover->heightAnchor().constraintEqualToConstant(kSmallCoverCategoryCoverSide),
      m_title->leftAnchor().constraintEqualTo(m_cover->rightAnchor(), kSmallCoverCategoryGap),
      m_title->rightAnchor().constraintEqualTo(content->rightAnchor(), -kSmallCoverCategoryInset),
      m_title->topAnchor().constraintEqualTo(content->topAnchor(), kSmallCoverCategoryTitleTop),
      m_title->heightAnchor().constraintEqualToConstant(20),
      m_category->leftAnchor().constraintEqualTo(m_title->leftAnchor()),
      m_category->rightAnchor().constraintEqualTo(m_title->rightAnchor()),
      m_category->bottomAnchor().constraintLessThanOrEqualTo(content->bottomAnchor(), -5),
      m_categoryTitleInnerSpace,
      m_separateLine->leftAnchor().constraintEqualTo(content->leftAnchor(), kSmallCoverCategoryInset),
      m_separateLine->rightAnchor().constraintEqualTo(content->rightAnchor()),
      m_separateLine->bottomAnchor().constraintEqualTo(content->bottomAnchor()),
      m_separateLineHeightCn,
  });
  setSelectionStyle(SelectionStyle::None);
  // Called last because awakeFromNib uses the separator and its height constraint, which must
  // exist by then.
  awakeFromNib();
}

void ZQRSmallCoverCategoryCell::awakeFromNib() {
  m_separateLine->setBackgroundColor(zqrColorE4E4EA());
  m_separateLineHeightCn->setConstant(0.5);
}

// Without a view model the data map is empty, so the texts are cleared and the cover gets an empty
// address, leaving nothing of the previous item in a reused cell.
void ZQRSmallCoverCategoryCell::bindViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel) {
  ZQRBaseTableViewCell::bindViewModel(viewModel);
  const QVariantMap data = viewModel ? viewModel->data() : QVariantMap();
  m_title->setText(data.value(QStringLiteral("title")).toString());
  zqr_setBookCoverWithImageUrl(m_cover, data.value(QStringLiteral("cover")).toString(),
                               ui::ImageStore::named(QStringLiteral("square_default")));
  // Set on every bind, not only for the last row, so a cell reused from the end of the list shows
  // its separator again. Without a view model the line is shown.
  m_separateLine->setHidden(viewModel && viewModel->isLastOne());
  // The attributed string takes its font and colour from the label, so the constructor stays the
  // one place that sets them.
  ui::TextAttributes attributes;
  attributes.font = m_category->font();
  attributes.color = m_category->textColor();
  const QString desc = data.value(QStringLiteral("desc")).toString();
  m_category->setText(desc);
  // The helpers nest: the inner one adds a line spacing of 4, the outer one tail truncation, so
  // text longer than two lines ends in an ellipsis.
  m_category->setAttributedText(
      addLineBreakAttribute(addLineSpaceAttribute(ui::AttributedString(desc, attributes))(4))(ui::LineBreakMode::TruncateTail));
  setNeedsLayout();
}

// This acts on the same view that bindViewModel shows or hides by isLastOne, so whichever call
// comes later decides.
void ZQRSmallCoverCategoryCell::setHideSeparateLine(bool hide) {
  m_hideSeparateLine = hide;
  m_separateLine->setHidden(hide);
}

}  // namespace zq
