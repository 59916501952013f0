/*
 * Asks for the rankings with a number of books for each, and keeps the list read from the reply.
 */
#include "API/ZQBookRankListApi.h"

#include "models/ZQRanking.h"

namespace zq {

std::shared_ptr<ZQBookRankListApi> ZQBookRankListApi::initWithPageSize(qint64 pageSize) {
  return std::make_shared<ZQBookRankListApi>(QVariantMap{{QStringLiteral("pageSize"), pageSize}});
}

bool ZQBookRankListApi::parseResponseWithJSONObject(const QJsonValue& json) {
  rankList = ZQRanking::getBookCityRanklistWithData(json);
  // Presence decides, not length: an empty list that is present would still count as success.
  return rankList.has_value();
}

}  // namespace zq
