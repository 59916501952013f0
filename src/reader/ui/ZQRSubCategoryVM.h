#pragma once
// A reader category's book list: "dataId" the category, "viewModelType" the list
// type (0 sub-category, 1 the other kind of list), "viewModelTitle" its title.
#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

class ZQRSubCategoryVM : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRSubCategoryVM";
  using ZQRViewModel::ZQRViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

 protected:
  // Pairs the class with ZQRSubCategoryVC in the reader's router.
  void initialize() override;
};

}  // namespace zq
