#pragma once
// The screen of one ranking's books: the generic book list fills it; a first page the
// service refuses shows its text as a tip.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/store/ui/ZQRBookStoreRankBooksVM.h"

namespace zq {

class ZQRGeneralBookListVC;

class ZQRBookStoreRankBooksVC : public ZQRViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookStoreRankBooksVC";
  explicit ZQRBookStoreRankBooksVC(std::shared_ptr<ZQRBookStoreRankBooksVM> viewModel, QObject* parent = nullptr)
      : ZQRViewController(std::move(viewModel), parent) {}
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRBookStoreRankBooksVM> model() const { return viewModelAs<ZQRBookStoreRankBooksVM>(); }
  ZQRGeneralBookListVC* bookListVC() const { return m_bookListVC; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  // The embedded list shows them.
  void addErrorViewAndEmptyView() override {}

 private:
  void commandsSettled();
  ZQRGeneralBookListVC* m_bookListVC = nullptr;
};

}  // namespace zq
