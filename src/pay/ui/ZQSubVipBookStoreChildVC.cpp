/*
 * Shows one category's VIP books as table rows and turns user actions into loads on its view
 * model. The model holds the list, the first-page flag and the more-data flag, and the table
 * callbacks read the list afresh on each call. Setting a model either starts a load or redraws the
 * books it already has. Retry, refresh and pull-up all set the first-page flag before requesting,
 * because the model uses it to choose between restarting and appending.
 */
#include "pay/ui/ZQSubVipBookStoreChildVC.h"

#include "detail/ui/ZQBBookDetailVC.h"
#include "models/ZQBook.h"
#include "pay/ui/ZQSubVipBookStoreChildVM.h"
#include "pay/ui/ZQVipBookListCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQListPageStates.h"
#include "widgets/ui/status/ZQErrorView.h"

#include <QPointer>

namespace zq {

namespace {
const QString kSubVipBookStoreChildVCCellId = QStringLiteral("newBookListCell");
}  // namespace

ZQSubVipBookStoreChildVC::ZQSubVipBookStoreChildVC(QObject* parent) : ZQSegBarBaseChildVC(parent) {}

ZQSubVipBookStoreChildVM* ZQSubVipBookStoreChildVC::vipViewModel() const {
  return qobject_cast<ZQSubVipBookStoreChildVM*>(viewModel());
}

void ZQSubVipBookStoreChildVC::viewDidLoad() {
  ZQSegBarBaseChildVC::viewDidLoad();
  if (ZQSubVipBookStoreChildVM* vm = vipViewModel()) vm->setIsFirstPage(true);
  // The closures below are kept by the views, so they hold a guarded pointer and do nothing once
  // this screen is gone.
  QPointer<ZQSubVipBookStoreChildVC> self(this);
  const auto load = [self](bool firstPage) {
    if (!self || !self->vipViewModel()) return;
    self->vipViewModel()->setIsFirstPage(firstPage);
    self->requestDataIgnoreCache(true);
  };
  errorView()->reloadButton()->setHidden(false);
  errorView()->setButtonTouchEventBlock([load] { load(true); });
  setupListPageEmptyView(emptyView(), view()->bounds().height(), [load] { load(true); });
  // The first closure asks for the next page and the second starts again at page one; both bypass
  // the cache.
  addListPageRefresh(tableView(), [load] { load(false); }, [load] { load(true); });
}

void ZQSubVipBookStoreChildVC::setViewModel(ZQSegBarBaseChildVM* viewModel) {
  ZQSegBarBaseChildVC::setViewModel(viewModel);
  ZQSubVipBookStoreChildVM* vm = vipViewModel();
  // Only an empty list loads here, and it may be answered from the cache. A null model takes the
  // other branch and redraws as zero rows.
  if (vm && vm->vipBookList().isEmpty()) requestDataIgnoreCache(false);
  else tableView()->reloadData();
}

void ZQSubVipBookStoreChildVC::requestDataIgnoreCache(bool ignoreCache) {
  ZQSubVipBookStoreChildVM* vm = vipViewModel();
  if (!vm) return;
  // With books already in the list the view is not switched, so they stay up during a refresh or
  // pull-up.
  if (vm->vipBookList().isEmpty()) showEntityViewWithOption(0);
  QPointer<ZQSubVipBookStoreChildVC> self(this);
  QPointer<ZQSubVipBookStoreChildVM> model(vm);
  // A reply for a page this screen no longer shows changes nothing here.
  const auto current = [self, model] { return self && model && self->vipViewModel() == model; };
  vm->loadDataWithSuccessBlock(
      [self, model, current](const QVariant&) {
        if (!current()) return;
        listPageLoadSucceeded(self, self->tableView(), model->vipBookList().isEmpty(), model->hasMoreData());
      },
      [self, model, current](const ZQErrorPtr& error) {
        if (!current()) return;
        listPageLoadFailed(self, self->tableView(), error, model->vipBookList().isEmpty());
      },
      ignoreCache);
}

int ZQSubVipBookStoreChildVC::numberOfRowsInSection(ui::TableView*, int) {
  ZQSubVipBookStoreChildVM* vm = vipViewModel();
  return vm ? int(vm->vipBookList().size()) : 0;
}

double ZQSubVipBookStoreChildVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) {
  return ZQVipBookListCell::cellHeight();
}

ui::TableViewCell* ZQSubVipBookStoreChildVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  // The static cast relies on this identifier being used only for ZQVipBookListCell.
  auto* cell = static_cast<ZQVipBookListCell*>(table->dequeueReusableCell(kSubVipBookStoreChildVCCellId));
  if (!cell) cell = new ZQVipBookListCell(ui::TableViewCell::Style::Default, kSubVipBookStoreChildVCCellId);
  ZQSubVipBookStoreChildVM* vm = vipViewModel();
  if (vm && path.row >= 0 && path.row < vm->vipBookList().size()) cell->setDataSource(vm->vipBookList().at(path.row));
  return cell;
}

void ZQSubVipBookStoreChildVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& path) {
  auto* row = qobject_cast<ZQVipBookListCell*>(cell);
  // With 20 books, row 19 gets true and rows 0 to 18 get false; the false must be set too, since a
  // reused cell may have been the last row before.
  if (row) row->setShowWholeBottomLine(path.row == numberOfRowsInSection(nullptr, 0) - 1);
}

void ZQSubVipBookStoreChildVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, false);
  ZQSubVipBookStoreChildVM* vm = vipViewModel();
  if (!vm || path.row < 0 || path.row >= vm->vipBookList().size()) return;
  const auto& book = vm->vipBookList().at(path.row);
  if (!book || book->bId <= 0) return;
  // The detail page gets a new ZQBook that carries only the id, not the list's own entry.
  auto detail = std::make_shared<ZQBook>();
  detail->bId = book->bId;
  ui::NavigationController* nav = navigationController();
  // As a child page this controller may have no navigation controller itself, so the parent's is
  // tried next.
  if (!nav && parentViewController()) nav = parentViewController()->navigationController();
  if (nav) nav->pushViewController(new ZQBBookDetailVC(detail), true);
}

}  // namespace zq
