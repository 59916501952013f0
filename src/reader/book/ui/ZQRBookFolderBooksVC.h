#pragma once
// The screen of one book list's books: the generic book list fills it; a failed load shows
// its text as a tip.
#include "reader/book/ui/ZQRBookFolderBooksVM.h"
#include "reader/store/ui/ZQRBookListHostVC.h"

namespace zq {

class ZQRBookFolderBooksVC : public ZQRBookListHostVC {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookFolderBooksVC";
  explicit ZQRBookFolderBooksVC(std::shared_ptr<ZQRBookFolderBooksVM> viewModel, QObject* parent = nullptr)
      : ZQRBookListHostVC(std::move(viewModel), parent) {}
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRBookFolderBooksVM> model() const { return viewModelAs<ZQRBookFolderBooksVM>(); }
};

}  // namespace zq
