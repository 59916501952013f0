#pragma once
// Catalogue categories: the base record, the category of the listen bar with its children,
// and the radio (programme) category.
#include "models/ZQBaseModel.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>

namespace zq {

class ZQEntity;

class ZQBaseCategory : public ZQBaseModel {
 public:
  using Make = std::function<std::shared_ptr<ZQBaseCategory>()>;

  qint64 pt = 0;  // entity type of what the item leads to
  QString url;    // id (or web address) of what it leads to; null when empty
  qint64 cId = 0;
  QString cName;
  QString cCover;
  qint64 cType = 0;
  QString cDesc;
  qint64 size = 0;
  qint64 level = 0;  // 0 for a top category, 1 for a child (book categories)
  qint64 redPoint = 0;
  // Children of the same class, in reply order; absent when the object had none.
  ZQOptionalList<ZQBaseCategory> subCategory;

  // The item form of a list of categories, records of the class T; none when `array` is
  // not an array. Elements that are not objects are passed over.
  template <class T = ZQBaseCategory>
  static ZQOptionalList<ZQBaseCategory> categoriesWithJsonArray(const QJsonValue& array) {
    return categoriesWithJsonArray(array, [] { return std::shared_ptr<ZQBaseCategory>(std::make_shared<T>()); });
  }
  static ZQOptionalList<ZQBaseCategory> categoriesWithJsonArray(const QJsonValue& array, const Make& make);

  // The item form: "pt", "url", "name", "cover", "size", "subList" and "redPoint"; `make`
  // makes the children. Texts are taken as they come (a cover that is not text is none);
  // the children list is always present, empty when "subList" has none.
  virtual void initWithDict(const QJsonObject& dict, const Make& make);

  // The cover setter: a text is kept, anything else stores the empty text.
  void setCCover(const QJsonValue& value);

  // The routing entity of an item: its type, name, id and cover.
  static std::shared_ptr<ZQEntity> convertToEntityWithCategory(const ZQBaseCategory& category);
  // Always a plain ZQBaseCategory, whatever class asks.
  static std::shared_ptr<ZQBaseCategory> convertToCategoryWithEntity(const ZQEntity& entity);
};

class ZQCategory : public ZQBaseCategory {
 public:
  // The item form, then "id" and "desc".
  void initWithDict(const QJsonObject& dict, const Make& make) override;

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

  // "<documents>/imageCaches/category/<cId>_<variant>.png"; makes the folder when missing.
  QString getCategoryCoverLocalStorePath(qint64 variant) const;

 protected:
  void fill(const QJsonObject& dict, const std::function<std::shared_ptr<ZQCategory>()>& make);
};

class ZQRadioCategory : public ZQCategory {
 public:
  QString cDefaultCover;
  // A text is kept, anything else stores the empty text.
  void setCDefaultCover(const QJsonValue& value);

  // Empty list for a reply that is not an object; none when "list" is null or not an
  // array; otherwise each object of "list" through the item form (children radio too).
  static ZQOptionalList<ZQRadioCategory> getRadioCategoryListWithDatasource(const QJsonValue& reply);
  static std::shared_ptr<ZQRadioCategory> convertToRadioCategoryFromEntity(const ZQEntity& entity);
};

// A category of the paid zone: a book category that only marks where it belongs.
class ZQChargeCategory : public ZQCategory {};

}  // namespace zq
