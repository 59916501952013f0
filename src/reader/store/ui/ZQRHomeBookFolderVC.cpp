/*
 * Lists book folders in a table, one folder cell per row, each with its own grid inside. The cell
 * class is registered while the content view is created, and the table then asks for each row's
 * height, dequeues that cell and binds the item to it. Heights come from the items and not from
 * the cells, so they are known before a cell exists.
 */
#include "reader/store/ui/ZQRHomeBookFolderVC.h"

#include <QPointer>

#include "reader/book/ui/ZQRBookCollectionVM.h"
#include "reader/store/ui/ZQRHomeBookFolderItemCell.h"
#include "reader/store/ui/ZQRHomeBookRecommandItemVM.h"
#include "screen/ui/LoadingView.h"

namespace zq {

namespace {
// The height of a row that carries no book grid to measure.
constexpr double kHomeBookFolderOtherRowHeight = 200;
}  // namespace

void ZQRHomeBookFolderVC::createContentView() {
  ZQRTableViewController::createContentView();
  tableView()->registerCellClass<ZQRHomeBookFolderItemCell>(ZQRHomeBookFolderItemCell::cellIdentifier());
}

void ZQRHomeBookFolderVC::viewDidLoad() {
  ZQRTableViewController::viewDidLoad();
  // With both settings on, a touch that starts inside a row can still turn into a scroll of the
  // table.
  tableView()->setCanCancelContentTouches(true);
  tableView()->setDelaysContentTouches(true);
  tableView()->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  QPointer<ZQRHomeBookFolderVC> self(this);
  // The footer follows the view model's flag; the guarded pointer covers a screen that is already
  // gone.
  model()->isLoadAll().observe(this, [self](const bool& all, const bool&) {
    if (self) self->applyLoadAll(all);
  });
}

void ZQRHomeBookFolderVC::viewDidAppear(bool animated) {
  ZQRTableViewController::viewDidAppear(animated);
  // The loading view is taken down once the screen has appeared, whether or not rows have arrived.
  zqr_hideLoadingView(this);
}

double ZQRHomeBookFolderVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  const ZQRTableDataSource& rows = model()->dataSourceValue();
  // An index outside the data source gets height 0 instead of reading past its end.
  if (indexPath.section < 0 || indexPath.section >= rows.size()) return 0;
  const ZQRTableSection& section = rows.at(indexPath.section);
  if (indexPath.row < 0 || indexPath.row >= section.size()) return 0;
  const auto row = std::dynamic_pointer_cast<ZQRHomeFolderGridItemVM>(section.at(indexPath.row));
  if (!row || !std::dynamic_pointer_cast<ZQRBookCollectionVM>(row->subViewModel())) return kHomeBookFolderOtherRowHeight;
  // The cell divides this height again: of 287 points, 10 are the gap, 77 the head and 200 the
  // grid.
  return row->rowHeight();
}

ui::TableViewCell* ZQRHomeBookFolderVC::dequeueReusableCellWithIdentifier(ui::TableView* table, const QString&,
                                                                          const ui::IndexPath& indexPath) {
  // The requested identifier is ignored, since all rows use the one registered cell.
  return table->dequeueReusableCell(ZQRHomeBookFolderItemCell::cellIdentifier(), indexPath);
}

void ZQRHomeBookFolderVC::configureCell(ui::TableViewCell* cell, const ui::IndexPath& indexPath,
                                        const std::shared_ptr<ZQRItemViewModel>& object) {
  ZQRTableViewController::configureCell(cell, indexPath, object);
  // The item is bound after the base class has configured the cell.
  if (auto* row = qobject_cast<ZQRHomeBookFolderItemCell*>(cell)) row->bindViewModel(object);
}

}  // namespace zq
