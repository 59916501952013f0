#pragma once
// The screen of an author's books: the generic book list fills it; a failed load shows
// its text as a tip.
#include "reader/book/ui/ZQRAuthorBooksVM.h"
#include "reader/store/ui/ZQRBookListHostVC.h"

namespace zq {

class ZQRAuthorBooksVC : public ZQRBookListHostVC {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRAuthorBooksVC";
  explicit ZQRAuthorBooksVC(std::shared_ptr<ZQRAuthorBooksVM> viewModel, QObject* parent = nullptr)
      : ZQRBookListHostVC(std::move(viewModel), parent) {}
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRAuthorBooksVM> model() const { return viewModelAs<ZQRAuthorBooksVM>(); }
};

}  // namespace zq
