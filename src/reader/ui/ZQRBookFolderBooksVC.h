/*
 * Narrows the base view controller to the view model of a single folder, which model() returns in
 * its own type.
 */
#pragma once
// The screen over ZQRBookFolderBooksVM.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/ui/ZQRBookFolderBooksVM.h"

namespace zq {

class ZQRBookFolderBooksVC : public ZQRViewController {
  Q_OBJECT
 public:
  explicit ZQRBookFolderBooksVC(ZQRBookFolderBooksVM* viewModel, QObject* parent = nullptr) : ZQRViewController(viewModel, parent) {}
  // Unchecked downcast, valid while the base still holds the constructor's view model.
  ZQRBookFolderBooksVM* model() const { return static_cast<ZQRBookFolderBooksVM*>(viewModel()); }
};

}  // namespace zq
