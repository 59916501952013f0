#pragma once
// What a reader screen offers the router: it is made from its view model, keeps it, and
// binds it after every view load. Its class name is data, as the view model's is.
#include <QString>
#include <memory>

namespace zq {

class ZQRViewModel;

class ZQRViewProtocol {
 public:
  virtual ~ZQRViewProtocol() = default;
  virtual QString className() const = 0;
  virtual const std::shared_ptr<ZQRViewModel>& viewModel() const = 0;
  // Stores the view model.
  virtual void loadWithViewModel(std::shared_ptr<ZQRViewModel> viewModel) = 0;
  virtual void bindViewModel() {}
};

// What cells and small views offer: they show the view model they are given.
template <class ViewModel>
class ZQRReactiveView {
 public:
  virtual ~ZQRReactiveView() = default;
  virtual void bindViewModel(const std::shared_ptr<ViewModel>& viewModel) = 0;
};

}  // namespace zq
