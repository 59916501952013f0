#pragma once
// The charge zone: a segment-bar paging screen over its page set.
#include "store/ui/ZQChargeZoneVM.h"
#include "widgets/ui/segments/ZQSegmentBarVC.h"

namespace zq {

class ZQChargeZoneVC : public ZQSegmentBarVC {
  Q_OBJECT
 public:
  explicit ZQChargeZoneVC(ZQChargeZoneVM* viewModel, QObject* parent = nullptr) : ZQSegmentBarVC(viewModel, parent) {}
};

}  // namespace zq
