#pragma once
// The paid-book zone's recommend page: the category recommend page, kept as a class of
// its own so that the page kinds stay apart in the tracking and reuse marks.
#include "store/ui/categories/ZQSubCategoryRecommendVC.h"

namespace zq {

class ZQChargeZoneRecommendVC : public ZQSubCategoryRecommendVC {
  Q_OBJECT
 public:
  explicit ZQChargeZoneRecommendVC(QObject* parent = nullptr) : ZQSubCategoryRecommendVC(parent) {}
};

}  // namespace zq
