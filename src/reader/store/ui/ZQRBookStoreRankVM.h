#pragma once
// The store's ranking list ("排行榜").
#include "reader/framework/ui/base/ZQRTableViewModel.h"

namespace zq {

class ZQRBookStoreRankVM : public ZQRTableViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookStoreRankVM";
  using ZQRTableViewModel::ZQRTableViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

 protected:
  // Pairs the class with ZQRBookStoreRankVC in the reader's router.
  void initialize() override;
};

}  // namespace zq
