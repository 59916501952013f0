/*
 * Narrows the base view controller to one view model type, so callers need no cast of their own.
 */
#pragma once
// The screen over ZQRBookDetailVM.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/ui/ZQRBookDetailVM.h"

namespace zq {

class ZQRBookDetailVC : public ZQRViewController {
  Q_OBJECT
 public:
  explicit ZQRBookDetailVC(ZQRBookDetailVM* viewModel, QObject* parent = nullptr) : ZQRViewController(viewModel, parent) {}
  // The cast is unchecked; it relies on the constructor accepting nothing but a ZQRBookDetailVM.
  ZQRBookDetailVM* model() const { return static_cast<ZQRBookDetailVM*>(viewModel()); }
};

}  // namespace zq
