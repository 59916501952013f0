#include "models/ZQTransaction.h"

#include "models/ReplyList.h"
#include "models/ReplyReading.h"

namespace zq {

namespace {
using L = QLatin1String;
}

ZQOptionalList<ZQTransaction> ZQTransaction::getTransactionListWithDatasource(const QJsonValue& reply) {
  return read::listOrEmptyForNonObject<ZQTransaction>(reply, [](ZQTransaction& t, const QJsonObject& o) {
    t.transactionId = read::int64(o, L("transactionId"));
    t.tradeType = read::int64(o, L("tradeType"));
    t.tradeNo = read::textOrNumber(o, L("tradeNo"));
    t.buyerEmail = read::text(o, L("buyerEmail"));
    t.gmtPayment = read::textOrNumber(o, L("gmtPayment"));
    t.tradeName = read::textOrNumber(o, L("tradeName"));
    t.quantity = read::int64(o, L("quantity"));
    t.totalFee = read::real(o, L("totalFee"));
    t.outTradeNo = read::textOrNumber(o, L("outTradeNo"));
    t.state = read::int64(o, L("state"));
  });
}

}  // namespace zq
