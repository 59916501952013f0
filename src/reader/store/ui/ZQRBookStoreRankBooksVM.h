#pragma once
// The books of one ranking ("dataId" the ranking, "viewModelTitle" its name).
#include "reader/framework/ui/base/ZQRTableViewModel.h"

namespace zq {

class ZQRBookStoreRankBooksVM : public ZQRTableViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookStoreRankBooksVM";
  using ZQRTableViewModel::ZQRTableViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

 protected:
  // Pairs the class with ZQRBookStoreRankBooksVC in the reader's router.
  void initialize() override;
};

}  // namespace zq
