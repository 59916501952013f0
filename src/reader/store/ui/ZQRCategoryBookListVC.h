#pragma once
// The container of a category's book list: the generic book list fills it, and the
// container alone shows the loading view and the error views (text only, no picture),
// placed for the screen's width. Embedded (the sub-category screen puts it below its
// filters) it has no bar of its own and its list starts at its top; pushed by itself it
// keeps the reader's bar with the back button, and the list starts below it.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/store/ui/ZQRCategoryBookListVM.h"

namespace zq {

class ZQRGeneralBookListVC;

class ZQRCategoryBookListVC : public ZQRViewController, public ZQRViewModelDelegate {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRCategoryBookListVC";
  explicit ZQRCategoryBookListVC(std::shared_ptr<ZQRCategoryBookListVM> viewModel, QObject* parent = nullptr);
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRCategoryBookListVM> model() const { return viewModelAs<ZQRCategoryBookListVM>(); }
  ZQRGeneralBookListVC* bookListVC() const { return m_bookListVC; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void bindViewModel() override;
  // From the screen's width w, with h = 280 up to 320 points, 350 up to 375, else 400:
  // the error views' top inset is −(h + 50) and the loading view's centre moves by 50 − h/2.
  ui::EdgeInsets errorViewInsets() const override;
  double loadingViewCenterTopMargin() const override;
  QList<ui::View*> zqr_needHiddenViews() override;

 private:
  // Whether the container stands on its own in a navigation controller.
  bool isPushedAlone() const;
  ZQRGeneralBookListVC* m_bookListVC = nullptr;
};

}  // namespace zq
