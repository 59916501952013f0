#pragma once
// The screen over ZQRBookStoreDiscountVM; until its list is built it shows the not-built-yet page.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/store/ui/ZQRBookStoreDiscountVM.h"

namespace zq {

class ZQRBookStoreDiscountVC : public ZQRViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookStoreDiscountVC";
  explicit ZQRBookStoreDiscountVC(std::shared_ptr<ZQRBookStoreDiscountVM> viewModel, QObject* parent = nullptr)
      : ZQRViewController(std::move(viewModel), parent) {
    markNotBuiltYet();
  }
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRBookStoreDiscountVM> model() const { return viewModelAs<ZQRBookStoreDiscountVM>(); }
};

}  // namespace zq
