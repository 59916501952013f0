/*
 * Adds a tappable row beneath the grid of the book-list cell it derives from. The constructor
 * builds the views once, binding only changes the text, and each layout pass places the row by the
 * grid's current frame. The base class learns of the extra space through footHeight(), which
 * returns the same kMoreHeight used for the frames here, so the two stay in step.
 */
#include "reader/store/ui/ZQRHomeBookRecommandItemCell.h"

#include <QPointer>

#include "app/ZQTools.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextMetrics.h"
#include "reader/book/ui/ZQRBookCollectionVC.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/framework/base/ZQRCommand.h"
#include "reader/store/ui/ZQRHomeBookRecommandItemVM.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

namespace {
constexpr double kRecommandCellArrowW = 8, kRecommandCellArrowH = 13, kRecommandCellArrowGap = 4;
}  // namespace

ZQRHomeBookRecommandItemCell::ZQRHomeBookRecommandItemCell(Style style, const QString& reuseIdentifier,
                                                           QObject* parent)
    : ZQRHomeBookFolderItemCell(style, reuseIdentifier, parent) {
  registerCommonArt();
  m_moreView = new ui::View;
  m_moreView->setBackgroundColor(style::kWhite);
  panel()->addSubview(m_moreView);
  m_moreLabel = new ui::Label;
  m_moreLabel->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_moreLabel->setTextColor(zqrColor878787());
  m_moreLabel->setBackgroundColor(style::kClear);
  m_moreView->addSubview(m_moreLabel);
  m_intoIconImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("into")));
  m_intoIconImage->setContentMode(ui::ContentMode::ScaleAspectFit);
  m_moreView->addSubview(m_intoIconImage);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(zqrColorE4E4EA());
  // The hairline is placed by the constraints below, unlike its siblings, which get frames in
  // layoutSubviews. With the mask translated as well, the two sets of constraints would conflict.
  m_bottomLine->setTranslatesAutoresizingMaskIntoConstraints(false);
  m_moreView->addSubview(m_bottomLine);
  // The 1 holds only until awakeFromNib puts in the device's line width; the constraint is kept as
  // a member for that.
  m_bottomLineHeigh = m_bottomLine->heightAnchor().constraintEqualToConstant(1);
  ui::LayoutConstraint::activate({
      m_bottomLine->topAnchor().constraintEqualTo(m_moreView->topAnchor()),
      m_bottomLine->leftAnchor().constraintEqualTo(m_moreView->leftAnchor(), 12),
      m_bottomLine->rightAnchor().constraintEqualTo(m_moreView->rightAnchor(), -12),
      m_bottomLineHeigh,
  });
  // Runs last because it uses both the "more" view and the height constraint made above.
  awakeFromNib();
}

void ZQRHomeBookRecommandItemCell::awakeFromNib() {
  m_bottomLineHeigh->setConstant(ZQTools::lineWidthBaseDevice());
  m_moreView->setUserInteractionEnabled(true);
  QPointer<ZQRHomeBookRecommandItemCell> self(this);
  auto* tap = new ui::TapGestureRecognizer(m_moreView);
  tap->addTarget([self](ui::GestureRecognizer* recognizer) {
    if (!self || recognizer->state() != ui::GestureState::Ended) return;
    // The item is looked up at the time of the tap, so a reused cell acts for the item bound to it
    // now and not for an earlier one.
    const auto section = self->sectionViewModel();
    // The item is cast to its base pointer before it is wrapped, because a QVariant is read back
    // by its exact type: a handler asking for a ZQRItemViewModel pointer would get null from one
    // holding the derived type.
    if (section && section->didClickMoreButtonCommand)
      section->didClickMoreButtonCommand->execute(
          QVariant::fromValue(std::static_pointer_cast<ZQRItemViewModel>(section)));
  });
  m_moreView->addGestureRecognizer(tap);
}

std::shared_ptr<ZQRHomeBookRecommandItemVM> ZQRHomeBookRecommandItemCell::sectionViewModel() const {
  return std::dynamic_pointer_cast<ZQRHomeBookRecommandItemVM>(itemViewModel());
}

void ZQRHomeBookRecommandItemCell::bindViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel) {
  ZQRHomeBookFolderItemCell::bindViewModel(viewModel);
  const auto section = sectionViewModel();
  // Without a matching item the text is cleared, so a reused cell does not keep the previous
  // section's words.
  m_moreLabel->setText(section ? section->moreName : QString());
}

void ZQRHomeBookRecommandItemCell::layoutSubviews() {
  // The base layout comes first, since the grid's frame is read right after it.
  ZQRHomeBookFolderItemCell::layoutSubviews();
  // The "more" row hangs under the grid.
  const QRectF grid = bookCollectionVC()->view()->frame();
  const double W = panel()->bounds().width();
  m_moreView->setFrame(QRectF(0, grid.bottom(), W, kMoreHeight));
  const double textW = qMin(W, m_moreLabel->sizeThatFits(QSizeF(W, kMoreHeight)).width());
  // Text, gap and arrow are centred as one group. With W 375 and a text 100 wide, x is (375 - 100
  // - 4 - 8) / 2 = 131.5 and the arrow starts at 235.5, leaving 131.5 on its right too.
  const double x = (W - textW - kRecommandCellArrowGap - kRecommandCellArrowW) / 2;
  m_moreLabel->setFrame(QRectF(x, 0, textW, kMoreHeight));
  m_intoIconImage->setFrame(QRectF(x + textW + kRecommandCellArrowGap, (kMoreHeight - kRecommandCellArrowH) / 2,
                                   kRecommandCellArrowW, kRecommandCellArrowH));
}

}  // namespace zq
