/*
 * Builds the coin payment request and reads its reply into a refusal and the balances left.
 * Amounts pass one shared filter, whether they come as numbers or as text, before they reach the
 * balance fields. Refusals come from a fixed status table.
 */
#include "reader/payment/ZQRPaymentCoinPayApi.h"

#include <QJsonObject>
#include <cmath>

namespace zq {

std::optional<QVariantMap> ZQRPaymentCoinPayApi::roughArgument() const {
  return QVariantMap{{QStringLiteral("outOrderNo"), clientOrderNo.value_or(QString())},
                     {QStringLiteral("orderNo"), orderNo.value_or(QString())},
                     {QStringLiteral("totalFee"), coin}};
}

namespace {

// Balances beyond this are no balance of a real account (and would not survive the
// integer conversions of the user record).
constexpr double kZQRCoinPayMaxBalance = 1e12;

// Takes a number or a decimal text: "12.50" gives 12.5. An empty text, a boolean or an object
// gives none, as does a negative amount; exactly 1e12 is still accepted.
std::optional<double> zqrCoinPayAmount(const QJsonValue& value) {
  double amount = 0;
  if (value.isDouble()) {
    amount = value.toDouble();
  } else if (value.isString()) {
    bool ok = false;
    amount = value.toString().trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
  } else {
    return std::nullopt;
  }
  if (!std::isfinite(amount) || amount < 0 || amount > kZQRCoinPayMaxBalance) return std::nullopt;
  return amount;
}

ZQRError zqrPayError(qint64 code, const char* description, const char* reason) {
  return ZQRError{QString::fromLatin1(kZQRCoinPayErrorDomain), code, QString::fromUtf8(description),
                  QString::fromUtf8(reason)};
}

}  // namespace

// Coins and tickets are handled separately, so one can be reported without the other. When `data`
// is no object the function returns at once, and then zeroMissing resets nothing either.
void ZQRReportedBalances::readPaymentData(const QJsonValue& data, bool wholeTicket, bool zeroMissing) {
  if (!data.isObject()) return;
  const QJsonObject object = data.toObject();
  if (const auto coin = zqrCoinPayAmount(object.value(QLatin1String("coin")))) {
    balance = *coin;
    hasBalance = true;
  } else if (zeroMissing) {
    // The flag is cleared along with the value. Without zeroMissing both stay, so hasBalance can
    // still be true from an earlier read.
    balance = 0;
    hasBalance = false;
  }
  if (const auto tickets = zqrCoinPayAmount(object.value(QLatin1String("ticketBalance")))) {
    // With wholeTicket 250.9 becomes 250; the payment parser passes false and keeps the fraction.
    ticket = wholeTicket ? std::trunc(*tickets) : *tickets;
    hasTicket = true;
  } else if (zeroMissing) {
    ticket = 0;
    hasTicket = false;
  }
}

// Codes are 40 plus the status, except that status 5 takes the shared balance-short code, which
// other code can compare against. Any status outside 0 to 8, negative ones included, gives 49.
std::optional<ZQRError> ZQRPaymentCoinPayParser::payErrorWithStatus(qint64 status) {
  switch (status) {
    case 0: return std::nullopt;
    case 1: return zqrPayError(41, "支付失败，系统异常，请稍后重试", "系统异常");
    case 2: return zqrPayError(42, "支付失败，参数错误，请联系客服", "参数错误");
    case 3: return zqrPayError(43, "支付失败，商品价格已变动，请稍后重试", "商品价格已变动");
    case 4: return zqrPayError(44, "支付失败，商品已下线", "商品下线");
    case 5: return zqrPayError(kZQRCoinPayBalanceShortCode, "支付失败，墨鲸币余额不足，请充值后重试", "墨鲸币余额不足");
    case 6: return zqrPayError(46, "支付失败，订单已关闭，请稍后重试", "订单已关闭");
    case 7: return zqrPayError(47, "支付失败，订单不存在", "订单不存在");
    case 8: return zqrPayError(48, "支付失败，订单已支付", "已经购买过了");
    default: return zqrPayError(49, "未知原因", "支付失败");
  }
}

bool ZQRPaymentCoinPayParser::parseWithAPI(const ZQRRequest& api) {
  if (!dynamic_cast<const ZQRPaymentCoinPayApi*>(&api)) return false;
  return parseWithJSONObject(replyOf(api));
}

bool ZQRPaymentCoinPayParser::parseBusinessStatus(qint64 status) {
  const auto error = payErrorWithStatus(status);
  if (!error) return true;
  setError(error);
  return false;
}

bool ZQRPaymentCoinPayParser::parseWithJSONObject(const QJsonValue& reply) {
  const bool verdict = ZQRBaseParser::parseWithJSONObject(reply);
  // Runs after the envelope and whatever its verdict, so a refusal for too few coins can still
  // tell how many are left.
  m_balances.readPaymentData(reply.toObject().value(QLatin1String("data")), false, true);
  return verdict;
}

}  // namespace zq
