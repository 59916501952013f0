#pragma once
// The reader store's book folders ("书单").
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRHomeBookFolderVM : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRHomeBookFolderVM";
  using ZQRViewModel::ZQRViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

 protected:
  // Pairs the class with ZQRHomeBookFolderVC in the reader's router.
  void initialize() override;
};

}  // namespace zq
