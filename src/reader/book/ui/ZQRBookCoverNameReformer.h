#pragma once
// A book, category, related entity, book-list book, ranking book or author as the
// dictionary of one cover-and-name item: "entityId", "title" and "cover", with "auther"
// for a recommended book, "rankingTop" for a ranking book and "AuthorLevel" for an author.
// A value the record lacks leaves its key out. Any other record is logged and gives none.
#include "reader/framework/ui/base/ZQRReformer.h"
#include "reader/store/ZQRStoreBook.h"

namespace zq {

class ZQRBookCoverNameReformer : public ZQRReformer {
 public:
  std::optional<QVariantMap> reformerDataWithModle(const std::shared_ptr<const ZQRModel>& model) const override;
  // The main app's recommended book.
  std::optional<QVariantMap> reformerDataWithModle(const std::shared_ptr<const ZQBaseModel>& model) const;
  std::optional<QVariantMap> reformerDataWithModle(const ZQRStoreBook& model) const;
};

}  // namespace zq
