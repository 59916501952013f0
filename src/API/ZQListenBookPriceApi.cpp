#include "API/ZQListenBookPriceApi.h"

#include <QJsonObject>

#include "models/ReplyReading.h"

namespace zq {

QString ZQListenBookPriceApi::requestUrl() const { return QStringLiteral("/zzharu/tradeclient/entityPrice.action"); }

bool ZQListenBookPriceApi::parseResponseWithJSONObject(const QJsonValue& json) {
  m_unusable = false;
  if (!json.isObject()) return true;
  const QJsonObject object = json.toObject();
  // Checked before any text is expanded, so a hostile count builds no list; a price of
  // another book (or of none) would be stored and shown as this book's.
  if (!ZQListenPriceModel::isValidSectionCount(read::int64(object, QLatin1String("sections"))) ||
      read::int64(object, QLatin1String("entityId")) != entityId) {
    m_unusable = true;
    bookPrice = nullptr;
    return false;
  }
  bookPrice = ZQListenPriceModel::priceModelWithDict(object);
  return true;
}

ZQErrorPtr ZQListenBookPriceApi::unusablePriceError() {
  return ZQError::errorWithMessage(QStringLiteral("价格信息有误，请稍后再试"), kZQNoErrorCode);
}

ZQErrorPtr ZQListenBookPriceApi::replyContentError() const { return m_unusable ? unusablePriceError() : nullptr; }

QVariantMap ZQListenBookPriceApi::requestParams() const {
  return {{QStringLiteral("entityType"), entityType}, {QStringLiteral("entityId"), entityId}};
}

}  // namespace zq
