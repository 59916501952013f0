/*
 * Ties the base view controller to the comment composer's view model, handed over at construction
 * and read back typed through model().
 */
#pragma once
// The screen over ZQRReadCommentVM.
#include "reader/framework/ui/base/ZQRViewController.h"
#include "reader/ui/ZQRReadCommentVM.h"

namespace zq {

class ZQRReadCommentVC : public ZQRViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRReadCommentVC";
  // The body must not use the parameter: its pointer has already been moved into the base.
  explicit ZQRReadCommentVC(std::shared_ptr<ZQRReadCommentVM> viewModel, QObject* parent = nullptr)
      : ZQRViewController(std::move(viewModel), parent) {
    markNotBuiltYet(QStringLiteral("写评论"));
  }
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRReadCommentVM> model() const { return viewModelAs<ZQRReadCommentVM>(); }
};

}  // namespace zq
