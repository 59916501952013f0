#pragma once
// An author's books: "dataId" the author, "viewModelTitle" the author's name.
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRAuthorBooksVM : public ZQRViewModel {
  Q_OBJECT
 public:
  using ZQRViewModel::ZQRViewModel;
};

}  // namespace zq
