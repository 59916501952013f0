#pragma once
// The screen of one ranking's books: the generic book list fills it; a first page the
// service refuses shows its text as a tip.
#include "reader/store/ui/ZQRBookListHostVC.h"
#include "reader/store/ui/ZQRBookStoreRankBooksVM.h"

namespace zq {

class ZQRBookStoreRankBooksVC : public ZQRBookListHostVC {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookStoreRankBooksVC";
  explicit ZQRBookStoreRankBooksVC(std::shared_ptr<ZQRBookStoreRankBooksVM> viewModel, QObject* parent = nullptr)
      : ZQRBookListHostVC(std::move(viewModel), parent) {}
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRBookStoreRankBooksVM> model() const { return viewModelAs<ZQRBookStoreRankBooksVM>(); }
};

}  // namespace zq
