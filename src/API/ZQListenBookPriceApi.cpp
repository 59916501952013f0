#include "API/ZQListenBookPriceApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQListenBookPriceApi::requestUrl() const { return QStringLiteral("/zzharu/tradeclient/entityPrice.action"); }

std::optional<QVariantMap> ZQListenBookPriceApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

bool ZQListenBookPriceApi::parseResponseWithJSONObject(const QJsonValue& json) {
  if (json.isObject()) bookPrice = ZQListenPriceModel::priceModelWithDict(json.toObject());
  return true;
}

QVariantMap ZQListenBookPriceApi::requestParams() const {
  return {{QStringLiteral("entityType"), entityType}, {QStringLiteral("entityId"), entityId}};
}

}  // namespace zq
