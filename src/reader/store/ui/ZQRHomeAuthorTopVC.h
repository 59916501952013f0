#pragma once
// The reader store's author home: a segment-bar paging screen over its page set.
#include "reader/ui/ZQRHomeAuthorVM.h"
#include "widgets/ui/segments/ZQSegmentBarVC.h"

namespace zq {

class ZQRHomeAuthorTopVC : public ZQSegmentBarVC {
  Q_OBJECT
 public:
  explicit ZQRHomeAuthorTopVC(ZQRHomeAuthorVM* viewModel, QObject* parent = nullptr) : ZQSegmentBarVC(viewModel, parent) {}
};

}  // namespace zq
