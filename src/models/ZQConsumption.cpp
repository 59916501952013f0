/*
 * Builds the user's order records from a payment history reply. Order number, name, remark and pay
 * type may arrive as text or as a number, and are stored as text either way.
 */
#include "models/ZQConsumption.h"

#include "models/ReplyReading.h"
#include "models/ReplyList.h"

namespace zq {

namespace {
using L = QLatin1String;
}

ZQOptionalList<ZQConsumption> ZQConsumption::getConsumptionListWithDatasource(const QJsonValue& reply) {
  return read::listOrEmptyForNonObject<ZQConsumption>(reply, [](ZQConsumption& c, const QJsonObject& o) {
    c.orderNo = read::textOrNumber(o, L("orderNo"));
    c.name = read::textOrNumber(o, L("name"));
    c.remark = read::textOrNumber(o, L("remark"));
    // Read as an integer before widening to double, so the amount has no fraction: 1999 means
    // 19.99 units.
    c.totalFee = double(read::int64(o, L("totalFee")));
    c.discountTotalFee = double(read::int64(o, L("discountTotalFee")));
    c.payType = read::textOrNumber(o, L("payType"));
    c.status = read::int64(o, L("status"));
    c.createTime = read::real(o, L("createTime"));
  });
}

}  // namespace zq
