#pragma once
// The screen over ZQRBookDetailVM.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/book/ui/ZQRBookDetailVM.h"

namespace zq {

class ZQRBookDetailVC : public ZQRViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookDetailVC";
  explicit ZQRBookDetailVC(std::shared_ptr<ZQRBookDetailVM> viewModel, QObject* parent = nullptr)
      : ZQRViewController(std::move(viewModel), parent) {
    markNotBuiltYet(QStringLiteral("书籍详情"));
  }
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRBookDetailVM> model() const { return viewModelAs<ZQRBookDetailVM>(); }
};

}  // namespace zq
