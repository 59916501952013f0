/*
 * Ties the base view controller to the reader home's view model, taken as a shared pointer and
 * read back through model() in its own type.
 */
#pragma once
// The screen over ZQRHomeViewModel.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/ui/ZQRHomeViewModel.h"

namespace zq {

class ZQRHomeViewController : public ZQRViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRHomeViewController";
  // The pointer is moved on to the base, so the parameter must not be read in the body.
  explicit ZQRHomeViewController(std::shared_ptr<ZQRHomeViewModel> viewModel, QObject* parent = nullptr)
      : ZQRViewController(std::move(viewModel), parent) {
    markNotBuiltYet(QStringLiteral("墨鲸读书"));
  }
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRHomeViewModel> model() const { return viewModelAs<ZQRHomeViewModel>(); }
};

}  // namespace zq
