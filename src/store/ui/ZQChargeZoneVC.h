#pragma once
// The paid-book zone: the category segment screen over the zone's page set, kept as a
// class of its own so that the screen kinds stay apart in the tracking marks.
#include "store/ui/ZQChargeZoneVM.h"
#include "store/ui/categories/ZQLBSubCategoryVC.h"

namespace zq {

class ZQChargeZoneVC : public ZQLBSubCategoryVC {
  Q_OBJECT
 public:
  explicit ZQChargeZoneVC(ZQChargeZoneVM* viewModel, QObject* parent = nullptr) : ZQLBSubCategoryVC(viewModel, parent) {}
};

}  // namespace zq
