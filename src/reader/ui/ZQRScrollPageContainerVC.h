/*
 * Narrows the base view controller to the reading screen's view model, so callers get at it
 * without casting.
 */
#pragma once
// The screen over ZQRScrollPageContainerVM.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/ui/ZQRScrollPageContainerVM.h"

namespace zq {

class ZQRScrollPageContainerVC : public ZQRViewController {
  Q_OBJECT
 public:
  explicit ZQRScrollPageContainerVC(ZQRScrollPageContainerVM* viewModel, QObject* parent = nullptr) : ZQRViewController(viewModel, parent) {}
  // Unchecked downcast, resting on the type the constructor demands.
  ZQRScrollPageContainerVM* model() const { return static_cast<ZQRScrollPageContainerVM*>(viewModel()); }
};

}  // namespace zq
