#pragma once
// The books of one book folder: "dataId" the folder, "viewModelTitle" its name.
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRBookFolderBooksVM : public ZQRViewModel {
  Q_OBJECT
 public:
  using ZQRViewModel::ZQRViewModel;
};

}  // namespace zq
