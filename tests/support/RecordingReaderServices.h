#pragma once
// Reader view-model services that only note what was pushed, for tests of the commands
// that open pages.
#include <functional>
#include <memory>
#include <vector>

#include "reader/framework/ui/base/ZQRViewModel.h"
#include "reader/framework/ui/navigation/ZQRNavigationProtocol.h"

namespace zq::test {

class RecordingReaderServices : public ZQRViewModelServiceProtocol {
 public:
  std::vector<std::shared_ptr<ZQRViewModel>> pushed;
  void pushViewModel(const std::shared_ptr<ZQRViewModel>& viewModel, bool) override { pushed.push_back(viewModel); }
  void popViewModelAnimated(bool) override {}
  void popToRootViewModelAnimated(bool) override {}
  void presentViewModel(const std::shared_ptr<ZQRViewModel>&, bool, std::function<void()>) override {}
  void dismissViewModelAnimated(bool, std::function<void()>) override {}
  void resetRootViewModel(const std::shared_ptr<ZQRViewModel>&) override {}
};

}  // namespace zq::test
