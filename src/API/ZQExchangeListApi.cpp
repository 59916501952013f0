#include "API/ZQExchangeListApi.h"

namespace zq {

QString ZQExchangeListApi::requestUrl() const { return QStringLiteral("/zzharu/integral/swapList.action"); }

bool ZQExchangeListApi::parseResponseWithJSONObject(const QJsonValue& json) {
  groups = ZQExchangeItemGroup::parseObjectsFromJson(json);
  return true;
}

}  // namespace zq
