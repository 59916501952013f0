/*
 * Shows the view model's rankings as a one-section table and opens the one tapped. A change of the
 * observed list reloads the table, which then asks for the row count, heights and cells, all
 * answered from that same list. A tap travels through the view model's select command as a row
 * number and comes back to openRanking, which looks the ranking up again. Spacing and separator
 * depend on the row's place, so they are reapplied whenever a cell is filled or about to be
 * displayed.
 */
#include "reader/store/ui/ZQRBookStoreRankVC.h"

#include <QPointer>

#include "models/ZQCategory.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "reader/framework/ui/navigation/ZQRNavigationProtocol.h"
#include "reader/store/ui/ZQRBookStoreRankBooksVM.h"
#include "reader/store/ui/ZQRBookStoreRankCell.h"
#include "reader/store/ui/ZQRHomeAuthorTopVC.h"
#include "reader/store/ui/ZQRHomeAuthorVM.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
// Compared with a ranking's type; the view model requests these same two types.
constexpr qint64 kZQRBookRanking = 2, kZQRAuthorRanking = 3;
// Space above the first name and below the cover: (first row, other rows).
constexpr double kZQRRankFirstTitleTop = 28, kZQRRankTitleTop = 21;
constexpr double kZQRRankLastCoverBottom = 10, kZQRRankCoverBottom = 3;
}  // namespace

void ZQRBookStoreRankVC::createContentView() {
  ZQRTableViewController::createContentView();
  // The cell draws its own separator, whose left edge varies by row, so the table's are turned
  // off.
  tableView()->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  tableView()->registerCellClass<ZQRBookStoreRankCell>(ZQRBookStoreRankCell::cellIdentifier());
}

void ZQRBookStoreRankVC::viewDidLoad() {
  ZQRTableViewController::viewDidLoad();
  tableView()->setBackgroundColor(style::kPageBackground);
  // The command is stored in the view model, which is shared and may outlive the screen, so the
  // handler holds a weak pointer.
  QPointer<ZQRBookStoreRankVC> self(this);
  // The tap is the screen's: it may push the author column on its own navigation controller.
  tableViewModel()->setDidSelectCommand(ZQRCommand::initWithConsumeHandler([self](const QVariant& input, auto) {
    if (self) self->openRanking(input.toLongLong());
  }));
}

void ZQRBookStoreRankVC::bindViewModel() {
  ZQRTableViewController::bindViewModel();
  // Ends the earlier subscription, so binding again does not leave two observers reloading the
  // table.
  m_rankingsObservation.cancel();
  QPointer<ZQRBookStoreRankVC> self(this);
  m_rankingsObservation = model()->rankings().observe(this, [self](const QList<ZQRRankPtr>&, const QList<ZQRRankPtr>&) {
    if (self && self->tableView()) self->tableView()->reloadData();
  });
}

int ZQRBookStoreRankVC::numberOfRowsInSection(ui::TableView*, int section) {
  return section == 0 ? int(model()->rankingsValue().size()) : 0;
}

ui::TableViewCell* ZQRBookStoreRankVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  ui::TableViewCell* cell = table->dequeueReusableCell(ZQRBookStoreRankCell::cellIdentifier(), indexPath);
  const QList<ZQRRankPtr>& ranks = model()->rankingsValue();
  // A row outside the current list leaves the cell unfilled, but it is still returned because the
  // table needs one.
  if (auto* row = qobject_cast<ZQRBookStoreRankCell*>(cell); row && indexPath.row >= 0 && indexPath.row < ranks.size()) {
    row->setIndexPath(indexPath);
    row->setDataSource(ranks.at(indexPath.row));
    applyGeometry(row, indexPath.row, int(ranks.size()));
  }
  return cell;
}

void ZQRBookStoreRankVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) {
  applyGeometry(cell, indexPath.row, int(model()->rankingsValue().size()));
}

void ZQRBookStoreRankVC::applyGeometry(ui::TableViewCell* cell, int row, int count) {
  auto* rank = qobject_cast<ZQRBookStoreRankCell*>(cell);
  if (!rank) return;
  // Among 5 rows, row 0 gets 28 above and 3 below, row 4 gets 21 and 10 with the full-width
  // separator, and rows 1 to 3 get 21 and 3. A single row is both first and last. All three
  // settings are assigned each time, so a reused cell keeps nothing from its former place.
  const bool first = row == 0;
  const bool last = row == count - 1;
  rank->firstLabelTopConstraint()->setConstant(first ? kZQRRankFirstTitleTop : kZQRRankTitleTop);
  rank->coverBottomConstraint()->setConstant(last ? kZQRRankLastCoverBottom : kZQRRankCoverBottom);
  rank->setLastOne(last);
}

double ZQRBookStoreRankVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  const int count = int(model()->rankingsValue().size());
  // Uses the same first and last tests as applyGeometry; the two must change together, or heights
  // and inner spacing disagree.
  return indexPath.row == 0 || indexPath.row == count - 1 ? kOuterRowHeight : ZQRBookStoreRankCell::cellHeight();
}

void ZQRBookStoreRankVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  table->deselectRowAtIndexPath(indexPath, true);
  if (const auto& select = tableViewModel()->didSelectCommand()) select->execute(qint64(indexPath.row));
}

void ZQRBookStoreRankVC::openRanking(qint64 index) {
  // Holding the view model here keeps the list alive while the references below point into it.
  const auto vm = model();
  const QList<ZQRRankPtr>& ranks = vm->rankingsValue();
  if (index < 0 || index >= ranks.size() || !ranks.at(index)) return;
  const ZQRRankPtr& rank = ranks.at(index);
  if (rank->type == kZQRBookRanking) {
    ZQRViewModelServiceProtocol* services = vm->services();
    if (!services) return;
    const QVariantMap params{{kZQRDataIdKey, rank->rankId}, {kZQRViewModelTitleKey, rank->name}};
    // Pushed as a view model through the services, whereas the author column below is pushed
    // directly as a controller.
    services->pushViewModel(ZQRViewModel::create<ZQRBookStoreRankBooksVM>(services, params), true);
  } else if (rank->type == kZQRAuthorRanking) {
    ui::NavigationController* navigation = navigationController();
    if (!navigation) return;
    // An empty category: the column opens on its first tab. The screen owns its page set.
    navigation->pushViewController(new ZQRHomeAuthorTopVC(new ZQRHomeAuthorVM(std::make_shared<ZQBaseCategory>())), true);
  }
}

}  // namespace zq
