/*
 * Builds the order request for a purchase and reads the order number out of its reply. Chapter
 * numbers are packed into runs to keep the request short, and discount ids travel as a small JSON
 * text. The parser succeeds only with an order number in hand; a refused status becomes an error
 * from a fixed table.
 */
#include "reader/payment/ZQRPaymentOrderApi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include "reader/framework/network/ZQRApiError.h"

namespace zq {

ZQRPaymentOrderApi::ZQRPaymentOrderApi(QString clientOrderNo_, qint64 stuffId_, qint64 type_, qint64 opType_,
                                       std::optional<QString> items_, qint64 num_, qint64 totalPrice_)
    : clientOrderNo(std::move(clientOrderNo_)),
      stuffId(stuffId_),
      type(type_),
      opType(opType_),
      items(std::move(items_)),
      num(num_),
      totalPrice(totalPrice_) {}

std::optional<QVariantMap> ZQRPaymentOrderApi::roughArgument() const {
  QVariantMap argument{{QStringLiteral("outOrderNo"), clientOrderNo},
                       {QStringLiteral("type"), type},
                       {QStringLiteral("id"), stuffId},
                       {QStringLiteral("opType"), opType},
                       {QStringLiteral("items"), items.value_or(QString())},
                       {QStringLiteral("num"), num},
                       {QStringLiteral("totalFee"), totalPrice}};
  const QString attach = attachArguStr();
  // Without discounts the key is left out altogether, unlike "items", which is sent as an empty
  // text when absent.
  if (!attach.isEmpty()) argument.insert(QStringLiteral("attach"), attach);
  return argument;
}

// Ids 5 and 8 give {"discountIds":[5,8]}, as text inside the argument rather than as a nested
// object.
QString ZQRPaymentOrderApi::attachArguStr() const {
  if (dicountsIds.isEmpty()) return QString();
  QJsonArray ids;
  for (qint64 id : dicountsIds) ids.append(id);
  return QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("discountIds"), ids}}).toJson(QJsonDocument::Compact));
}

// Joins neighbouring numbers into runs: 3, 4, 5, 9 give "3-5,9", or "[3-5,9]" for opType 1 or 2.
// The numbers must come in ascending order, because only a gap upwards ends a run. An empty list
// gives "[]" for every opType.
QString ZQRPaymentOrderApi::serialItems(const QList<qint64>& numbers, qint64 opType) {
  if (numbers.isEmpty()) return QStringLiteral("[]");
  QStringList runs;
  qint64 start = numbers.first();
  qint64 last = start;
  // A run of one number is written alone, "9" and not "9-9".
  const auto close = [&runs](qint64 from, qint64 to) {
    runs.append(from == to ? QString::number(from) : QStringLiteral("%1-%2").arg(from).arg(to));
  };
  for (qsizetype i = 1; i < numbers.size(); ++i) {
    const qint64 n = numbers.at(i);
    // Compared without overflow: a step of more than one starts a new run.
    if (n > last && quint64(n) - quint64(last) > 1) {
      // In 3, 4, 5, 9 the step from 5 to 9 ends up here: "3-5" is written and a new run starts at
      // 9.
      close(start, last);
      start = n;
    }
    // A repeated number only sets `last` to the same value again, so 4, 4, 5 still gives "4-5".
    last = n;
  }
  // The last run is still open when the loop ends. For a single number the loop never runs and
  // this call writes it.
  close(start, last);
  const QString joined = runs.join(QLatin1Char(','));
  if (opType == 1 || opType == 2) return QLatin1Char('[') + joined + QLatin1Char(']');
  return joined;
}

// Reads the order number straight from this request's own reply, without a parser. An empty text
// is returned as it is here, whereas the parser refuses one.
std::optional<QString> ZQRPaymentOrderApi::getOrderNoFromResponseJSONObject() const {
  const auto reply = responseJSONObject();
  if (!reply) return std::nullopt;
  const QJsonValue data = reply->toObject().value(QLatin1String("data"));
  if (!data.isObject()) return std::nullopt;
  const QJsonValue orderNo = data.toObject().value(QLatin1String("orderNo"));
  if (!orderNo.isString()) return std::nullopt;
  return orderNo.toString();
}

// ---- parser ----

namespace {
ZQRError zqrOrderError(qint64 code, const char* description, const char* reason) {
  return ZQRError{QString::fromLatin1(kZQRApiErrorDomain), code, QString::fromUtf8(description), QString::fromUtf8(reason)};
}
}  // namespace

// Statuses 1 to 6 give the codes 34 to 39, and an unlisted status gives 40. Status 7 stands apart
// with -4, the code by which the automatic purchase recognises a book that is gone.
std::optional<ZQRError> ZQRPaymentOrderParser::orderErrorWithStatus(qint64 status) {
  switch (status) {
    case 0: return std::nullopt;
    case 1: return zqrOrderError(34, "购买失败，系统异常，请稍后重试", "系统异常");
    case 2: return zqrOrderError(35, "购买失败，参数错误，请联系客服", "参数错误");
    case 3: return zqrOrderError(36, "购买失败，商品信息不匹配，请稍后重试", "商品信息不匹配");
    case 4: return zqrOrderError(37, "购买失败，总价不匹配，请稍后重试", "总价不匹配");
    case 5: return zqrOrderError(38, "购买失败，请稍后重试", "下单失败");
    case 6: return zqrOrderError(39, "购买失败，存在已购商品，请稍后重试", "存在已购商品");
    case 7: return zqrOrderError(-4, "书籍已经下线或者删除", "资源不存在");
    default: return zqrOrderError(40, "未知原因", "支付失败");
  }
}

bool ZQRPaymentOrderParser::parseWithAPI(const ZQRRequest& api) {
  // Only an order request is read; any other kind is refused before its reply is touched.
  if (!dynamic_cast<const ZQRPaymentOrderApi*>(&api)) return false;
  return parseWithJSONObject(replyOf(api));
}

// Status 0 leaves the error as it is; every other status sets one and fails the reply.
bool ZQRPaymentOrderParser::parseBusinessStatus(qint64 status) {
  const auto error = orderErrorWithStatus(status);
  if (!error) return true;
  setError(error);
  return false;
}

bool ZQRPaymentOrderParser::parseWithJSONObject(const QJsonValue& reply) {
  if (!ZQRBaseParser::parseWithJSONObject(reply)) return false;
  const QJsonValue orderNo = reply.toObject().value(QLatin1String("data")).toObject().value(QLatin1String("orderNo"));
  // An accepted reply without an order number still fails, so after success `datas` holds exactly
  // one text that is not empty.
  if (!orderNo.isString() || orderNo.toString().isEmpty()) return false;
  setDatas(QVariantList{orderNo.toString()});
  return true;
}

}  // namespace zq
