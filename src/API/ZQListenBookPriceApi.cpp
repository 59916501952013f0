#include "API/ZQListenBookPriceApi.h"

namespace zq {

QString ZQListenBookPriceApi::requestUrl() const { return QStringLiteral("/zzharu/tradeclient/entityPrice.action"); }

bool ZQListenBookPriceApi::parseResponseWithJSONObject(const QJsonValue& json) {
  if (json.isObject()) bookPrice = ZQListenPriceModel::priceModelWithDict(json.toObject());
  return true;
}

QVariantMap ZQListenBookPriceApi::requestParams() const {
  return {{QStringLiteral("entityType"), entityType}, {QStringLiteral("entityId"), entityId}};
}

}  // namespace zq
