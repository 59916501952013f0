#pragma once
// The item view model of a category row with a small cover: the reformer's dictionary;
// always 85 points high.
#include "reader/framework/ui/base/ZQRItemViewModel.h"

namespace zq {

class ZQRSmallCoverCategoryItemVM : public ZQRItemViewModel {
 public:
  explicit ZQRSmallCoverCategoryItemVM(QVariantMap data = {}) : ZQRItemViewModel(std::move(data)) { setCellHeight(85); }
  static std::shared_ptr<ZQRSmallCoverCategoryItemVM> initWithDict(const QVariantMap& data) {
    return std::make_shared<ZQRSmallCoverCategoryItemVM>(data);
  }
};

}  // namespace zq
