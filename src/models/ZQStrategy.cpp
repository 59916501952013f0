#include "models/ZQStrategy.h"

#include "models/ReplyList.h"
#include "models/ReplyReading.h"

namespace zq {

namespace {
using L = QLatin1String;
}

ZQOptionalList<ZQStrategy> ZQStrategy::getStrategyListWithDatasource(const QJsonValue& reply) {
  return read::listOrEmptyForNonObject<ZQStrategy>(reply, [](ZQStrategy& s, const QJsonObject& o) {
    s.name = read::textOrNumber(o, L("name"));
    s.quantity = read::int64(o, L("quantity"));
    s.incDecValue = read::textOrNumber(o, L("incDecValue"));
    s.strategyMark = read::textOrNumber(o, L("strategyMark"));
    s.type = read::int64(o, L("type"));
  });
}

}  // namespace zq
