#pragma once
// The screen over ZQRScrollPageContainerVM.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/reading/ui/ZQRScrollPageContainerVM.h"

namespace zq {

class ZQRScrollPageContainerVC : public ZQRViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRScrollPageContainerVC";
  explicit ZQRScrollPageContainerVC(std::shared_ptr<ZQRScrollPageContainerVM> viewModel, QObject* parent = nullptr)
      : ZQRViewController(std::move(viewModel), parent) {
    markNotBuiltYet(QStringLiteral("阅读"));
  }
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRScrollPageContainerVM> model() const { return viewModelAs<ZQRScrollPageContainerVM>(); }
};

}  // namespace zq
