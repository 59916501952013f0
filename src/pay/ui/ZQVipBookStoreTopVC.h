#pragma once
// The VIP book store screen: the segment-bar screen over a ZQVipBookStoreVM.
#include "screen/ui/ZQSegmentBarVC.h"

namespace zq {

class ZQVipBookStoreTopVC : public ZQSegmentBarVC {
  Q_OBJECT
 public:
  using ZQSegmentBarVC::ZQSegmentBarVC;
};

}  // namespace zq
