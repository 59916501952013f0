#pragma once
// The base of the screens that an embedded generic book list fills, over a host view model
// that loads the list's books (a ranking's, an author's, a book list's): the list covers
// the view on the reader's grey. Whenever the host's local or remote load settles, a
// failed remote load shows the error's text as a tip and anything else reloads the list.
// The screen has no error or empty view of its own.
#include "reader/framework/ui/base/ZQRViewController.h"

namespace zq {

class ZQRGeneralBookListVC;
class ZQRGeneralBookListVM;

class ZQRBookListHostVC : public ZQRViewController {
  Q_OBJECT
 public:
  // `viewModel` is a ZQRBookListHosting.
  explicit ZQRBookListHostVC(std::shared_ptr<ZQRViewModel> viewModel, QObject* parent = nullptr)
      : ZQRViewController(std::move(viewModel), parent) {}
  ZQRGeneralBookListVC* bookListVC() const { return m_bookListVC; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  // The base's, then the list is loaded with the host's list view model.
  void bindViewModel() override;
  void addErrorViewAndEmptyView() override {}

 private:
  std::shared_ptr<ZQRGeneralBookListVM> hostedList() const;
  void commandsSettled();
  ZQRGeneralBookListVC* m_bookListVC = nullptr;
};

}  // namespace zq
