/*
 * Fills the shared VIP list screen with the books of a ZQVipBookVM and opens a book's detail on a
 * tap. The constructor creates the view model and hands it to the base class, which owns it and
 * drives the loading. This class keeps a typed pointer to the same object and reads its rows when
 * the table asks for a cell or reports a tap.
 */
#include "pay/ui/ZQVipBookVC.h"

#include "detail/ui/ZQBBookDetailVC.h"
#include "models/ZQBook.h"
#include "models/ZQCustomCategory.h"
#include "pay/ui/ZQVipBookListCell.h"
#include "pay/ui/ZQVipBookVM.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace zq {

namespace {
const QString kVipBookVCCellId = QStringLiteral("newBookListCell");
}  // namespace

ZQVipBookVC::ZQVipBookVC(std::shared_ptr<ZQCustomCategory> category, qint64 type, QObject* parent)
    : ZQVipListVC(new ZQVipBookVM(type), parent) {
  // The cast holds because the initializer above passed a ZQVipBookVM to the base; this pointer
  // does not own it.
  m_viewModel = static_cast<ZQVipBookVM*>(listViewModel());
  m_viewModel->setVCInfo(std::move(category));
}

// Without a category the title is empty.
QString ZQVipBookVC::screenTitle() const { return m_viewModel->VCInfo() ? m_viewModel->VCInfo()->desc : QString(); }

double ZQVipBookVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) {
  return ZQVipBookListCell::cellHeight();
}

ui::TableViewCell* ZQVipBookVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto* cell = static_cast<ZQVipBookListCell*>(table->dequeueReusableCell(kVipBookVCCellId));
  if (!cell) cell = new ZQVipBookListCell(ui::TableViewCell::Style::Default, kVipBookVCCellId);
  if (path.row >= 0 && path.row < m_viewModel->vipBookList().size()) cell->setDataSource(m_viewModel->vipBookList().at(path.row));
  return cell;
}

void ZQVipBookVC::showLastRow(ui::TableViewCell* cell, bool last) {
  if (auto* row = qobject_cast<ZQVipBookListCell*>(cell)) row->setShowWholeBottomLine(last);
}

void ZQVipBookVC::didTapRow(int row) {
  // The row needs no range check here, since didSelectRowAtIndexPath in the base tests it before
  // calling.
  const auto& book = m_viewModel->vipBookList().at(row);
  if (!book || book->bId <= 0) return;
  // The detail screen gets a fresh record that carries only the id.
  auto detail = std::make_shared<ZQBook>();
  detail->bId = book->bId;
  if (ui::NavigationController* nav = navigationController()) nav->pushViewController(new ZQBBookDetailVC(detail), true);
}

}  // namespace zq
