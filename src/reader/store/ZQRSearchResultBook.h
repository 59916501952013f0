#pragma once
// One book found by the reader's book search. It has no defaults: a text the reply lacks
// stays absent however the record is made.
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "reader/framework/base/ZQRModel.h"

namespace zq {

class ZQRSearchResultBook : public ZQRModel {
 public:
  qint64 bookId = 0;  // "id"
  QString name;
  QString cover;
  QString author;
  QString type;
  QString desc;
  qint64 contentState = 0;

  // Nothing for an empty dictionary; otherwise the keys present.
  void setPropertyValueFromDict(const QJsonObject& dict) override;
  static std::shared_ptr<ZQRSearchResultBook> initWithDictionary(const QJsonObject& dict);
  static std::shared_ptr<ZQRSearchResultBook> searchBookWithDict(const QJsonObject& dict);
  // One record per object element, in order; none (not an empty list) for an absent or
  // empty list. Elements that are not objects are skipped.
  static std::optional<QList<std::shared_ptr<ZQRSearchResultBook>>> searchBooksWithDicts(
      const std::optional<QJsonArray>& dicts);
};

using ZQRSearchResultBookPtr = std::shared_ptr<ZQRSearchResultBook>;

}  // namespace zq
