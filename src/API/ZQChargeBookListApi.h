#pragma once
// A page of the paid zone: by category, or the books of given ids.
#include <QJsonArray>
#include <QList>

#include "API/ZQParamsApi.h"
#include "models/ZQBookDetail.h"

namespace zq {

class ZQChargeBookListApi : public ZQParamsApi {
 public:
  ZQChargeBookListApi(qint64 categoryId, qint64 pageNum, qint64 dsize, quint64 sortType);
  // "ids": a JSON array of the ids as texts.
  explicit ZQChargeBookListApi(const QList<qint64>& ids);
  static std::shared_ptr<ZQChargeBookListApi> initWithCategoryId(qint64 categoryId, qint64 pageNum, qint64 dsize,
                                                                 quint64 sortType) {
    return std::make_shared<ZQChargeBookListApi>(categoryId, pageNum, dsize, sortType);
  }
  static std::shared_ptr<ZQChargeBookListApi> initWithIds(const QList<qint64>& ids) {
    return std::make_shared<ZQChargeBookListApi>(ids);
  }

  // The reply's "count" as it was sent (undefined when absent).
  QJsonValue totalBooksCount;
  QJsonArray ids;
  ZQList<ZQBookDetail> bookList;

  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  QString requestUrl() const override;
};

}  // namespace zq
