#pragma once
// The screen over ZQRAuthorBooksVM.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/ui/ZQRAuthorBooksVM.h"

namespace zq {

class ZQRAuthorBooksVC : public ZQRViewController {
  Q_OBJECT
 public:
  explicit ZQRAuthorBooksVC(ZQRAuthorBooksVM* viewModel, QObject* parent = nullptr) : ZQRViewController(viewModel, parent) {}
  ZQRAuthorBooksVM* model() const { return static_cast<ZQRAuthorBooksVM*>(viewModel()); }
};

}  // namespace zq
