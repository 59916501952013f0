/*
 * Converts purchase records between objects, dictionaries, JSON text and list data, and keeps a
 * temporary record in the secure store. The forms are nested: list data holds each record as JSON
 * text, and that text wraps the dictionary, so reading undoes the steps of writing in reverse
 * order. Adding to or removing from a list changes only the caller's list in memory; the caller
 * has to store it, using the list data form. Unreadable input gives a null or empty result, and a
 * failed write is logged without being reported to the caller.
 */
#include "pay/ZQTradeOrder.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <cmath>

#include "platform/foundation/Device.h"
#include "platform/foundation/SecureStore.h"

Q_LOGGING_CATEGORY(lcTradeOrder, "zq.pay.order")

namespace zq {

namespace {

// These names are part of the stored records. If one were changed, records written earlier would
// read back without that field.
const QString kTradeId = QStringLiteral("tradeId");
const QString kProductId = QStringLiteral("productId");
const QString kTradeStatus = QStringLiteral("tradeStatus");
const QString kSignature = QStringLiteral("appStoreSignature");

// Writing and lookup have to use the same service name, or an item would not be found again under
// its key.
QString itemService() { return Bundle::info().identifier; }

bool writeItem(const QString& account, const QByteArray& value) {
  SecureItem item;
  item.service = itemService();
  item.account = account;
  item.value = value;
  return SecureStore::shared().set(item);
}

// A JSON number that is a whole 64-bit value.
std::optional<qint64> wholeNumber(const QJsonValue& value) {
  if (!value.isDouble()) return std::nullopt;
  const double d = value.toDouble();
  // The limit lies below 2^53 (about 9.007e15), so an accepted whole number is held exactly by the
  // double and the cast cannot overflow. 5002.0 gives 5002, while 1.5 gives none.
  if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > 9.0e15) return std::nullopt;
  return qint64(d);
}

}  // namespace

void ZQTradeOrder::encodeWithCoder(QVariantMap& coder) const {
  // Unlike the dictionary form, the archive takes all four values, whether they are set or not.
  coder.insert(kTradeId, tradeId);
  coder.insert(kProductId, productId);
  coder.insert(kSignature, appStoreSignature);
  coder.insert(kTradeStatus, tradeStatus);
}

ZQTradeOrderPtr ZQTradeOrder::initWithCoder(const QVariantMap& coder) {
  auto order = std::make_shared<ZQTradeOrder>();
  order->tradeId = coder.value(kTradeId).toString();
  order->productId = coder.value(kProductId).toString();
  order->appStoreSignature = coder.value(kSignature).toString();
  order->tradeStatus = coder.value(kTradeStatus).toLongLong();
  return order;
}

// ---- temporary orders ----

ZQTradeOrderPtr ZQTradeOrder::saveTempOrderWithOrderNo(const QString& orderNo, const QString& productId,
                                                       const QString& tempOrderKey) {
  auto order = std::make_shared<ZQTradeOrder>();
  order->tradeId = orderNo;
  order->productId = productId;
  order->tradeStatus = kNew;
  if (!writeItem(tempOrderKey, jsonStringWithTradeOrder(order.get()).toUtf8()))
    qCWarning(lcTradeOrder) << "cannot store the temporary order";
  return order;
}

// The value is overwritten with an empty one. tempOrderForKey then reports no order, because
// tradeOrderWithJsonString turns empty text away.
void ZQTradeOrder::deleteTempOrderForKey(const QString& key) {
  if (!writeItem(key, QByteArray(""))) qCWarning(lcTradeOrder) << "cannot clear the temporary order";
}

ZQTradeOrderPtr ZQTradeOrder::tempOrderForKey(const QString& key) {
  const auto item = SecureStore::shared().findOne(itemService(), key);
  if (!item) return nullptr;
  return tradeOrderWithJsonString(QString::fromUtf8(item->value));
}

// ---- lists ----

ZQTradeOrderPtr ZQTradeOrder::addOrderWithOrderNo(const QString& orderNo, const QString& productId,
                                                  const QString& appleReciept, ZQTradeOrderList& failOrders) {
  auto order = std::make_shared<ZQTradeOrder>();
  order->tradeId = orderNo;
  order->productId = productId;
  order->tradeStatus = kNew;
  order->appStoreSignature = appleReciept;
  // When the number is already listed, the caller gets a new record that is not the one in the
  // list. Changes made to it do not reach the list, and the listed record keeps its old receipt
  // and status.
  for (const ZQTradeOrderPtr& existing : failOrders)
    if (existing && existing->tradeId == orderNo) return order;
  failOrders.append(order);
  return order;
}

void ZQTradeOrder::removeOrderWithOrderNo(const QString& orderNo, ZQTradeOrderList& failOrders) {
  for (qsizetype i = 0; i < failOrders.size(); ++i) {
    if (failOrders.at(i) && failOrders.at(i)->tradeId == orderNo) {
      // Removal shifts the records behind it, so the loop ends here instead of going on with a
      // stale index.
      failOrders.removeAt(i);
      return;
    }
  }
}

// ---- stored forms ----

std::optional<QJsonObject> ZQTradeOrder::dictionaryWithTradeOrder(const ZQTradeOrder* order) {
  if (!order) return std::nullopt;
  QJsonObject object;
  // Null stands for "not set" and is left out; a text that is empty but not null is still written.
  if (!order->tradeId.isNull()) object.insert(kTradeId, order->tradeId);
  if (!order->productId.isNull()) object.insert(kProductId, order->productId);
  // Zero is left out and comes back through the field's default, so kSucceeded survives a round
  // trip without a key.
  if (order->tradeStatus != 0) object.insert(kTradeStatus, order->tradeStatus);
  if (!order->appStoreSignature.isNull()) object.insert(kSignature, order->appStoreSignature);
  if (object.isEmpty()) return std::nullopt;
  return object;
}

ZQTradeOrderPtr ZQTradeOrder::tradeOrderWithDictionary(const QJsonObject& dictionary) {
  if (dictionary.isEmpty()) return nullptr;
  auto order = std::make_shared<ZQTradeOrder>();
  // A value of the wrong type makes the record unreadable rather than half read.
  const auto text = [&](const QString& key, QString& field) {
    const QJsonValue value = dictionary.value(key);
    // An absent key is accepted and leaves the field null. A JSON null is present but not a
    // string, so it rejects the whole record.
    if (value.isUndefined()) return true;
    if (!value.isString()) return false;
    field = value.toString();
    return true;
  };
  if (!text(kTradeId, order->tradeId) || !text(kProductId, order->productId) ||
      !text(kSignature, order->appStoreSignature))
    return nullptr;
  const QJsonValue status = dictionary.value(kTradeStatus);
  if (!status.isUndefined()) {
    const auto number = wholeNumber(status);
    if (!number) return nullptr;
    order->tradeStatus = *number;
  }
  return order;
}

QString ZQTradeOrder::jsonStringWithTradeOrder(const ZQTradeOrder* order) {
  const auto dictionary = dictionaryWithTradeOrder(order);
  if (!dictionary) return QString();
  return QString::fromUtf8(QJsonDocument(*dictionary).toJson(QJsonDocument::Indented));
}

ZQTradeOrderPtr ZQTradeOrder::tradeOrderWithJsonString(const QString& json) {
  if (json.isEmpty()) return nullptr;
  const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
  if (!document.isObject()) return nullptr;
  return tradeOrderWithDictionary(document.object());
}

QByteArray ZQTradeOrder::dataWithTradeOrders(const ZQTradeOrderList& orders) {
  QJsonObject object;
  for (const ZQTradeOrderPtr& order : orders) {
    if (!order || order->tradeId.isNull()) continue;  // no key to store it under
    // The record goes in as text rather than as a nested object, which is why traderOrdersWithData
    // accepts only string values.
    const QString json = jsonStringWithTradeOrder(order.get());
    if (json.isNull()) continue;
    object.insert(order->tradeId, json);  // a later record of one number replaces the earlier
  }
  if (object.isEmpty()) return QByteArray();
  return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

std::optional<ZQTradeOrderList> ZQTradeOrder::traderOrdersWithData(const QByteArray& data) {
  if (data.isEmpty()) return std::nullopt;
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(data, &error);
  if (!document.isObject()) {
    qCWarning(lcTradeOrder) << "unreadable trade list:" << error.errorString();
    return std::nullopt;
  }
  ZQTradeOrderList orders;
  const QJsonObject object = document.object();
  // QJsonObject iterates in key order, so the list comes back sorted by order number and not in
  // the order of adding: "20" then "10" returns as "10", "20". The key itself is not used; the
  // number comes from the record's own text.
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (!it.value().isString()) continue;
    if (ZQTradeOrderPtr order = tradeOrderWithJsonString(it.value().toString())) orders.append(order);
  }
  if (orders.isEmpty()) return std::nullopt;
  return orders;
}

}  // namespace zq
