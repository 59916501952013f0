#pragma once
// The screen over ZQRBookDetailVM.
#include "reader/ui/ZQRViewController.h"
#include "reader/ui/ZQRBookDetailVM.h"

namespace zq {

class ZQRBookDetailVC : public ZQRViewController {
  Q_OBJECT
 public:
  explicit ZQRBookDetailVC(ZQRBookDetailVM* viewModel, QObject* parent = nullptr) : ZQRViewController(viewModel, parent) {
    if (title().isEmpty()) setTitle(QStringLiteral("书籍详情"));
  }
  ZQRBookDetailVM* model() const { return static_cast<ZQRBookDetailVM*>(viewModel()); }
};

}  // namespace zq
