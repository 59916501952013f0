#pragma once
// The e-book lists of the VIP zone and the members' free reading, paged by id (the paging
// helper sets `page` and, from `idsData`, `ids`). Keeps "idList" and "list" as sent for
// the paging helper.
#include <QJsonValue>

#include "API/ZQParamsApi.h"
#include "models/ZQRRecommendBook.h"

namespace zq {

class ZQRRecommendVipBookListApi : public ZQParamsApi {
 public:
  ZQRRecommendVipBookListApi(std::optional<QString> types, std::optional<QString> ids, qint64 size)
      : types(std::move(types)), ids(std::move(ids)), size(size) {}
  // `types` a JSON array text of list types such as "[20]".
  static std::shared_ptr<ZQRRecommendVipBookListApi> initWithTypes(std::optional<QString> types,
                                                                   std::optional<QString> ids, qint64 size) {
    return std::make_shared<ZQRRecommendVipBookListApi>(std::move(types), std::move(ids), size);
  }

  QString requestUrl() const override { return QStringLiteral("/zzharu/read/bookRecommendList.action"); }
  // "types", "size", "p", "ids"; a none types or ids leaves its key out.
  QVariantMap requestParams() const override;
  // True when "list" has items.
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  std::optional<QString> types;
  std::optional<QString> ids;
  qint64 size = 0;
  qint64 page = 1;

  QJsonValue idsData;
  QJsonValue listData;
  // The books of "list"; none when it holds none.
  ZQOptionalList<ZQRRecommendBook> recommandVipReadBooks;
};

}  // namespace zq
