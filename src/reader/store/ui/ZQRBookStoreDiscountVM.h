#pragma once
// The store's limited-free list ("限时免费").
#include "reader/framework/ui/base/ZQRTableViewModel.h"

namespace zq {

class ZQRBookStoreDiscountVM : public ZQRTableViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookStoreDiscountVM";
  using ZQRTableViewModel::ZQRTableViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

 protected:
  // Pairs the class with ZQRBookStoreDiscountVC in the reader's router.
  void initialize() override;
};

}  // namespace zq
