#pragma once
// A category of the book-city category page, with its stored form.
#include "models/ZQCategory.h"

namespace zq {

class ZQBKCategory : public ZQCategory {
 public:
  // The categories of the reply's "typeList" (book-category form, children ZQBKCategory at
  // level 1); none unless "typeList" is a non-empty array.
  static ZQOptionalList<ZQBKCategory> getBKCategoryListWithDataSource(const QJsonValue& reply);
  static std::shared_ptr<ZQBKCategory> getBKCategoryWithDic(const QJsonObject& dict);
  // {"id", "name", "cover", "type", "desc"}.
  QJsonObject objectOfBKCategory() const;
};

}  // namespace zq
