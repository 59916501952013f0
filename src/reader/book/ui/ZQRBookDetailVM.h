#pragma once
// A reader book's detail page, for the book of "dataId".
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRBookDetailVM : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookDetailVM";
  using ZQRViewModel::ZQRViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

 protected:
  // Pairs the class with ZQRBookDetailVC in the reader's router.
  void initialize() override;
};

}  // namespace zq
