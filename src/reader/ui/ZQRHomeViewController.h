#pragma once
// The screen over ZQRHomeViewModel.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/ui/ZQRHomeViewModel.h"

namespace zq {

class ZQRHomeViewController : public ZQRViewController {
  Q_OBJECT
 public:
  explicit ZQRHomeViewController(ZQRHomeViewModel* viewModel, QObject* parent = nullptr) : ZQRViewController(viewModel, parent) {}
  ZQRHomeViewModel* model() const { return static_cast<ZQRHomeViewModel*>(viewModel()); }
};

}  // namespace zq
