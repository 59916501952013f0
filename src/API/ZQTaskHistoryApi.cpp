#include "API/ZQTaskHistoryApi.h"

namespace zq {

QString ZQTaskHistoryApi::requestUrl() const { return QStringLiteral("/zzharu/integral/pointRecordList.action"); }

bool ZQTaskHistoryApi::parseResponseWithJSONObject(const QJsonValue& json) {
  list = ZQTaskHistory::parseObjectsFromJson(json);
  return true;
}

std::optional<QVariantMap> ZQTaskHistoryApi::requestArgument() {
  setRequestParams(
      {{QStringLiteral("type"), type}, {QStringLiteral("pageNum"), pageNum}, {QStringLiteral("pageSize"), pageSize}});
  return ZQParamsApi::requestArgument();
}

}  // namespace zq
