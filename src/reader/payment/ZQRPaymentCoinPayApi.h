#pragma once
// The payment of a reader order from the user's balances: `coin` fen come from the coins,
// the rest of the order's total from the tickets. When it travels with its order in one
// gateway call it names the order by the client's order number alone.
//
// ZQRPaymentCoinPayParser reads the reply: the refusals of the payment table, and the
// balances left ("coin" in coins, "ticketBalance" in fen) as far as the reply carried them.
#include <QString>
#include <optional>

#include "models/ZQServerCode.h"
#include "reader/framework/network/ZQRBaseParser.h"
#include "reader/framework/network/ZQRRequest.h"

namespace zq {

inline constexpr const char* kZQRCoinPayErrorDomain = "com.zzharu.read.request.coinpay";
inline constexpr qint64 kZQRCoinPayBalanceShortCode = ZQErrorCodeCoinBalanceShort;

class ZQRPaymentCoinPayApi : public ZQRRequest {
 public:
  ZQRPaymentCoinPayApi(std::optional<QString> orderNo, std::optional<QString> clientOrderNo, qint64 coin)
      : orderNo(std::move(orderNo)), clientOrderNo(std::move(clientOrderNo)), coin(coin) {}

  std::optional<QString> orderNo;        // "orderNo": "" when absent
  std::optional<QString> clientOrderNo;  // "outOrderNo": "" when absent
  qint64 coin = 0;                       // "totalFee", fen

  QString actionName() const override { return QStringLiteral("coinPay.action"); }
  QString roughUrl() const override { return QStringLiteral("/zzharu/tradeclient/coinPay.action"); }
  std::optional<QVariantMap> roughArgument() const override;
};

// The balances a payment reply reported. A value the reply did not carry (or carried as
// something that is no balance: not a number, negative, out of range) stays unreported,
// and its field keeps its previous value.
struct ZQRReportedBalances {
  double balance = 0;  // coins
  double ticket = 0;   // fen
  bool hasBalance = false;
  bool hasTicket = false;

  // Reads "coin" and "ticketBalance" of a payment reply's "data" (nothing without one);
  // `wholeTicket` drops a fraction of the ticket balance; `zeroMissing` sets a field the
  // data does not report to 0 (still unreported) instead of keeping it.
  void readPaymentData(const QJsonValue& data, bool wholeTicket, bool zeroMissing);
};

class ZQRPaymentCoinPayParser : public ZQRBaseParser {
 public:
  bool parseWithAPI(const ZQRRequest& api) override;
  // The envelope's verdict; the balances are read from "data" whatever it is.
  bool parseWithJSONObject(const QJsonValue& reply) override;
  bool parseBusinessStatus(qint64 status) override;

  double balance() const { return m_balances.balance; }
  double ticket() const { return m_balances.ticket; }
  const ZQRReportedBalances& balances() const { return m_balances; }

  // The refusal of a payment status; none for 0. A new error on every call.
  static std::optional<ZQRError> payErrorWithStatus(qint64 status);

 private:
  ZQRReportedBalances m_balances;
};

}  // namespace zq
