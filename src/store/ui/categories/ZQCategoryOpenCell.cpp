/*
 * Puts a group's tile beside its sub-category grid and turns touches on either into delegate
 * calls. The constructor builds the subviews and wires their callbacks once; setViewModel then
 * refills tile and grid each time the cell is given another group. The cell never changes the open
 * state itself: a tap on the toggle is only reported, and when the view model's state changes the
 * grid signals a new height, which makes the cell lay itself out again.
 */
#include "store/ui/categories/ZQCategoryOpenCell.h"

#include "app/ZQTools.h"
#include "base/DeviceAddition.h"
#include "platform/ui/GestureRecognizer.h"
#include "store/ui/categories/ZQCategoryGroupItemView.h"
#include "store/ui/categories/ZQCategoryOpenItemsView.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QPointer>

namespace zq {

namespace {
constexpr double kBandHeight = 10;
constexpr double kCategoryOpenCellTileSide = 80;
constexpr double kLineInset = 15;
constexpr double kGridTop = 14;
}  // namespace

ZQCategoryOpenCell::ZQCategoryOpenCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  m_topView = new ui::View;
  m_topView->setBackgroundColor(style::kPageBackground);
  m_categoryView = new ZQCategoryGroupItemView;
  m_middleLine = new ui::View;
  m_middleLine->setBackgroundColor(style::kPageBackground);
  m_subCategoriesView = new ZQCategoryOpenItemsView;
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(style::kPageBackground);
  // The casts give the braced list a single element type, which the loop needs to deduce it.
  for (ui::View* v : {m_topView, static_cast<ui::View*>(m_categoryView), m_middleLine,
                      static_cast<ui::View*>(m_subCategoriesView), m_bottomLine})
    contentView()->addSubview(v);
  configurateLayout();
}

void ZQCategoryOpenCell::configurateLayout() {
  contentView()->setBackgroundColor(style::kOffWhite);
  // The callbacks are held by subviews and may outlive a raw pointer, so they go through a
  // QPointer. They look the delegate up at the time of the tap, so it can be set or replaced after
  // construction.
  QPointer<ZQCategoryOpenCell> self(this);
  auto* tap = new ui::TapGestureRecognizer(m_categoryView);
  tap->addTarget([self](ui::GestureRecognizer*) {
    if (self && self->delegate()) self->delegate()->ZQCategoryOpenCellDidClickCategory(self, nullptr);
  });
  m_categoryView->addGestureRecognizer(tap);
  m_categoryView->setUserInteractionEnabled(true);
  m_subCategoriesView->setOpenBlock([self](ZQCategoryOpenItemsView*) {
    if (self && self->delegate()) self->delegate()->ZQCategoryOpenCellDidTapOpenButton(self);
  });
  m_subCategoriesView->setClickCategoryBlock([self](const ZQCategoryOpenCellItemPtr& item) {
    if (self && self->delegate()) self->delegate()->ZQCategoryOpenCellDidClickCategory(self, item);
  });
  m_subCategoriesView->setHeightChangedBlock([self] {
    if (self) self->setNeedsLayout();
  });
}

void ZQCategoryOpenCell::setViewModel(ZQCategoryOpenCellVMPtr viewModel) {
  m_viewModel = std::move(viewModel);
  // Without a view model or group the tile is given empty strings, which clears the name left from
  // an earlier use of the cell.
  const auto& group = m_viewModel ? m_viewModel->category() : nullptr;
  m_categoryView->setCategory(group ? group->cCover : QString(), group ? group->cName : QString());
  m_subCategoriesView->setViewModel(m_viewModel);
  setNeedsLayout();
}

void ZQCategoryOpenCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  const bool class5 = currentResolution() == 5;
  const double line = ZQTools::lineWidthBaseDevice();
  m_topView->setFrame(QRectF(0, 0, b.width(), kBandHeight));
  const double tileX = class5 ? 4 : 0;
  // The added 5 is half the top band, so the tile is centred in the space under the band: in a
  // cell 110 high it spans y 20 to 100, inside 10 to 110.
  m_categoryView->setFrame(QRectF(tileX, b.center().y() + 5 - kCategoryOpenCellTileSide / 2, kCategoryOpenCellTileSide, kCategoryOpenCellTileSide));
  const double lineX = tileX + kCategoryOpenCellTileSide + (class5 ? 5 : 0);
  const double lineTop = kBandHeight + kLineInset;
  // Runs from y 25 to 15 above the bottom line. The clamp keeps a cell too short for both insets
  // from giving a negative height.
  m_middleLine->setFrame(QRectF(lineX, lineTop, 1, std::max(0.0, b.height() - line - kLineInset - lineTop)));
  const double gridX = lineX + 1;
  m_subCategoriesView->setFrame(QRectF(gridX, kBandHeight + kGridTop, b.width() - gridX, m_subCategoriesView->currentHeight()));
  m_bottomLine->setFrame(QRectF(0, b.height() - line, b.width(), line));
}

}  // namespace zq
