/*
 * Embeds a generic book list and reloads it as the host view model's load commands settle.
 * viewDidLoad creates the list and the observers, and commandsSettled decides between a tip and a
 * reload; hostedList supplies the list view model for both embedding and loading.
 */
#include "reader/store/ui/ZQRBookListHostVC.h"

#include <QPointer>

#include "reader/store/ui/ZQRGeneralBookListVC.h"
#include "reader/store/ui/ZQRGeneralBookListVM.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

std::shared_ptr<ZQRGeneralBookListVM> ZQRBookListHostVC::hostedList() const {
  // A view model that is not a ZQRBookListHosting gives null, and viewDidLoad then embeds and
  // observes nothing.
  const auto* host = dynamic_cast<const ZQRBookListHosting*>(viewModel().get());
  return host ? host->bookListVM() : nullptr;
}

void ZQRBookListHostVC::viewDidLoad() {
  ZQRViewController::viewDidLoad();
  const auto list = hostedList();
  if (!list) return;
  m_bookListVC = ZQRGeneralBookListVC::embedIn(this, list);

  QPointer<ZQRBookListHostVC> self(this);
  auto settled = [self](const bool& executing, const bool&) {
    if (self && !executing) self->commandsSettled();
  };
  const auto& vm = viewModel();
  if (vm->requestLocalDataCommand()) vm->requestLocalDataCommand()->executing().observe(this, settled);
  if (vm->requestRemoteDataCommand()) vm->requestRemoteDataCommand()->executing().observe(this, settled);
}

void ZQRBookListHostVC::viewWillLayoutSubviews() {
  ZQRViewController::viewWillLayoutSubviews();
  if (m_bookListVC) m_bookListVC->view()->setFrame(view()->bounds());
}

void ZQRBookListHostVC::bindViewModel() {
  ZQRViewController::bindViewModel();
  if (m_bookListVC) m_bookListVC->loadWithViewModel(hostedList());
}

void ZQRBookListHostVC::commandsSettled() {
  if (!m_bookListVC) return;
  const auto& remote = viewModel()->requestRemoteDataCommand();
  // The remote command's current result is looked at even when it was the local load that settled;
  // without a remote command the list is reloaded.
  const ZQRCommand::Result result = remote ? remote->result().get() : nullptr;
  if (result && result->error.isError()) {
    if (const ZQRError* error = result->error.error()) ZQTranslucenceView::showTipsWithTitle(error->description);
    return;
  }
  m_bookListVC->loadWithViewModel(hostedList());
}

}  // namespace zq
