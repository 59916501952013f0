#pragma once
// The item view model of a book row with its cover: the reformer's dictionary; always
// 133 points high.
#include "reader/framework/ui/base/ZQRItemViewModel.h"

namespace zq {

class ZQRWithCoverBookItemVM : public ZQRItemViewModel {
 public:
  explicit ZQRWithCoverBookItemVM(QVariantMap data = {}) : ZQRItemViewModel(std::move(data)) { setCellHeight(133); }
  static std::shared_ptr<ZQRWithCoverBookItemVM> initWithDict(const QVariantMap& data) {
    return std::make_shared<ZQRWithCoverBookItemVM>(data);
  }
};

}  // namespace zq
