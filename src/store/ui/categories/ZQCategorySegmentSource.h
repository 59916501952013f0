#pragma once
// What a category segment screen asks of its page set beyond the paging contract: the
// category it shows (its name labels banner analytics) and the page of a sub-category.
#include <memory>

#include <QtGlobal>

namespace zq {

class ZQCategory;

class ZQCategorySegmentSource {
 public:
  virtual ~ZQCategorySegmentSource() = default;
  virtual std::shared_ptr<ZQCategory> segmentCategory() const = 0;
  // The page of the sub-category with this id (its position + 1), 0 when none has it.
  virtual qint64 getTabIndexWithCategoryId(qint64 categoryId) const = 0;
};

}  // namespace zq
