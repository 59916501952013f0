/*
 * Shows a host's paged book list in cover cells, driven by whatever table view model it is given.
 * Loading the view ties the table to that view model: a pull-up that succeeds reloads the rows,
 * and the load-all flag drives the footer. For each row the table then dequeues a cover cell, and
 * configuring it binds the row's item. Abilities beyond the table base are found by dynamic cast,
 * so a view model without them still works.
 */
#include "reader/store/ui/ZQRGeneralBookListVC.h"

#include <QPointer>

#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/store/ui/ZQRGeneralBookListVM.h"
#include "reader/store/ui/ZQRWithCoverBookCell.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

// The host is passed as the QObject parent as well as the parent screen. The steps keep the
// child-screen order: add the child, place its view, then report the move as done.
ZQRGeneralBookListVC* ZQRGeneralBookListVC::embedIn(ui::ViewController* host, std::shared_ptr<ZQRTableViewModel> viewModel) {
  auto* list = new ZQRGeneralBookListVC(std::move(viewModel), host);
  host->addChildViewController(list);
  host->view()->addSubview(list->view());
  list->view()->setFrame(host->view()->bounds());
  list->didMoveToParentViewController(host);
  if (list->tableView()) list->tableView()->setBackgroundColor(zqrColorEEEEEE());
  return list;
}

void ZQRGeneralBookListVC::loadWithViewModel(std::shared_ptr<ZQRViewModel> viewModel) {
  ZQRTableViewController::loadWithViewModel(std::move(viewModel));
  // The view model may be replaced before the table exists, hence the check.
  if (tableView()) tableView()->reloadData();
}

void ZQRGeneralBookListVC::viewDidLoad() {
  ZQRTableViewController::viewDidLoad();
  tableView()->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  tableView()->registerCellClass<ZQRWithCoverBookCell>(ZQRWithCoverBookCell::cellIdentifier());

  const auto model = tableViewModel();
  QPointer<ZQRGeneralBookListVC> self(this);
  // The view model is used unchecked here, so it must be set before the view loads. Its pull-up
  // command is read once, so a host assigns that before then too.
  if (const auto& more = model->tableViewPullUpCommand()) {
    more->result().observe(this,
                           stream::skip<ZQRCommand::Result>(1, [self](const ZQRCommand::Result& result,
                                                                      const ZQRCommand::Result&) {
                             // A failed pull-up or an empty result leaves the rows as they are.
                             if (self && result && !result->error.isError()) self->tableView()->reloadData();
                           }),
                           int(ObserveOption::Initial));
  }
  if (auto* offering = dynamic_cast<ZQRLoadAllOffering*>(model.get())) {
    // The current value is applied directly; skip(1) then drops the notification that Initial
    // sends, so it is not applied twice.
    applyLoadAll(offering->isLoadAll().get());
    offering->isLoadAll().observe(this,
                                  stream::skip<bool>(1, [self](const bool& all, const bool&) {
                                    if (self) self->applyLoadAll(all);
                                  }),
                                  int(ObserveOption::Initial));
  }
}

ui::TableViewCell* ZQRGeneralBookListVC::dequeueReusableCellWithIdentifier(ui::TableView* table, const QString&,
                                                                           const ui::IndexPath& indexPath) {
  return table->dequeueReusableCell(ZQRWithCoverBookCell::cellIdentifier(), indexPath);
}

void ZQRGeneralBookListVC::configureCell(ui::TableViewCell* cell, const ui::IndexPath&,
                                         const std::shared_ptr<ZQRItemViewModel>& object) {
  auto* row = qobject_cast<ZQRWithCoverBookCell*>(cell);
  if (!row) return;
  row->bindViewModel(object);
  const auto* labels = dynamic_cast<const ZQRCategoryLabelOffering*>(tableViewModel().get());
  // Labels are shown unless the view model offers the choice and says no.
  row->categoryLabelShowOrNot(labels ? labels->isShowCategoryLabel() : true);
  row->showWholeBottomLine(object && object->isLastOne());
}

}  // namespace zq
