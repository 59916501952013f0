#pragma once
// A book category's segment screen: the recommend page and one book list per
// sub-category under the segment bar, titled with the category's name. It also handles
// what its recommend page passes up: banner taps and page changes (with ad statistics)
// and a section's "more", which selects the matching sub-category page.
#include "screen/ui/ZQSegmentBarVC.h"
#include "store/ui/categories/ZQCategorySegmentSource.h"
#include "widgets/ui/banners/ZQCycleView.h"

#include <memory>

namespace zq {

class ZQCategory;

class ZQLBSubCategoryVC : public ZQSegmentBarVC, public ZQCycleViewDelegate {
  Q_OBJECT
 public:
  // A new ZQSubCategoryVM for the category.
  explicit ZQLBSubCategoryVC(std::shared_ptr<ZQCategory> category, QObject* parent = nullptr);
  // A ready page set; it must also be a ZQCategorySegmentSource.
  explicit ZQLBSubCategoryVC(ZQSegBarBaseVM* viewModel, QObject* parent = nullptr);

  // The category the page set shows now.
  std::shared_ptr<ZQCategory> category() const;
  ZQCategorySegmentSource* segmentSource() const;

  void selectRecommendMoreWithCategoryId(qint64 categoryId);
  void didSelectView(ZQCycleView* cycleView, qint64 index) override;
  void cycleViewDidChangedCurrentIndex(ZQCycleView* cycleView, qint64 index) override;
};

}  // namespace zq
