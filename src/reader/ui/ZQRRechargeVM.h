#pragma once
// The reader's coin recharge page.
#include "reader/ui/ZQRViewModel.h"

namespace zq {

class ZQRRechargeVM : public ZQRViewModel {
  Q_OBJECT
 public:
  using ZQRViewModel::ZQRViewModel;
};

}  // namespace zq
