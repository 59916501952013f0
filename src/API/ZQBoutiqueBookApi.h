#pragma once
// The paid-zone picks, paged by id: a first request (no ids) answers the ids of the whole
// list with the first page; later pages send the next ids with the page number.
#include <QJsonValue>
#include <QList>

#include "API/ZQParamsApi.h"
#include "models/ZQBoutiqueBook.h"

namespace zq {

class ZQBoutiqueBookApi : public ZQParamsApi {
 public:
  ZQBoutiqueBookApi() = default;

  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/chargeBookList.action"); }
  // "dsize", "p" and, when there are ids, "ids" as [id,id,…].
  QVariantMap requestParams() const override;
  // A reply that is not an object changes nothing.
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  qint64 pageNum = 1;
  qint64 pageSize = 0;
  QList<qint64> ids;

  QJsonValue pageIds;
  // The picks of "list"; none when it holds none.
  ZQOptionalList<ZQBoutiqueBook> boutiqueBooks;
};

}  // namespace zq
