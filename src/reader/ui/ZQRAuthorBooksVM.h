#pragma once
// An author's books: "dataId" the author, "viewModelTitle" the author's name.
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRAuthorBooksVM : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRAuthorBooksVM";
  using ZQRViewModel::ZQRViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

 protected:
  // Pairs the class with ZQRAuthorBooksVC in the reader's router.
  void initialize() override;
};

}  // namespace zq
