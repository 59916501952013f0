/*
 * Forwards each navigation call unchanged to the registered keeper, so view models can hold one
 * services object without knowing who changes the screens. The keeper is not owned: it sets the
 * pointer when constructed and clears it when destroyed, and in between calls go straight through.
 */
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"

#include "reader/framework/ui/navigation/ZQRNavigationControllerStacks.h"

namespace zq {

void ZQRViewModelServicesImpl::pushViewModel(const std::shared_ptr<ZQRViewModel>& viewModel, bool animated) {
  // The pointer is null before a keeper registers and after the registered one goes, hence the
  // check in each call.
  if (m_stacks) m_stacks->pushViewModel(viewModel, animated);
}

void ZQRViewModelServicesImpl::popViewModelAnimated(bool animated) {
  if (m_stacks) m_stacks->popViewModelAnimated(animated);
}

void ZQRViewModelServicesImpl::popToRootViewModelAnimated(bool animated) {
  if (m_stacks) m_stacks->popToRootViewModelAnimated(animated);
}

void ZQRViewModelServicesImpl::presentViewModel(const std::shared_ptr<ZQRViewModel>& viewModel, bool animated,
                                                std::function<void()> completion) {
  // The completion is moved on to the keeper; without one it is dropped uncalled.
  if (m_stacks) m_stacks->presentViewModel(viewModel, animated, std::move(completion));
}

void ZQRViewModelServicesImpl::dismissViewModelAnimated(bool animated, std::function<void()> completion) {
  if (m_stacks) m_stacks->dismissViewModelAnimated(animated, std::move(completion));
}

void ZQRViewModelServicesImpl::resetRootViewModel(const std::shared_ptr<ZQRViewModel>& viewModel) {
  if (m_stacks) m_stacks->resetRootViewModel(viewModel);
}

}  // namespace zq
