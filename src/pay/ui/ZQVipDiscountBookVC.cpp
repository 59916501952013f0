/*
 * Fills the shared VIP list screen with the books of a ZQVipDiscountBookVM and sends a tapped book
 * to the router. The base class owns the view model and drives the loading, while this class
 * supplies the cells and the tap. Both read the rows through m_viewModel, a typed pointer to the
 * base's object.
 */
#include "pay/ui/ZQVipDiscountBookVC.h"

#include "models/ZQEntity.h"
#include "models/ZQEntityType.h"
#include "pay/ui/ZQVipDiscountBookVM.h"
#include "pay/ui/ZQVipReadBookCell.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQShell.h"

namespace zq {

namespace {
const QString kVipDiscountBookVCCellId = QStringLiteral("vipReadBookCell");
}  // namespace

ZQVipDiscountBookVC::ZQVipDiscountBookVC(QObject* parent) : ZQVipListVC(new ZQVipDiscountBookVM, parent) {
  // The cast holds because the initializer above created this very type.
  m_viewModel = static_cast<ZQVipDiscountBookVM*>(listViewModel());
}

double ZQVipDiscountBookVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) {
  return ZQVipReadBookCell::cellHeight();
}

ui::TableViewCell* ZQVipDiscountBookVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto* cell = static_cast<ZQVipReadBookCell*>(table->dequeueReusableCell(kVipDiscountBookVCCellId));
  if (!cell) cell = new ZQVipReadBookCell(ui::TableViewCell::Style::Default, kVipDiscountBookVCCellId);
  if (path.row >= 0 && path.row < m_viewModel->vipBookList().size()) cell->setDataSource(m_viewModel->vipBookList().at(path.row));
  return cell;
}

void ZQVipDiscountBookVC::showLastRow(ui::TableViewCell* cell, bool last) {
  // A cell of another class is ignored.
  if (auto* row = qobject_cast<ZQVipReadBookCell*>(cell)) row->showWholeBottomLine(last);
}

void ZQVipDiscountBookVC::didTapRow(int row) {
  // The base has already checked that the row is in range; a null record or an id of 0 or less
  // opens nothing.
  const auto& book = m_viewModel->vipBookList().at(row);
  if (!book || book->bookId <= 0) return;
  auto entity = std::make_shared<ZQEntity>();
  entity->et_type = ZQRouteReaderBook;
  // The router entity carries its id as text, so a bookId of 123 is passed as "123".
  entity->et_id = QString::number(book->bookId);
  ZQShell::shared().pushToVCWithNav(navigationController(), entity, 0);
}

}  // namespace zq
