#pragma once
// The screen over ZQRScrollPageContainerVM.
#include "reader/ui/ZQRViewController.h"
#include "reader/ui/ZQRScrollPageContainerVM.h"

namespace zq {

class ZQRScrollPageContainerVC : public ZQRViewController {
  Q_OBJECT
 public:
  explicit ZQRScrollPageContainerVC(ZQRScrollPageContainerVM* viewModel, QObject* parent = nullptr) : ZQRViewController(viewModel, parent) {
    if (title().isEmpty()) setTitle(QStringLiteral("阅读"));
  }
  ZQRScrollPageContainerVM* model() const { return static_cast<ZQRScrollPageContainerVM*>(viewModel()); }
};

}  // namespace zq
