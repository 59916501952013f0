#include "reader/framework/ui/navigation/ZQRRouter.h"

#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

ZQRRouter& ZQRRouter::shareInstance() {
  static ZQRRouter router;
  return router;
}

void ZQRRouter::bindViewControllerFactory(const QString& viewModelClass, Factory factory) {
  if (viewModelClass.isEmpty() || !factory) return;
  m_viewModelMapping.insert(viewModelClass, std::move(factory));
}

void ZQRRouter::unbindViewModelClass(const QString& viewModelClass) { m_viewModelMapping.remove(viewModelClass); }

ZQRViewController* ZQRRouter::viewControllerForViewModel(ZQRViewModel* viewModel) const {
  if (!viewModel) return nullptr;
  const auto it = m_viewModelMapping.constFind(QString::fromLatin1(viewModel->metaObject()->className()));
  return it == m_viewModelMapping.cend() ? nullptr : (*it)(viewModel);
}

}  // namespace zq
