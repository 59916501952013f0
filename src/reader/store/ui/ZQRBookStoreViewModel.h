#pragma once
// The reader's book store home's view model (the store's lists come with its own screen).
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRBookStoreViewModel : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookStoreViewModel";
  using ZQRViewModel::ZQRViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }
};

}  // namespace zq
