#include "API/ZQExchangeListApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQExchangeListApi::requestUrl() const { return QStringLiteral("/zzharu/integral/swapList.action"); }

bool ZQExchangeListApi::parseResponseWithJSONObject(const QJsonValue& json) {
  groups = ZQExchangeItemGroup::parseObjectsFromJson(json);
  return true;
}

std::optional<QVariantMap> ZQExchangeListApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

}  // namespace zq
