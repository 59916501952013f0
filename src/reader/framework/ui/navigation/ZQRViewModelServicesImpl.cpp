#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"

#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

void ZQRViewModelServicesImpl::pushViewModel(ZQRViewModel* viewModel, bool animated) {
  if (!viewModel) return;
  if (m_navigator && m_navigator->pushViewModel(viewModel, animated)) return;
  // Nobody took it: it would otherwise be left without an owner.
  if (!viewModel->parent()) delete viewModel;
}

}  // namespace zq
