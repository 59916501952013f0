#pragma once
// The books of one book folder: "dataId" the folder, "viewModelTitle" its name.
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRBookFolderBooksVM : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookFolderBooksVM";
  using ZQRViewModel::ZQRViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

 protected:
  // Pairs the class with ZQRBookFolderBooksVC in the reader's router.
  void initialize() override;
};

}  // namespace zq
