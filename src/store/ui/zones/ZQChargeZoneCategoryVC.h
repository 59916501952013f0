#pragma once
// A paid sub-category page of the paid-book zone: the category book-list page, kept as a
// class of its own so that the page kinds stay apart in the tracking and reuse marks.
#include "store/ui/categories/ZQSubCategoryChildVC.h"

namespace zq {

class ZQChargeZoneCategoryVC : public ZQSubCategoryChildVC {
  Q_OBJECT
 public:
  explicit ZQChargeZoneCategoryVC(QObject* parent = nullptr) : ZQSubCategoryChildVC(parent) {}
};

}  // namespace zq
