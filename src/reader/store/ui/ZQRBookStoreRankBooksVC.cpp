/*
 * Embeds the ranking's book list and, whenever the local or the remote command stops executing,
 * either reloads the list or shows the error.
 */
#include "reader/store/ui/ZQRBookStoreRankBooksVC.h"

#include <QPointer>

#include "platform/ui/TableView.h"
#include "reader/store/ui/ZQRGeneralBookListVC.h"
#include "reader/store/ui/ZQRGeneralBookListVM.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

void ZQRBookStoreRankBooksVC::viewDidLoad() {
  ZQRViewController::viewDidLoad();
  const auto vm = model();
  if (!vm) return;
  m_bookListVC = ZQRGeneralBookListVC::embedIn(this, vm->bookListVM());

  QPointer<ZQRBookStoreRankBooksVC> self(this);
  auto settled = [self](const bool& executing, const bool&) {
    // The observer also fires when a command starts; only the change to not executing counts.
    if (self && !executing) self->commandsSettled();
  };
  if (vm->requestLocalDataCommand()) vm->requestLocalDataCommand()->executing().observe(this, settled);
  if (vm->requestRemoteDataCommand()) vm->requestRemoteDataCommand()->executing().observe(this, settled);
}

void ZQRBookStoreRankBooksVC::viewWillLayoutSubviews() {
  ZQRViewController::viewWillLayoutSubviews();
  if (m_bookListVC) m_bookListVC->view()->setFrame(view()->bounds());
}

void ZQRBookStoreRankBooksVC::commandsSettled() {
  const auto vm = model();
  if (!vm || !m_bookListVC) return;
  const auto& remote = vm->requestRemoteDataCommand();
  // The result is null until the remote command has produced one, which counts as no error.
  const ZQRCommand::Result result = remote ? remote->result().get() : nullptr;
  if (result && result->error.isError()) {
    // A failure that carries no ZQRError shows no tip here. Either way the list is not reloaded
    // and keeps its rows.
    if (const ZQRError* error = result->error.error())
      ZQTranslucenceView::showTipsWithTitle(error->description);
    return;
  }
  m_bookListVC->loadWithViewModel(vm->bookListVM());
}

}  // namespace zq
