#pragma once
// The reader's view-model services, made once at launch and kept by the application
// delegate. The services change no screen themselves: each call goes to the navigation
// keeper made with them (the last one made), which carries it out on the navigation
// controller on top of its list before the call returns. Without a keeper nothing happens.
#include "reader/framework/ui/navigation/ZQRNavigationProtocol.h"

namespace zq {

class ZQRNavigationControllerStacks;

class ZQRViewModelServicesImpl : public ZQRViewModelServiceProtocol {
 public:
  ZQRViewModelServicesImpl() = default;
  ZQRViewModelServicesImpl(const ZQRViewModelServicesImpl&) = delete;
  ZQRViewModelServicesImpl& operator=(const ZQRViewModelServicesImpl&) = delete;

  void pushViewModel(const std::shared_ptr<ZQRViewModel>& viewModel, bool animated) override;
  void popViewModelAnimated(bool animated) override;
  void popToRootViewModelAnimated(bool animated) override;
  void presentViewModel(const std::shared_ptr<ZQRViewModel>& viewModel, bool animated,
                        std::function<void()> completion) override;
  void dismissViewModelAnimated(bool animated, std::function<void()> completion) override;
  void resetRootViewModel(const std::shared_ptr<ZQRViewModel>& viewModel) override;

  // The keeper the calls reach (set by the keeper's construction, cleared when it goes).
  ZQRNavigationControllerStacks* navigationStacks() const { return m_stacks; }
  void setNavigationStacks(ZQRNavigationControllerStacks* stacks) { m_stacks = stacks; }

 private:
  ZQRNavigationControllerStacks* m_stacks = nullptr;
};

}  // namespace zq
