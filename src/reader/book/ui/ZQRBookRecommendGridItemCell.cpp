/*
 * Builds a table row from fixed views plus an embedded collection controller, whose view is laid
 * over a transparent placeholder. The constructor creates the views before awakeFromNib() adds the
 * grid and the tap handler, since that step uses the content view, the "more" area and the
 * hairline constraint. A bind stores the model in the base class, reads it back through
 * sectionViewModel() and passes its sub-model to the grid. Frames are computed in
 * layoutSubviews(); only the hairline is placed by constraints.
 */
#include "reader/book/ui/ZQRBookRecommendGridItemCell.h"

#include "app/ZQTools.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/framework/base/ZQRCommand.h"
#include "reader/store/ui/ZQRBookStoreRecommendItemVM.h"
#include "reader/store/ui/ZQRStoreArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kGridItemInset = 12, kGridItemIconSide = 18, kGridItemIconGap = 6;
}  // namespace

ZQRBookRecommendGridItemCell::ZQRBookRecommendGridItemCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQRBaseTableViewCell(style, reuseIdentifier, parent) {
  // These steps keep their order: awakeFromNib() dereferences m_bottomLineHeigh and m_moreView,
  // which buildLayout() creates.
  registerReaderStoreArt();
  buildLayout();
  awakeFromNib();
}

// The grid's screen takes its view out of the content view as it goes.
ZQRBookRecommendGridItemCell::~ZQRBookRecommendGridItemCell() = default;

// The row's fixed design: icon and title, the place of the grid, "more" and the hairline.
void ZQRBookRecommendGridItemCell::buildLayout() {
  ui::View* content = contentView();
  content->setBackgroundColor(style::kWhite);
  m_sectionIconImage = new ui::ImageView;
  m_sectionIconImage->setContentMode(ui::ContentMode::ScaleAspectFit);
  content->addSubview(m_sectionIconImage);
  m_typeName = new ui::Label;
  m_typeName->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize, true));
  m_typeName->setTextColor(zqrColor1F1F1F());
  content->addSubview(m_typeName);
  // Only marks the place of the grid: it draws nothing and takes no touches, and layoutSubviews()
  // copies its frame to the grid's view.
  m_collectionViewInXib = new ui::View;
  m_collectionViewInXib->setBackgroundColor(style::kClear);
  m_collectionViewInXib->setUserInteractionEnabled(false);
  content->addSubview(m_collectionViewInXib);
  m_moreView = new ui::View;
  m_moreView->setUserInteractionEnabled(true);
  content->addSubview(m_moreView);
  m_moreLabel = new ui::Label;
  m_moreLabel->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_moreLabel->setTextColor(style::kThemeGreen);
  m_moreLabel->setTextAlignment(ui::TextAlignment::Center);
  m_moreView->addSubview(m_moreLabel);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(zqrColorE5E4EA());
  // The hairline is the one view here laid out by constraints, so it alone turns the translation
  // off; the others keep the frames set in layoutSubviews().
  m_bottomLine->setTranslatesAutoresizingMaskIntoConstraints(false);
  content->addSubview(m_bottomLine);
  // The 1 is provisional: awakeFromNib() replaces it with the device's line width, for which the
  // constraint is kept in a member.
  m_bottomLineHeigh = m_bottomLine->heightAnchor().constraintEqualToConstant(1);
  ui::LayoutConstraint::activate({
      m_bottomLine->leftAnchor().constraintEqualTo(content->leftAnchor()),
      m_bottomLine->rightAnchor().constraintEqualTo(content->rightAnchor()),
      m_bottomLine->bottomAnchor().constraintEqualTo(content->bottomAnchor()),
      m_bottomLineHeigh,
  });
}

void ZQRBookRecommendGridItemCell::awakeFromNib() {
  setSelectionStyle(SelectionStyle::None);
  // The grid starts without a model (it gets the section's at the bind) and never scrolls
  // by itself, so that a swipe on it moves the page.
  m_bookCollectionVC = ZQRBookCollectionVC::initWithLayout(ui::CollectionViewFlowLayout{}, nullptr);
  // Added after the placeholder, so it lies above it. The controller itself belongs to the
  // unique_ptr member, not to the view tree.
  contentView()->addSubview(m_bookCollectionVC->view());
  m_bookCollectionVC->collectionView()->setScrollEnabled(false);
  m_bottomLineHeigh->setConstant(ZQTools::lineWidthBaseDevice());
  QPointer<ZQRBookRecommendGridItemCell> self(this);
  auto* tap = new ui::TapGestureRecognizer(m_moreView);
  tap->addTarget([self](ui::GestureRecognizer*) {
    if (!self) return;
    // Looked up at tap time rather than captured, so a reused row acts on its present section. The
    // command receives itemViewModel() as it stands, not the cast section pointer, so its receiver
    // must unpack that type.
    const auto section = self->sectionViewModel();
    if (section && section->didClickMoreButtonCommand)
      section->didClickMoreButtonCommand->execute(QVariant::fromValue(self->itemViewModel()));
  });
  m_moreView->addGestureRecognizer(tap);
}

std::shared_ptr<ZQRBookStoreRecommendItemVM> ZQRBookRecommendGridItemCell::sectionViewModel() const {
  // Gives null both for no model and for a model of another type; callers treat the two alike.
  return std::dynamic_pointer_cast<ZQRBookStoreRecommendItemVM>(itemViewModel());
}

void ZQRBookRecommendGridItemCell::bindViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel) {
  // Has to come first: sectionViewModel() below reads the model that the base class keeps.
  ZQRBaseTableViewCell::bindViewModel(viewModel);
  const auto section = sectionViewModel();
  // Each field is written even without a section, with an empty value, so a reused row keeps
  // nothing from its last one. The grid likewise gets null when the sub-model is not a collection
  // model.
  m_typeName->setText(section ? section->itemName : QString());
  m_moreLabel->setText(section ? section->moreName : QString());
  m_sectionIconImage->setImage(section ? ui::ImageStore::named(section->itemIcon) : ui::Image());
  m_bookCollectionVC->loadWithViewModel(
      section ? std::dynamic_pointer_cast<ZQRCollectionViewModel>(section->subViewModel()) : nullptr);
  setNeedsLayout();
}

void ZQRBookRecommendGridItemCell::layoutSubviews() {
  ZQRBaseTableViewCell::layoutSubviews();
  // Read after the base class has laid itself out, since every frame below derives from these
  // bounds.
  const QRectF b = contentView()->bounds();
  // With a head of 40 and an icon of 18 the top is 11 + 4 = 15. The title starts at 30 + 6 = 36,
  // two points higher and four taller, so both are centred on y = 24.
  m_sectionIconImage->setFrame(
      QRectF(kGridItemInset, (kHeadHeight - kGridItemIconSide) / 2 + 4, kGridItemIconSide, kGridItemIconSide));
  const double titleX = m_sectionIconImage->frame().right() + kGridItemIconGap;
  m_typeName->setFrame(QRectF(titleX, m_sectionIconImage->frame().y() - 2, std::max(0.0, b.width() - titleX - kGridItemInset),
                              kGridItemIconSide + 4));
  // A row 300 high gives the grid 50 to 250 and "more" the last 50. Below 100 the grid's height is
  // held at 0 instead of going negative.
  m_collectionViewInXib->setFrame(
      QRectF(0, kGridTop, b.width(), std::max(0.0, b.height() - kGridTop - kMoreHeight)));
  m_moreView->setFrame(QRectF(0, b.height() - kMoreHeight, b.width(), kMoreHeight));
  // Uses the bounds that the line above has just set, so the order matters.
  m_moreLabel->setFrame(m_moreView->bounds());
  // The grid takes the place the design gives it, whatever its model.
  m_bookCollectionVC->view()->setFrame(m_collectionViewInXib->frame());
}

}  // namespace zq
