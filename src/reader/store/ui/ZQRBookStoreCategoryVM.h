#pragma once
// The store's category page ("分类").
#include "reader/framework/ui/base/ZQRTableViewModel.h"

namespace zq {

class ZQRBookStoreCategoryVM : public ZQRTableViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookStoreCategoryVM";
  using ZQRTableViewModel::ZQRTableViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

 protected:
  // Pairs the class with ZQRBookStoreCategoryVC in the reader's router.
  void initialize() override;
};

}  // namespace zq
