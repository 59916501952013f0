#pragma once
// A reader book's detail page, for the book of "dataId".
#include "reader/ui/ZQRViewModel.h"

namespace zq {

class ZQRBookDetailVM : public ZQRViewModel {
  Q_OBJECT
 public:
  using ZQRViewModel::ZQRViewModel;
};

}  // namespace zq
