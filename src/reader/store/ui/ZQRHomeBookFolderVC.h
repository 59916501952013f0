#pragma once
// The screen over ZQRHomeBookFolderVM.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/store/ui/ZQRHomeBookFolderVM.h"

namespace zq {

class ZQRHomeBookFolderVC : public ZQRViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRHomeBookFolderVC";
  explicit ZQRHomeBookFolderVC(std::shared_ptr<ZQRHomeBookFolderVM> viewModel, QObject* parent = nullptr)
      : ZQRViewController(std::move(viewModel), parent) {
    markNotBuiltYet();
  }
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRHomeBookFolderVM> model() const { return viewModelAs<ZQRHomeBookFolderVM>(); }
};

}  // namespace zq
