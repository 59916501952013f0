#pragma once
// The reader's book search screen. Until its own page is built it shows the not-built-yet
// page under the reader's bar.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/store/ui/ZQRSearchViewModel.h"

namespace zq {

class ZQRSearchViewController : public ZQRViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRSearchViewController";
  explicit ZQRSearchViewController(std::shared_ptr<ZQRSearchViewModel> viewModel, QObject* parent = nullptr)
      : ZQRViewController(std::move(viewModel), parent) {
    markNotBuiltYet(QStringLiteral("搜索"));
  }
  QString className() const override { return QString::fromLatin1(kClassName); }
};

}  // namespace zq
