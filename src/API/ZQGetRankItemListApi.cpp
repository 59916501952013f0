#include "API/ZQGetRankItemListApi.h"

#include "models/ZQBookDetail.h"

namespace zq {

std::shared_ptr<ZQGetRankItemListApi> ZQGetRankItemListApi::initWithRankType(qint64 rankType, qint64 rangeType,
                                                                             qint64 pageNum, qint64 pageSize) {
  return std::make_shared<ZQGetRankItemListApi>(QVariantMap{{QStringLiteral("rankType"), rankType},
                                                            {QStringLiteral("rangeType"), rangeType},
                                                            {QStringLiteral("PageNum"), pageNum},
                                                            {QStringLiteral("PageSize"), pageSize}});
}

bool ZQGetRankItemListApi::parseResponseWithJSONObject(const QJsonValue& json) {
  bookDetailList = ZQBookDetail::getBookDetailListWithDict(json);
  return true;
}

}  // namespace zq
