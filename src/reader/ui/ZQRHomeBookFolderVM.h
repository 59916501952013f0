#pragma once
// The reader store's book folders ("书单").
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRHomeBookFolderVM : public ZQRViewModel {
  Q_OBJECT
 public:
  using ZQRViewModel::ZQRViewModel;
};

}  // namespace zq
