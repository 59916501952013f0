#pragma once
// One in-app purchase attempt: the service's order number, the store product, a status
// and, once the store has charged, the receipt. The in-app purchase service keeps the
// failed ones per user in the secure item store until they are settled; the reader's coin
// recharge keeps a temporary order and its own lists with the same calls.
//
// The stored forms are a persistent format (records written earlier are read back after a
// restart): the dictionary form has the keys "tradeId", "productId", "appStoreSignature"
// (each only when set) and "tradeStatus" (only when not 0); the JSON text is that object
// written indented; list data is one indented JSON object from order number to the
// record's JSON text. Reading is whitespace-blind. Main thread.
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace zq {

class ZQTradeOrder;
using ZQTradeOrderPtr = std::shared_ptr<ZQTradeOrder>;
using ZQTradeOrderList = QList<ZQTradeOrderPtr>;

class ZQTradeOrder {
 public:
  // Status codes.
  enum : qint64 {
    kNew = -1,                 // created, not yet paid
    kSucceeded = 0,            // confirmed by the service, or already settled
    kReported = 1001,          // failure reported to the service
    kRegisterFailed = 3000,    // guest registration failed
    kCreateOrderFailed = 3001, // the service's order could not be created
    kCancelled = 3002,         // the user cancelled the store payment
    kPayFailed = 3003,         // the store payment failed or was cut off before a receipt
    kConfirmFailed = 3004,     // confirming the receipt failed; the receipt is held
    kProductInfoFailed = 3005, // the store gave no product information
    kPaying = 5001,            // the store payment is under way
    kCharged = 5002,           // charged; confirmation pending
  };

  QString tradeId;            // the service's order number; the record's identity in lists
  QString productId;          // "dunecast.coin.<n>" or "dunecast.vip.<days>"
  qint64 tradeStatus = 0;
  QString appStoreSignature;  // the receipt as Base64 text; null until charged

  // A new record with the same four values.
  ZQTradeOrderPtr copy() const { return std::make_shared<ZQTradeOrder>(*this); }

  // Keyed archive: text values under "tradeId", "productId", "appStoreSignature", the
  // integer under "tradeStatus".
  void encodeWithCoder(QVariantMap& coder) const;
  static ZQTradeOrderPtr initWithCoder(const QVariantMap& coder);

  // ---- temporary orders (one record under the caller's key) ----
  // The new record (status -1), stored under `key`; returned even when the write fails.
  static ZQTradeOrderPtr saveTempOrderWithOrderNo(const QString& orderNo, const QString& productId,
                                                  const QString& tempOrderKey);
  // Empties the item of `key` (the item stays).
  static void deleteTempOrderForKey(const QString& key);
  // Null when there is no item or it is empty or unreadable.
  static ZQTradeOrderPtr tempOrderForKey(const QString& key);

  // ---- lists ----
  // A new record (status -1, the receipt given), appended unless `failOrders` already
  // holds that order number; returned either way.
  static ZQTradeOrderPtr addOrderWithOrderNo(const QString& orderNo, const QString& productId,
                                             const QString& appleReciept, ZQTradeOrderList& failOrders);
  // Removes the first record of that order number.
  static void removeOrderWithOrderNo(const QString& orderNo, ZQTradeOrderList& failOrders);

  // ---- stored forms ----
  // Null when no record yields an entry. A record without an order number is skipped; of
  // two records with one number the later wins.
  static QByteArray dataWithTradeOrders(const ZQTradeOrderList& orders);
  // None for missing or unreadable data or when no record could be read; unreadable
  // values are skipped.
  static std::optional<ZQTradeOrderList> traderOrdersWithData(const QByteArray& data);
  // Null for a record with nothing set.
  static QString jsonStringWithTradeOrder(const ZQTradeOrder* order);
  static ZQTradeOrderPtr tradeOrderWithJsonString(const QString& json);
  static std::optional<QJsonObject> dictionaryWithTradeOrder(const ZQTradeOrder* order);
  static ZQTradeOrderPtr tradeOrderWithDictionary(const QJsonObject& dictionary);
};

}  // namespace zq
