#pragma once
// The screen over ZQRRechargeVM.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/ui/ZQRRechargeVM.h"

namespace zq {

class ZQRRechargeVC : public ZQRViewController {
  Q_OBJECT
 public:
  explicit ZQRRechargeVC(ZQRRechargeVM* viewModel, QObject* parent = nullptr) : ZQRViewController(viewModel, parent) {}
  ZQRRechargeVM* model() const { return static_cast<ZQRRechargeVM*>(viewModel()); }
};

}  // namespace zq
