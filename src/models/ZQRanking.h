#pragma once
// A ranking of the store's ranking directory, with its books.
#include "models/ZQBaseModel.h"

#include <QJsonValue>
#include <QString>

namespace zq {

class ZQBook;

class ZQRanking : public ZQBaseModel {
 public:
  QString name;
  qint64 rankType = 0;
  ZQList<ZQBook> bookList;
  QString cover;
  qint64 rangeType = 0;

  // Empty list for a reply that is not an object; no result when its "list" is not an array.
  static ZQOptionalList<ZQRanking> getBookCityRanklistWithData(const QJsonValue& reply);
};

}  // namespace zq
