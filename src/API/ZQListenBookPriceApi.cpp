#include "API/ZQListenBookPriceApi.h"

#include <QJsonObject>

#include "models/ReplyReading.h"

namespace zq {

QString ZQListenBookPriceApi::requestUrl() const { return QStringLiteral("/zzharu/tradeclient/entityPrice.action"); }

bool ZQListenBookPriceApi::parseResponseWithJSONObject(const QJsonValue& json) {
  m_badSectionCount = false;
  if (!json.isObject()) return true;
  const QJsonObject object = json.toObject();
  // Checked before any text is expanded, so a hostile count builds no list.
  if (!ZQListenPriceModel::isValidSectionCount(read::int64(object, QLatin1String("sections")))) {
    m_badSectionCount = true;
    bookPrice = nullptr;
    return false;
  }
  bookPrice = ZQListenPriceModel::priceModelWithDict(object);
  return true;
}

ZQErrorPtr ZQListenBookPriceApi::replyContentError() const {
  return m_badSectionCount ? ZQError::errorWithMessage(QStringLiteral("价格信息有误，请稍后再试"), kZQNoErrorCode) : nullptr;
}

QVariantMap ZQListenBookPriceApi::requestParams() const {
  return {{QStringLiteral("entityType"), entityType}, {QStringLiteral("entityId"), entityId}};
}

}  // namespace zq
