#pragma once
// A recommended book as the store home's row dictionary: "Cover", "Title", "Author",
// "Desc", "Category", "readers", "entityId" and "adTags", a text the record lacks as the
// empty text. Any other record gives none.
#include <QVariantMap>
#include <memory>
#include <optional>

#include "reader/framework/ui/base/ZQRReformer.h"

namespace zq {

class ZQBaseModel;

class ZQRBookStoreRecommendBookReformer : public ZQRReformer {
 public:
  using ZQRReformer::reformerDataWithModle;
  std::optional<QVariantMap> reformerDataWithModle(const std::shared_ptr<const ZQBaseModel>& model) const;
};

}  // namespace zq
