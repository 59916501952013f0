#pragma once
// The screen over ZQRSubCategoryVM.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/ui/ZQRSubCategoryVM.h"

namespace zq {

class ZQRSubCategoryVC : public ZQRViewController {
  Q_OBJECT
 public:
  explicit ZQRSubCategoryVC(ZQRSubCategoryVM* viewModel, QObject* parent = nullptr) : ZQRViewController(viewModel, parent) {}
  ZQRSubCategoryVM* model() const { return static_cast<ZQRSubCategoryVM*>(viewModel()); }
};

}  // namespace zq
