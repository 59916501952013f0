#pragma once
// Reads the serial gateway reply of a purchase: an order and its coin payment in one
// fail-fast call. Parts are read in order until the first refused one, whose error (from
// the order or the payment table) is the purchase's; a payment part reports the balances
// left even when it was refused.
//
// A purchase has gone through only when both parts came back accepted: a reply holding
// the order alone (or nothing) fails, without an error of its own.
#include "reader/framework/network/ZQRBaseParser.h"
#include "reader/payment/ZQRPaymentCoinPayApi.h"

namespace zq {

class ZQRPaymentSerialParser : public ZQRBaseParser {
 public:
  bool parseWithAPI(const ZQRRequest& api) override;
  bool parseWithJSONObject(const QJsonValue& reply) override;

  double balance() const { return m_balances.balance; }
  double ticket() const { return m_balances.ticket; }
  // Which balances the payment part reported.
  const ZQRReportedBalances& balances() const { return m_balances; }

 private:
  ZQRReportedBalances m_balances;
};

}  // namespace zq
