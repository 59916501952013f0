/*
 * Ties the reader's base view controller to one view model type: the constructor takes a
 * ZQRAuthorBooksVM, the base holds it, and model() gives it back already typed.
 */
#pragma once
// The screen over ZQRAuthorBooksVM.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/ui/ZQRAuthorBooksVM.h"

namespace zq {

class ZQRAuthorBooksVC : public ZQRViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRAuthorBooksVC";
  explicit ZQRAuthorBooksVC(std::shared_ptr<ZQRAuthorBooksVM> viewModel, QObject* parent = nullptr)
      : ZQRViewController(std::move(viewModel), parent) {
    // Runs in the constructor, so an instance carries this mark before any caller can use it.
    markNotBuiltYet();
  }
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRAuthorBooksVM> model() const { return viewModelAs<ZQRAuthorBooksVM>(); }
};

}  // namespace zq
