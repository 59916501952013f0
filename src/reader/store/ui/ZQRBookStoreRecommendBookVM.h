#pragma once
// The store home's recommended-book row: the reformer's dictionary; 133 points high.
#include "reader/framework/ui/base/ZQRItemViewModel.h"

namespace zq {

class ZQRBookStoreRecommendBookVM : public ZQRItemViewModel {
 public:
  explicit ZQRBookStoreRecommendBookVM(QVariantMap data = {}) : ZQRItemViewModel(std::move(data)) { setCellHeight(133); }
  static std::shared_ptr<ZQRBookStoreRecommendBookVM> initWithDict(const QVariantMap& data) {
    return std::make_shared<ZQRBookStoreRecommendBookVM>(data);
  }
};

}  // namespace zq
