#pragma once
// A reader order on the trade endpoint: chosen chapters (type 25), a whole book (24), the
// next chapter bought while reading (30) or a coin pack (5). Amounts are whole fen. The
// order and the coin payment that goes with it share the client's order number.
//
// Its reply is read by ZQRPaymentOrderParser, whose refusals carry the fixed texts of the
// order table (the service's "msg" is never shown).
#include <QList>
#include <QString>
#include <optional>

#include "models/ZQServerCode.h"
#include "reader/framework/network/ZQRBaseParser.h"
#include "reader/framework/network/ZQRRequest.h"

namespace zq {

inline constexpr qint64 kZQROrderTypeCoinPack = 5;
inline constexpr qint64 kZQROrderTypeWholeBook = ZQTradeTypeReaderWholeBook;
inline constexpr qint64 kZQROrderTypeChapters = 25;
inline constexpr qint64 kZQROrderTypeAutoChapter = 30;

class ZQRPaymentOrderApi : public ZQRRequest {
 public:
  ZQRPaymentOrderApi(QString clientOrderNo, qint64 stuffId, qint64 type, qint64 opType, std::optional<QString> items,
                     qint64 num, qint64 totalPrice);

  QString clientOrderNo;          // "outOrderNo"
  qint64 stuffId = 0;             // "id": the book; 0 for a coin pack
  qint64 type = 0;                // "type"
  qint64 opType = 0;              // "opType": 1 or 2 bracketed items, 3 bare
  std::optional<QString> items;   // "items": "" when absent
  qint64 num = 0;                 // "num"
  qint64 totalPrice = 0;          // "totalFee", fen
  QList<qint64> dicountsIds;      // "attach": the discount plans applied

  QString actionName() const override { return QStringLiteral("order.action"); }
  QString roughUrl() const override { return QStringLiteral("/zzharu/tradeclient/order.action"); }
  // The seven fields, and "attach" when a discount applies.
  std::optional<QVariantMap> roughArgument() const override;
  // {"discountIds":[…]} compact, or "" without ids.
  QString attachArguStr() const;

  // Runs of ascending numbers: 1,2,3,7,9,10 → "1-3,7,9-10"; a step of more than 1 starts a
  // new run, any other step extends it. opType 1 and 2 wrap the text in brackets; an empty
  // list is "[]" whatever the opType.
  static QString serialItems(const QList<qint64>& numbers, qint64 opType);

  // "orderNo" of the "data" of this request's own reply; none without "data".
  std::optional<QString> getOrderNoFromResponseJSONObject() const;
};

class ZQRPaymentOrderParser : public ZQRBaseParser {
 public:
  bool parseWithAPI(const ZQRRequest& api) override;
  // The envelope (a refusal takes the order table's error), then "data"."orderNo" into
  // `datas`; a success without an order number fails without an error.
  bool parseWithJSONObject(const QJsonValue& reply) override;
  bool parseBusinessStatus(qint64 status) override;

  // The refusal of an order status; none for 0. A new error on every call.
  static std::optional<ZQRError> orderErrorWithStatus(qint64 status);
};

}  // namespace zq
