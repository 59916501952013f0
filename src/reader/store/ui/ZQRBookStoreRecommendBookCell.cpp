/*
 * Builds a recommended-book row and fills it from the item's data map. Construction sets up the
 * views first, then the title parts and separator that hang from them. On each bind the texts are
 * set, then handleShowTagWithViewModel decides which of the three labels show, colours and sizes
 * them, and ties the author's right edge to the leftmost visible one. The cover and description
 * are placed by frames, the author, labels and separator by constraints; the description's frame
 * and the title's fit are worked out in layoutSubviews, since they depend on the row's width.
 */
#include "reader/store/ui/ZQRBookStoreRecommendBookCell.h"

#include "app/ZQTools.h"
#include "base/ViewFrame.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/ui/views/ReaderUtil.h"
#include "reader/framework/ui/views/ZQRPaddingLabel.h"
#include "reader/ui/ZQReaderStyle.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/ZQCommonArt.h"
#include "widgets/ui/rows/ZQRTagView.h"

namespace zq {

namespace {
constexpr double kRecommendRowCoverX = 12, kRecommendRowCoverY = 16, kRecommendRowCoverW = 75, kRecommendRowCoverH = 100;
// The text column starts at 12 + 75 + 12 = 99.
constexpr double kRecommendRowTitleTop = 18, kRecommendRowTextX = kRecommendRowCoverX + kRecommendRowCoverW + 12;
constexpr double kRecommendRowRightInset = 12, kRecommendRowLabelGap = 5, kRecommendRowDescTop = 44;

// Skips a null label, so callers can pass just the roles in use. The border takes the text's
// colour.
void recommendRowColour(ui::Label* label, const QColor& color) {
  if (!label) return;
  label->setTextColor(color);
  label->layer().setBorderColor(color);
}
}  // namespace

ZQRBookStoreRecommendBookCell::ZQRBookStoreRecommendBookCell(Style style, const QString& reuseIdentifier,
                                                             QObject* parent)
    : ZQRBaseTableViewCell(style, reuseIdentifier, parent) {
  registerCommonArt();
  buildLayout();
  awakeFromNib();
}

// The row's fixed design: the cover, the description, the author and the three labels in
// one row against the right margin, with the author's first right-edge binding.
void ZQRBookStoreRecommendBookCell::buildLayout() {
  auto& metrics = ui::TextMetrics::shared();
  ui::View* content = contentView();
  content->setBackgroundColor(style::kWhite);
  m_coverImage = new ui::ImageView;
  m_coverImage->setFrame(QRectF(kRecommendRowCoverX, kRecommendRowCoverY, kRecommendRowCoverW, kRecommendRowCoverH));
  content->addSubview(m_coverImage);
  m_descLabel = new ui::Label;
  m_descLabel->setFont(metrics.font(style::kFootnoteFontSize));
  m_descLabel->setTextColor(style::kTextGrey153);
  m_descLabel->setNumberOfLines(2);
  content->addSubview(m_descLabel);
  m_authorLabel = new ui::Label;
  m_authorLabel->setFont(metrics.font(style::kCaptionFontSize));
  m_authorLabel->setTextColor(style::kTextGrey);
  m_authorLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
  content->addSubview(m_authorLabel);
  ZQRPaddingLabel* right = nullptr;
  // Built from right to left, since each label is pinned to the one on its right and the third to
  // the content's edge. m_labelWidths is filled in this order too: third, second, first.
  for (QPointer<ZQRPaddingLabel>* slot : {&m_thirdLabel, &m_secondLabel, &m_firstLabel}) {
    auto* label = new ZQRPaddingLabel;
    label->setFont(metrics.font(style::kTinyFontSize));
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    content->addSubview(label);
    label->centerYAnchor().constraintEqualTo(m_authorLabel->centerYAnchor())->setActive(true);
    // Starts at zero; handleShowTagWithViewModel sets the real width once the text is known.
    m_labelWidths << label->widthAnchor().constraintEqualToConstant(0);
    m_labelWidths.last()->setActive(true);
    if (right)
      label->rightAnchor().constraintEqualTo(right->leftAnchor(), -kRecommendRowLabelGap)->setActive(true);
    else
      label->rightAnchor().constraintEqualTo(content->rightAnchor(), -kRecommendRowRightInset)->setActive(true);
    *slot = label;
    right = label;
  }
  ui::LayoutConstraint::activate({
      m_authorLabel->leftAnchor().constraintEqualTo(m_coverImage->rightAnchor(), 12),
      m_authorLabel->bottomAnchor().constraintEqualTo(m_coverImage->bottomAnchor()),
  });
  // Made after the loop because it needs the first label. It is kept so that it can be replaced
  // when another label becomes the author's neighbour.
  m_authorLabelRightConstraint = m_authorLabel->rightAnchor().constraintEqualTo(m_firstLabel->leftAnchor(), -10);
  m_authorLabelRightConstraint->setActive(true);
}

void ZQRBookStoreRecommendBookCell::awakeFromNib() {
  setSelectionStyle(SelectionStyle::None);
  for (ui::Label* label : {static_cast<ui::Label*>(m_firstLabel), static_cast<ui::Label*>(m_secondLabel),
                           static_cast<ui::Label*>(m_thirdLabel)}) {
    label->layer().setBorderWidth(ZQTools::lineWidthBaseDevice());
    label->layer().setCornerRadius(2);
  }
  // Comes before the separator, whose left edge is tied to the title.
  m_parts = zqrStoreMakeTitle(contentView(), m_coverImage, kRecommendRowTitleTop);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(style::kSeparator);
  m_bottomLine->setTranslatesAutoresizingMaskIntoConstraints(false);
  contentView()->addSubview(m_bottomLine);
  ui::LayoutConstraint::activate({
      m_bottomLine->leftAnchor().constraintEqualTo(m_parts.title->leftAnchor()),
      m_bottomLine->rightAnchor().constraintEqualTo(contentView()->rightAnchor()),
      m_bottomLine->bottomAnchor().constraintEqualTo(contentView()->bottomAnchor()),
      m_bottomLine->heightAnchor().constraintEqualToConstant(ZQTools::lineWidthBaseDevice()),
  });
}

void ZQRBookStoreRecommendBookCell::bindViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel) {
  ZQRBaseTableViewCell::bindViewModel(viewModel);
  // Without a view model the map is empty, so the texts become empty and the labels end up hidden,
  // clearing a reused cell.
  const QVariantMap data = viewModel ? viewModel->data() : QVariantMap();
  const auto text = [&data](const char* key) { return data.value(QString::fromLatin1(key)).toString(); };
  zqr_setBookCoverWithImageUrl(m_coverImage, text("Cover"));
  zqrStoreShowTitle(m_parts, this, contentView(), text("Title"), text("adTags"));
  zqrStoreSetDescription(m_descLabel, text("Desc"));
  // Keeps the part before the first full-width comma: "A，B" gives "A", and a text without one
  // stays whole.
  m_authorLabel->setText(text("Author").section(QStringLiteral("，"), 0, 0));
  for (ui::Label* label : {static_cast<ui::Label*>(m_firstLabel), static_cast<ui::Label*>(m_secondLabel),
                           static_cast<ui::Label*>(m_thirdLabel)})
    label->setHidden(false);
  handleShowTagWithViewModel(viewModel);
}

void ZQRBookStoreRecommendBookCell::handleShowTagWithViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel) {
  const QVariantMap data = viewModel ? viewModel->data() : QVariantMap();
  // A missing count reads as 0, which is treated as no readers label.
  const qint64 readers = data.value(QStringLiteral("readers")).toLongLong();
  const QString readersText = zqrStoreReadersText(readers);
  // The key is looked up first because splitting an empty string gives one empty entry, whereas a
  // missing key must give no categories.
  const auto category = data.constFind(QStringLiteral("Category"));
  const QStringList categories =
      category == data.constEnd() ? QStringList() : category->toString().split(QLatin1Char(','));
  // Three labels are shown only on screens wider than 375 points. With categories "A,B" and some
  // readers, a wider screen shows A, B and the count; at 375 it shows A and the count.
  const bool wide = Device::profile().screenSize().width() > 375;

  ZQRPaddingLabel* first = m_firstLabel;
  ZQRPaddingLabel* second = m_secondLabel;
  ZQRPaddingLabel* third = m_thirdLabel;
  const auto show = [](ZQRPaddingLabel* label, const QString& text) {
    label->setHidden(false);
    label->setText(text);
  };
  const auto hide = [](ZQRPaddingLabel* label) {
    label->setHidden(true);
    label->setText(QString());
  };
  // Becomes the leftmost visible label, or stays null when none shows. In every branch the labels
  // fill from the right, so hidden ones lie to the left of visible ones and their fixed gaps leave
  // no hole in the group.
  ui::View* neighbour = nullptr;
  if (readers >= 1) {
    show(third, readersText);
    if (categories.size() >= 2 && wide) {
      show(first, categories.at(0));
      show(second, categories.at(1));
      // Colours follow what a label says, not its position: the arguments are first category,
      // second category and readers, whichever label holds them.
      setupLabelColorWithFirstCategoryLabel(first, second, third);
      neighbour = first;
    } else if (!categories.isEmpty()) {
      hide(first);
      show(second, categories.at(0));
      setupLabelColorWithFirstCategoryLabel(second, nullptr, third);
      neighbour = second;
    } else {
      hide(first);
      hide(second);
      setupLabelColorWithFirstCategoryLabel(nullptr, nullptr, third);
      neighbour = third;
    }
  } else {
    // Without readers at most two categories show, whatever the screen width, so the first label
    // is not needed.
    hide(first);
    if (categories.size() >= 2) {
      show(second, categories.at(0));
      show(third, categories.at(1));
      setupLabelColorWithFirstCategoryLabel(second, third, nullptr);
      neighbour = second;
    } else if (categories.size() == 1) {
      hide(second);
      // A lone category moves to the third label, the one pinned to the right margin.
      show(third, categories.at(0));
      setupLabelColorWithFirstCategoryLabel(third, nullptr, nullptr);
      neighbour = third;
    } else {
      hide(second);
      hide(third);
    }
  }
  updateAuthorLabelConstrainWithRightItem(neighbour);
  // Runs after the texts are set, because widths are measured from them. The order must match the
  // one in which buildLayout filled m_labelWidths. A hidden label gets width 0, so it takes no
  // room of its own.
  int i = 0;
  for (ZQRPaddingLabel* label : {third, second, first})
    m_labelWidths.at(i++)->setConstant(label->isHidden() ? 0 : label->intrinsicContentSize().width());
  setNeedsLayout();
}

void ZQRBookStoreRecommendBookCell::setupLabelColorWithFirstCategoryLabel(ui::Label* first, ui::Label* second,
                                                                         ui::Label* readers) {
  recommendRowColour(first, style::reader::kFirstCategory);
  recommendRowColour(second, style::reader::kSecondCategory);
  recommendRowColour(readers, style::reader::kReaders);
}

void ZQRBookStoreRecommendBookCell::updateAuthorLabelConstrainWithRightItem(ui::View* rightItem) {
  // The old constraint is switched off first; with both active, the author's right edge would be
  // bound to two places at once.
  if (m_authorLabelRightConstraint) m_authorLabelRightConstraint->setActive(false);
  m_authorLabelRightConstraint =
      rightItem ? m_authorLabel->trailingAnchor().constraintEqualTo(rightItem->leadingAnchor(), -10)
                : m_authorLabel->trailingAnchor().constraintEqualTo(contentView()->trailingAnchor(),
                                                                     -kRecommendRowRightInset);
  m_authorLabelRightConstraint->setActive(true);
}

void ZQRBookStoreRecommendBookCell::layoutSubviews() {
  ZQRBaseTableViewCell::layoutSubviews();
  // Follows the base layout, so the title is fitted to the content view's current width.
  zqrStoreFitTitle(m_parts, contentView());
  setupImageCoverShadowWithSetPath(m_coverImage);
  // A content width of 375 gives 375 - 99 - 12 = 264. The lower bound of 0 covers a cell that has
  // no width yet.
  const double textW = qMax(0.0, contentView()->bounds().width() - kRecommendRowTextX - kRecommendRowRightInset);
  // The label keeps to its two lines itself; the frame is as high as the lines shown.
  const double descH = m_descLabel->sizeThatFits(QSizeF(textW, 0)).height();
  // The top is fixed at 44, so a one-line description keeps its place and only the frame's height
  // shrinks.
  m_descLabel->setFrame(QRectF(kRecommendRowTextX, kRecommendRowDescTop, textW, descH));
}

}  // namespace zq
