#pragma once
// The reader's book store home. Until its own page is built it shows the not-built-yet
// page.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/store/ui/ZQRBookStoreViewModel.h"

namespace zq {

class ZQRBookStoreViewController : public ZQRViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookStoreViewController";
  explicit ZQRBookStoreViewController(std::shared_ptr<ZQRBookStoreViewModel> viewModel, QObject* parent = nullptr)
      : ZQRViewController(std::move(viewModel), parent) {
    markNotBuiltYet(QStringLiteral("书城"));
  }
  QString className() const override { return QString::fromLatin1(kClassName); }
};

}  // namespace zq
