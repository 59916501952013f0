#pragma once
// The navigation calls of the reader's view models. A screen opens the next one by
// handing its view model to the services object; the keeper of navigation stacks turns
// each call into the screen change before the call returns.
#include <functional>
#include <memory>

namespace zq {

class ZQRViewModel;

class ZQRNavigationProtocol {
 public:
  virtual ~ZQRNavigationProtocol() = default;
  // The view model's screen pushed on the top navigation controller.
  virtual void pushViewModel(const std::shared_ptr<ZQRViewModel>& viewModel, bool animated) = 0;
  // One screen popped from the top navigation controller.
  virtual void popViewModelAnimated(bool animated) = 0;
  // The top navigation controller popped to its root.
  virtual void popToRootViewModelAnimated(bool animated) = 0;
  // The view model's screen, inside a new navigation controller, presented from the top one.
  virtual void presentViewModel(const std::shared_ptr<ZQRViewModel>& viewModel, bool animated,
                                std::function<void()> completion) = 0;
  // The top presented navigation controller dismissed.
  virtual void dismissViewModelAnimated(bool animated, std::function<void()> completion) = 0;
  // The view model's screen, inside a navigation controller, made the window's root.
  virtual void resetRootViewModel(const std::shared_ptr<ZQRViewModel>& viewModel) = 0;
};

// What every reader view model holds as its `services`.
class ZQRViewModelServiceProtocol : public ZQRNavigationProtocol {};

}  // namespace zq
