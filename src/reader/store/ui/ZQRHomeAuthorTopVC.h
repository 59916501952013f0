#pragma once
// The store's author column: the segment-bar paging screen over the author categories.
#include "reader/store/ui/ZQRHomeAuthorVM.h"
#include "screen/ui/ZQSegmentBarVC.h"

namespace zq {

class ZQRHomeAuthorTopVC : public ZQSegmentBarVC {
  Q_OBJECT
 public:
  explicit ZQRHomeAuthorTopVC(ZQRHomeAuthorVM* viewModel, QObject* parent = nullptr) : ZQSegmentBarVC(viewModel, parent) {}
};

}  // namespace zq
