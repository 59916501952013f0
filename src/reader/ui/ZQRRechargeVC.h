/*
 * Ties the base view controller to the recharge view model, which model() returns in its own type;
 * the buying itself is done by that model.
 */
#pragma once
// The screen over ZQRRechargeVM.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/ui/ZQRRechargeVM.h"

namespace zq {

class ZQRRechargeVC : public ZQRViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRRechargeVC";
  // After the move to the base the parameter is empty, so later code should go through model().
  explicit ZQRRechargeVC(std::shared_ptr<ZQRRechargeVM> viewModel, QObject* parent = nullptr)
      : ZQRViewController(std::move(viewModel), parent) {
    markNotBuiltYet();
  }
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRRechargeVM> model() const { return viewModelAs<ZQRRechargeVM>(); }
};

}  // namespace zq
