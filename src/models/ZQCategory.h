#pragma once
// Catalogue categories: the base record, the category of the listen bar with its children,
// and the radio (programme) category.
#include "models/ZQBaseModel.h"

#include <QJsonValue>
#include <QString>
#include <functional>

namespace zq {

class ZQEntity;

class ZQBaseCategory : public ZQBaseModel {
 public:
  qint64 cId = 0;
  QString cName;
  QString cCover;
  qint64 cType = 0;
  QString cDesc;
  qint64 size = 0;
  qint64 level = 0;  // 0 for a top category, 1 for a child
};

class ZQCategory : public ZQBaseCategory {
 public:
  // Absent when the object had no children.
  ZQOptionalList<ZQCategory> subCategory;

  // A record of the class T from one category object, children from "subList" at level 1.
  template <class T = ZQCategory>
  static std::shared_ptr<T> categoryWithDic(const QJsonObject& dict) {
    auto category = std::make_shared<T>();
    static_cast<ZQCategory&>(*category).fill(dict, [] { return std::shared_ptr<ZQCategory>(std::make_shared<T>()); });
    return category;
  }

  // Empty list for a reply that is not an object or has no "list"; no result when "list" is
  // null or of another kind.
  static ZQOptionalList<ZQCategory> getCategoryListWithDatasource(const QJsonValue& reply);

 protected:
  void fill(const QJsonObject& dict, const std::function<std::shared_ptr<ZQCategory>()>& make);
};

class ZQRadioCategory : public ZQCategory {
 public:
  static std::shared_ptr<ZQRadioCategory> convertToRadioCategoryFromEntity(const ZQEntity& entity);
};

}  // namespace zq
