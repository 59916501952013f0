#pragma once
// The screen over ZQRBookStoreCategoryVM; until its list is built it shows the not-built-yet page.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/store/ui/ZQRBookStoreCategoryVM.h"

namespace zq {

class ZQRBookStoreCategoryVC : public ZQRViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookStoreCategoryVC";
  explicit ZQRBookStoreCategoryVC(std::shared_ptr<ZQRBookStoreCategoryVM> viewModel, QObject* parent = nullptr)
      : ZQRViewController(std::move(viewModel), parent) {
    markNotBuiltYet();
  }
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRBookStoreCategoryVM> model() const { return viewModelAs<ZQRBookStoreCategoryVM>(); }
};

}  // namespace zq
