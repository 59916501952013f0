/*
 * Narrows the base view controller to the view model of the folder list, so callers read it
 * without casting.
 */
#pragma once
// The screen over ZQRHomeBookFolderVM.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/ui/ZQRHomeBookFolderVM.h"

namespace zq {

class ZQRHomeBookFolderVC : public ZQRViewController {
  Q_OBJECT
 public:
  explicit ZQRHomeBookFolderVC(ZQRHomeBookFolderVM* viewModel, QObject* parent = nullptr) : ZQRViewController(viewModel, parent) {}
  // Unchecked downcast; the constructor's parameter type is what makes it hold.
  ZQRHomeBookFolderVM* model() const { return static_cast<ZQRHomeBookFolderVM*>(viewModel()); }
};

}  // namespace zq
