#pragma once
// A category of the reader store's tree, with its sub-categories to any depth (each made
// with defaults). A record filled blank keeps absent texts absent.
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <memory>
#include <optional>

#include "reader/framework/base/ZQRModel.h"

namespace zq {

class ZQRCategory;
using ZQRCategoryPtr = std::shared_ptr<ZQRCategory>;

class ZQRCategory : public ZQRModel {
 public:
  qint64 cId = 0;  // "id"
  QString name;
  QString desc;
  QString cover;
  qint64 subCategoryCount = 0;  // "size"
  std::optional<QList<ZQRCategoryPtr>> subCategories;  // "subList"

  // Ids and counts 0, texts empty; no sub-categories.
  void initialize() override;
  // Only the keys present, each when it holds a value of its kind; "subList" becomes a new
  // list of records made with initWithDictionary from its object elements.
  void setPropertyValueFromDict(const QJsonObject& dict) override;
  static ZQRCategoryPtr initWithDictionary(const QJsonObject& dict);
};

}  // namespace zq

Q_DECLARE_METATYPE(zq::ZQRCategoryPtr)
