#pragma once
// A reader book of any list kind as the dictionary of a book row with its cover: "title",
// "author", "category", "desc", "cover", "state", "readers", "adTags" and "entityId",
// each only when the record has a value for it. A book summary, a recommended book, a
// ranking book, a category's book and a found book give rows, tested in that order (a
// category's book gives its absent texts as ""); any other record none.
#include <QVariantMap>
#include <memory>
#include <optional>

#include "reader/framework/ui/base/ZQRReformer.h"
#include "reader/store/ZQRStoreBook.h"

namespace zq {


class ZQRWithCoverCellReformer : public ZQRReformer {
 public:
  std::optional<QVariantMap> reformerDataWithModle(const std::shared_ptr<const ZQRModel>& model) const override;
  // The main app's recommended-book record.
  std::optional<QVariantMap> reformerDataWithModle(const std::shared_ptr<const ZQBaseModel>& model) const;
  std::optional<QVariantMap> reformerDataWithModle(const ZQRStoreBook& book) const;
};

}  // namespace zq
