#pragma once
// The radio category screen: the segment-bar screen over a ZQSubRadioCategoryVM, one
// programme page per radio category.
#include "screen/ui/ZQSegmentBarVC.h"
#include "store/ui/categories/ZQSubRadioCategoryVM.h"

namespace zq {

class ZQSubRadioCategoryVC : public ZQSegmentBarVC {
  Q_OBJECT
 public:
  explicit ZQSubRadioCategoryVC(ZQSubRadioCategoryVM* viewModel, QObject* parent = nullptr)
      : ZQSegmentBarVC(viewModel, parent) {}

  ZQSubRadioCategoryVM* viewModel() const { return qobject_cast<ZQSubRadioCategoryVM*>(ZQSegmentBarVC::viewModel()); }
};

}  // namespace zq
