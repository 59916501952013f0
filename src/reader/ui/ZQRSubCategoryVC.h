/*
 * Ties a screen to the shared view model it shows and hands that model back as its own type, so
 * callers need no cast.
 */
#pragma once
// The screen over ZQRSubCategoryVM.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/ui/ZQRSubCategoryVM.h"

namespace zq {

class ZQRSubCategoryVC : public ZQRViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRSubCategoryVC";
  // Taken by value and moved on to the base, so the caller's share is passed along.
  explicit ZQRSubCategoryVC(std::shared_ptr<ZQRSubCategoryVM> viewModel, QObject* parent = nullptr)
      : ZQRViewController(std::move(viewModel), parent) {
    markNotBuiltYet();
  }
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRSubCategoryVM> model() const { return viewModelAs<ZQRSubCategoryVM>(); }
};

}  // namespace zq
