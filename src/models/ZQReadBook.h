#pragma once
// An e-book of the reader module as the e-book search lists it.
#include "models/ZQBaseModel.h"

#include <QJsonValue>
#include <QString>

namespace zq {

class ZQReadBook : public ZQBaseModel {
 public:
  qint64 bookId = 0;
  QString name;
  QString cover;
  QString author;
  QString type;  // category name
  QString desc;
  qint64 contentState = 0;  // 1 serialising, 2 finished

  // Fills the fields from an e-book object; a value that is not an object fills nothing,
  // and a member that is missing or null leaves its field alone.
  void setPropertyValueFromDict(const QJsonValue& dict);
  // Always a record.
  static std::shared_ptr<ZQReadBook> searchBookWithDict(const QJsonValue& dict);
  // No result for a value that is not an array; one record per element, in order.
  static ZQOptionalList<ZQReadBook> getSearchReadBookListWithDatasource(const QJsonValue& array);
  // The same, but none (not an empty list) when there are no records.
  static ZQOptionalList<ZQReadBook> searchBooksWithDicts(const QJsonValue& array);
};

}  // namespace zq
