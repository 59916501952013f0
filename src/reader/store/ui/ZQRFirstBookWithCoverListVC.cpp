/*
 * Supplies the table base class with one kind of row: viewDidLoad registers the cell class,
 * dequeueing asks for it by its own identifier, and configureCell hands the row's view model to
 * it.
 */
#include "reader/store/ui/ZQRFirstBookWithCoverListVC.h"

#include "reader/store/ui/ZQRBookStoreRecommendBookCell.h"

namespace zq {

void ZQRFirstBookWithCoverListVC::viewDidLoad() {
  ZQRTableViewController::viewDidLoad();
  tableView()->registerCellClass<ZQRBookStoreRecommendBookCell>(ZQRBookStoreRecommendBookCell::cellIdentifier());
}

ui::TableViewCell* ZQRFirstBookWithCoverListVC::dequeueReusableCellWithIdentifier(ui::TableView* table,
                                                                                  const QString&,
                                                                                  const ui::IndexPath& indexPath) {
  // The identifier passed in is ignored, so this one must match the registration in viewDidLoad.
  return table->dequeueReusableCell(ZQRBookStoreRecommendBookCell::cellIdentifier(), indexPath);
}

void ZQRFirstBookWithCoverListVC::configureCell(ui::TableViewCell* cell, const ui::IndexPath&,
                                                const std::shared_ptr<ZQRItemViewModel>& object) {
  // A cell of another class is left untouched.
  if (auto* row = qobject_cast<ZQRBookStoreRecommendBookCell*>(cell)) row->bindViewModel(object);
}

}  // namespace zq
