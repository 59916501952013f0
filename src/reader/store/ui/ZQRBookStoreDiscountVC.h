#pragma once
// The limited-free list's screen: the generic book list fills it and reloads whenever its
// books change; the list itself shows the loading, error and no-more states.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/store/ui/ZQRBookStoreDiscountVM.h"

namespace zq {

class ZQRGeneralBookListVC;

class ZQRBookStoreDiscountVC : public ZQRViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookStoreDiscountVC";
  explicit ZQRBookStoreDiscountVC(std::shared_ptr<ZQRBookStoreDiscountVM> viewModel, QObject* parent = nullptr)
      : ZQRViewController(std::move(viewModel), parent) {}
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRBookStoreDiscountVM> model() const { return viewModelAs<ZQRBookStoreDiscountVM>(); }
  ZQRGeneralBookListVC* bookListVC() const { return m_bookListVC; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void bindViewModel() override;
  // The embedded list shows them.
  void addErrorViewAndEmptyView() override {}

 private:
  ZQRGeneralBookListVC* m_bookListVC = nullptr;
};

}  // namespace zq
