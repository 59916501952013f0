/*
 * Embeds the view model's book list, stretches it over the whole screen and reloads it on binding
 * and on every change of the books.
 */
#include "reader/store/ui/ZQRBookStoreDiscountVC.h"

#include <QPointer>

#include "platform/ui/TableView.h"
#include "reader/store/ui/ZQRGeneralBookListVC.h"
#include "reader/store/ui/ZQRGeneralBookListVM.h"

namespace zq {

void ZQRBookStoreDiscountVC::viewDidLoad() {
  ZQRViewController::viewDidLoad();
  const auto vm = model();
  if (!vm) return;
  m_bookListVC = ZQRGeneralBookListVC::embedIn(this, vm->bookListVM());

  QPointer<ZQRBookStoreDiscountVC> self(this);
  vm->bookListVM()->books().observe(this, [self](const ZQRStoreBooks&, const ZQRStoreBooks&) {
    // The callback takes the list from the current model, not from the one seen at load.
    if (!self || !self->m_bookListVC) return;
    if (const auto current = self->model()) self->m_bookListVC->loadWithViewModel(current->bookListVM());
  });
}

void ZQRBookStoreDiscountVC::viewWillLayoutSubviews() {
  ZQRViewController::viewWillLayoutSubviews();
  if (m_bookListVC) m_bookListVC->view()->setFrame(view()->bounds());
}

void ZQRBookStoreDiscountVC::bindViewModel() {
  ZQRViewController::bindViewModel();
  // The list exists only after viewDidLoad has embedded it; a bind before that loads nothing.
  if (const auto vm = model(); vm && m_bookListVC) m_bookListVC->loadWithViewModel(vm->bookListVM());
}

}  // namespace zq
