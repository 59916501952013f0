#pragma once
// The screen over ZQRBookFolderBooksVM.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/book/ui/ZQRBookFolderBooksVM.h"

namespace zq {

class ZQRBookFolderBooksVC : public ZQRViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookFolderBooksVC";
  explicit ZQRBookFolderBooksVC(std::shared_ptr<ZQRBookFolderBooksVM> viewModel, QObject* parent = nullptr)
      : ZQRViewController(std::move(viewModel), parent) {
    markNotBuiltYet();
  }
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRBookFolderBooksVM> model() const { return viewModelAs<ZQRBookFolderBooksVM>(); }
};

}  // namespace zq
