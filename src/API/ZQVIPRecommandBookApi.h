#pragma once
// The book lists of the VIP zone and VIP store, paged by id (the paging helper sets `page`
// and, from `idsData`, `ids`). Keeps "ids" and "list" as sent for the paging helper.
#include <QJsonValue>

#include "API/ZQParamsApi.h"
#include "models/ZQVipBook.h"

namespace zq {

class ZQVIPRecommandBookApi : public ZQParamsApi {
 public:
  ZQVIPRecommandBookApi(qint64 type, qint64 typeID, qint64 returnIds, qint64 page, qint64 size)
      : type(type), typeID(typeID), returnIds(returnIds), page(page), size(size) {}
  static std::shared_ptr<ZQVIPRecommandBookApi> initWithType(qint64 type, qint64 typeID, qint64 returnIds, qint64 page,
                                                             qint64 size) {
    return std::make_shared<ZQVIPRecommandBookApi>(type, typeID, returnIds, page, size);
  }

  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/bookRecommendList.action"); }
  // "type", "typeId", "returnIds", "p", "size" and "ids" (left out when ids is none).
  QVariantMap requestParams() const override;
  // True when "list" has items.
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  qint64 type = 0;
  qint64 typeID = 0;
  qint64 returnIds = 0;
  qint64 page = 1;
  qint64 size = 0;
  std::optional<QString> ids = QString(QLatin1String(""));

  QJsonValue idsData;
  QJsonValue listData;
  // The books of "list"; none when it holds none.
  ZQOptionalList<ZQVipBook> recommandVipBooks;
};

}  // namespace zq
