#pragma once
// A category as the dictionary of its row: "title" (the name), "cover", "desc" (the
// sub-categories' names joined by "/") and "entityId" (the id); absent texts give "".
// Any other record gives none.
#include "reader/framework/ui/base/ZQRReformer.h"

namespace zq {

class ZQRSmallCoverCategoryReformer : public ZQRReformer {
 public:
  std::optional<QVariantMap> reformerDataWithModle(const std::shared_ptr<const ZQRModel>& model) const override;
};

}  // namespace zq
