/*
 * Builds and lays out the row of one book list: a white panel with a head of labels over an
 * embedded grid of books. The constructor creates the views and then the grid's controller, which
 * the cell owns. Binding an item fills the labels and hands the item's sub view model to the grid,
 * and layout later divides the row's height between head, grid, foot and gap. A tap on the head
 * goes back out through the bound item's own command.
 */
#include "reader/store/ui/ZQRHomeBookFolderItemCell.h"

#include <QPointer>

#include "platform/ui/CollectionView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "reader/book/ui/ZQRBookCollectionVC.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/framework/base/ZQRCommand.h"
#include "reader/store/ui/ZQRHomeBookRecommandItemVM.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
// The head: 77 points; the gap under the row: 10. The name's line sits 12 below the top,
// the description 4 below it, with room for its two 13-point lines above the grid.
constexpr double kHomeFolderCellHead = 77, kHomeFolderCellGap = 10, kHomeFolderCellInset = 12;
constexpr double kHomeFolderCellNameTop = 12, kHomeFolderCellNameH = 20, kHomeFolderCellDescTop = 36;
// A fixed width for the count, so the name's room does not change with the number of digits.
constexpr double kHomeFolderCellCountW = 60;
}  // namespace

ZQRHomeBookFolderItemCell::ZQRHomeBookFolderItemCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQRBaseTableViewCell(style, reuseIdentifier, parent) {
  // The row's design: a white panel (head and grid) on the list's grey.
  auto& metrics = ui::TextMetrics::shared();
  contentView()->setBackgroundColor(zqrColorEEEEEE());
  m_panel = new ui::View;
  m_panel->setBackgroundColor(style::kWhite);
  contentView()->addSubview(m_panel);
  m_headView = new ui::View;
  m_headView->setBackgroundColor(style::kWhite);
  m_panel->addSubview(m_headView);
  m_bookName = new ui::Label;
  m_bookName->setFont(metrics.font(style::kCalloutFontSize, true));
  m_bookName->setTextColor(zqrColor1F1F1F());
  m_bookNum = new ui::Label;
  m_bookNum->setFont(metrics.font(style::kFootnoteFontSize));
  m_bookNum->setTextColor(zqrColorF39C11());
  m_bookNum->setTextAlignment(ui::TextAlignment::Right);
  m_bookUnit = new ui::Label;
  m_bookUnit->setFont(metrics.font(style::kCaptionFontSize));
  m_bookUnit->setTextColor(style::kTextGrey153);
  m_bookUnit->setText(QStringLiteral("本"));
  m_bookDesc = new ui::Label;
  m_bookDesc->setFont(metrics.font(style::kFootnoteFontSize));
  m_bookDesc->setTextColor(style::kTextGrey153);
  m_bookDesc->setNumberOfLines(2);
  m_bookDesc->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  // Clear backgrounds let the head's white show through.
  for (ui::Label* label : {m_bookName, m_bookNum, m_bookUnit, m_bookDesc}) {
    label->setBackgroundColor(style::kClear);
    m_headView->addSubview(label);
  }
  m_collectionViewXib = new ui::View;
  m_panel->addSubview(m_collectionViewXib);
  // Runs last because it uses the panel, the head and the placeholder made above.
  awakeFromNib();
}

// Defined here, where ZQRBookCollectionVC is a complete type, as the unique_ptr in the header
// needs in order to delete it.
ZQRHomeBookFolderItemCell::~ZQRHomeBookFolderItemCell() = default;

void ZQRHomeBookFolderItemCell::awakeFromNib() {
  setSelectionStyle(SelectionStyle::None);
  m_bookCollectionVC = ZQRBookCollectionVC::initWithLayout(ui::CollectionViewFlowLayout{}, nullptr);
  // Asking for the view creates it, so that the collection view exists for the next line.
  m_bookCollectionVC->view();
  // The grid does not scroll by itself, which leaves vertical drags to the table around it.
  m_bookCollectionVC->collectionView()->setScrollEnabled(false);
  m_panel->addSubview(m_bookCollectionVC->view());
  QPointer<ZQRHomeBookFolderItemCell> self(this);
  // The recognizer sits on the head alone, so taps on the grid stay with the grid.
  auto* tap = new ui::TapGestureRecognizer(m_headView);
  tap->addTarget([self](ui::GestureRecognizer* recognizer) {
    if (!self || recognizer->state() != ui::GestureState::Ended) return;
    const auto row = self->rowViewModel();
    // The row is looked up at tap time, so a reused cell runs the command of the item it shows
    // now. The item travels as a pointer to the base type, because a QVariant is read back by the
    // exact type stored.
    if (row && row->didHeadViewCommand)
      row->didHeadViewCommand->execute(QVariant::fromValue(std::static_pointer_cast<ZQRItemViewModel>(row)));
  });
  m_headView->addGestureRecognizer(tap);
  m_collectionViewXib->setHidden(true);
}

std::shared_ptr<ZQRHomeFolderGridItemVM> ZQRHomeBookFolderItemCell::rowViewModel() const {
  return std::dynamic_pointer_cast<ZQRHomeFolderGridItemVM>(itemViewModel());
}

void ZQRHomeBookFolderItemCell::bindViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel) {
  // The base call comes first, because rowViewModel reads the item it keeps.
  ZQRBaseTableViewCell::bindViewModel(viewModel);
  const auto row = rowViewModel();
  // Each label is set even without a row, so a reused cell keeps nothing of its former item.
  m_bookName->setText(row ? row->bookName : QString());
  m_bookDesc->setText(row ? row->bookDesc : QString());
  m_bookNum->setText(row ? row->bookNum : QString());
  // The unit 本 makes no sense without a number before it.
  m_bookUnit->setHidden(!row || row->bookNum.isEmpty());
  // A null view model goes to the grid when the row is of another kind or has no collection to
  // show.
  m_bookCollectionVC->loadWithViewModel(
      row ? std::dynamic_pointer_cast<ZQRCollectionViewModel>(row->subViewModel()) : nullptr);
  // Hiding or showing the unit moves the count and changes the name's width.
  setNeedsLayout();
}

void ZQRHomeBookFolderItemCell::layoutSubviews() {
  ZQRBaseTableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  const double W = b.width();
  // A 300-point row gives a 290-point panel, and the 10 points left over show the grey behind it.
  const double panelH = qMax(0.0, b.height() - kHomeFolderCellGap);
  m_panel->setFrame(QRectF(0, 0, W, panelH));
  m_headView->setFrame(QRectF(0, 0, W, qMin(kHomeFolderCellHead, panelH)));
  // The head's first line is placed from right to left, each frame depending on the one before. At
  // width 375 with a unit 12 wide, the unit starts at 351, the count at 289, and the name gets 289
  // - 8 - 12 = 269. A hidden unit takes no width and the count moves right.
  const double unitW = m_bookUnit->isHidden() ? 0 : m_bookUnit->sizeThatFits(QSizeF(40, 20)).width();
  const double unitX = W - kHomeFolderCellInset - unitW;
  m_bookUnit->setFrame(QRectF(unitX, kHomeFolderCellNameTop, unitW, kHomeFolderCellNameH));
  m_bookNum->setFrame(QRectF(unitX - kHomeFolderCellCountW - 2, kHomeFolderCellNameTop, kHomeFolderCellCountW,
                             kHomeFolderCellNameH));
  m_bookName->setFrame(QRectF(kHomeFolderCellInset, kHomeFolderCellNameTop,
                              qMax(0.0, m_bookNum->frame().x() - 8 - kHomeFolderCellInset), kHomeFolderCellNameH));
  const double descW = qMax(0.0, W - 2 * kHomeFolderCellInset);
  // The description takes the height its text needs, up to 77 - 36 - 2 = 39 points, so it stays
  // clear of the grid.
  const double descH = qMin(m_bookDesc->sizeThatFits(QSizeF(descW, 100)).height(),
                            kHomeFolderCellHead - kHomeFolderCellDescTop - 2);
  m_bookDesc->setFrame(QRectF(kHomeFolderCellInset, kHomeFolderCellDescTop, descW, descH));
  // The grid stands where the placeholder is.
  const double gridH = qMax(0.0, panelH - kHomeFolderCellHead - footHeight());
  m_collectionViewXib->setFrame(QRectF(0, kHomeFolderCellHead, W, gridH));
  m_bookCollectionVC->view()->setFrame(m_collectionViewXib->frame());
}

}  // namespace zq
