/*
 * Shows one category's authors as a table and loads them page by page. The pull gestures and the
 * reload buttons set the view model's first-page flag and then go through one request method,
 * whose reply updates the table and the empty or error state. The view model holds the author
 * list, and the table callbacks read it afresh each time. A tap hands the author's id and a title
 * to the reader's services, which push the author's books.
 */
#include "reader/store/ui/ZQRHomeAuthorChildVC.h"

#include <QPointer>

#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "reader/book/ui/ZQRAuthorBooksVM.h"
#include "reader/book/ui/ZQRAuthorCell.h"
#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"
#include "reader/store/ui/ZQSubAuthorChildVM.h"
#include "screen/ui/ZQListPageStates.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/status/ZQErrorView.h"

namespace zq {

ZQRHomeAuthorChildVC::ZQRHomeAuthorChildVC(QObject* parent) : ZQSegBarBaseChildVC(parent) {}

ZQSubAuthorChildVM* ZQRHomeAuthorChildVC::authorViewModel() const {
  // Null when no view model is set or it is of another kind; the callers here check for that.
  return qobject_cast<ZQSubAuthorChildVM*>(viewModel());
}

void ZQRHomeAuthorChildVC::viewDidLoad() {
  ZQSegBarBaseChildVC::viewDidLoad();
  tableView()->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  if (ZQSubAuthorChildVM* vm = authorViewModel()) vm->setIsFirstPage(true);
  QPointer<ZQRHomeAuthorChildVC> self(this);
  // The error view and the empty view share this reload, which starts again from the first page
  // and bypasses the cache. It holds the screen by a guarded pointer, because those views keep the
  // block for later.
  const auto reload = [self] {
    if (!self || !self->authorViewModel()) return;
    self->authorViewModel()->setIsFirstPage(true);
    self->requestDataIgnoreCache(true);
  };
  errorView()->reloadButton()->setHidden(false);
  errorView()->setButtonTouchEventBlock(reload);
  setupListPageEmptyView(emptyView(), view()->bounds().height(), reload);
  addRefresh();
}

void ZQRHomeAuthorChildVC::addRefresh() {
  QPointer<ZQRHomeAuthorChildVC> self(this);
  const auto load = [self](bool firstPage) {
    if (!self || !self->authorViewModel()) return;
    // The flag must be set before the request, since the request itself carries no page argument.
    self->authorViewModel()->setIsFirstPage(firstPage);
    self->requestDataIgnoreCache(true);
  };
  // The first callback asks for the next page and the second for the first page.
  addListPageRefresh(tableView(), [load] { load(false); }, [load] { load(true); });
}

void ZQRHomeAuthorChildVC::setViewModel(ZQSegBarBaseChildVM* viewModel) {
  ZQSegBarBaseChildVC::setViewModel(viewModel);
  ZQSubAuthorChildVM* vm = authorViewModel();
  // A view model that already has authors is shown without a request, so coming back to a loaded
  // page costs nothing. With an empty list the cache may answer. A null view model falls to the
  // reload, which then finds zero rows.
  if (vm && vm->authorList().isEmpty()) requestDataIgnoreCache(false);
  else tableView()->reloadData();
}

void ZQRHomeAuthorChildVC::requestDataIgnoreCache(bool ignoreCache) {
  ZQSubAuthorChildVM* vm = authorViewModel();
  if (!vm) return;
  // The loading state is put up just for an empty list; with authors on screen, a refresh or a
  // further page leaves them visible.
  if (vm->authorList().isEmpty()) showEntityViewWithOption(0);
  QPointer<ZQRHomeAuthorChildVC> self(this);
  // Both ends are guarded: the screen may be gone, or may have been given another category's view
  // model, by the time the reply comes.
  QPointer<ZQSubAuthorChildVM> model(vm);
  // A reply for a page this screen no longer shows changes nothing here.
  const auto current = [self, model] { return self && model && self->authorViewModel() == model; };
  vm->loadDataWithSuccessBlock(
      [self, model, current](const QVariant&) {
        if (!current()) return;
        listPageLoadSucceeded(self, self->tableView(), model->authorList().isEmpty(), model->hasMoreData());
      },
      [self, model, current](const ZQErrorPtr& error) {
        if (!current()) return;
        listPageLoadFailed(self, self->tableView(), error, model->authorList().isEmpty());
      },
      ignoreCache);
}

int ZQRHomeAuthorChildVC::numberOfRowsInSection(ui::TableView*, int) {
  ZQSubAuthorChildVM* vm = authorViewModel();
  return vm ? int(vm->authorList().size()) : 0;
}

ui::TableViewCell* ZQRHomeAuthorChildVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto* cell = qobject_cast<ZQRAuthorCell*>(table->dequeueReusableCell(ZQRAuthorCell::cellIdentifier()));
  // The dequeue may find no cell to reuse, so one is made here.
  if (!cell) cell = new ZQRAuthorCell;
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  ZQSubAuthorChildVM* vm = authorViewModel();
  if (vm && path.row >= 0 && path.row < vm->authorList().size()) cell->setDataSource(vm->authorList().at(path.row));
  return cell;
}

void ZQRHomeAuthorChildVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& path) {
  // The last row is worked out at display time because the list grows: with 20 authors row 19 gets
  // the full line, and after a page brings the count to 40 it is row 39.
  if (auto* row = qobject_cast<ZQRAuthorCell*>(cell))
    row->setShowWholeBottomLine(path.row == numberOfRowsInSection(nullptr, 0) - 1);
}

void ZQRHomeAuthorChildVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, false);
  ZQSubAuthorChildVM* vm = authorViewModel();
  if (!vm || path.row < 0 || path.row >= vm->authorList().size()) return;
  const ZQRAuthorPtr& author = vm->authorList().at(path.row);
  ZQShell& shell = ZQShell::shared();
  if (!author || !shell.readerServices()) return;
  ui::NavigationController* nav = navigationController();
  // As a child page this screen may have no navigation controller of its own, so the parent's is
  // tried. The controller found goes on the reader's stack before the books page is pushed.
  if (!nav && parentViewController()) nav = parentViewController()->navigationController();
  if (nav && shell.readerNavigationStacks()) shell.readerNavigationStacks()->pushNavigationController(nav);
  // The title is the author's name followed by 作品, and the id tells the next page whose books to
  // load.
  const QVariantMap params{{kZQRViewModelTitleKey, QStringLiteral("%1作品").arg(author->name)},
                           {kZQRDataIdKey, author->userId}};
  shell.readerServices()->pushViewModel(ZQRViewModel::create<ZQRAuthorBooksVM>(shell.readerServices(), params), true);
}

}  // namespace zq
