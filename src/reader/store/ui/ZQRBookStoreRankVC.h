#pragma once
// The screen over ZQRBookStoreRankVM; until its list is built it shows the not-built-yet page.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/store/ui/ZQRBookStoreRankVM.h"

namespace zq {

class ZQRBookStoreRankVC : public ZQRViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookStoreRankVC";
  explicit ZQRBookStoreRankVC(std::shared_ptr<ZQRBookStoreRankVM> viewModel, QObject* parent = nullptr)
      : ZQRViewController(std::move(viewModel), parent) {
    markNotBuiltYet();
  }
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRBookStoreRankVM> model() const { return viewModelAs<ZQRBookStoreRankVM>(); }
};

}  // namespace zq
