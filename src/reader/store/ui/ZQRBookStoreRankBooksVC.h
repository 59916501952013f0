#pragma once
// The screen over ZQRBookStoreRankBooksVM; until its list is built it shows the not-built-yet page.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/store/ui/ZQRBookStoreRankBooksVM.h"

namespace zq {

class ZQRBookStoreRankBooksVC : public ZQRViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookStoreRankBooksVC";
  explicit ZQRBookStoreRankBooksVC(std::shared_ptr<ZQRBookStoreRankBooksVM> viewModel, QObject* parent = nullptr)
      : ZQRViewController(std::move(viewModel), parent) {
    markNotBuiltYet();
  }
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRBookStoreRankBooksVM> model() const { return viewModelAs<ZQRBookStoreRankBooksVM>(); }
};

}  // namespace zq
