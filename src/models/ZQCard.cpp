/*
 * Reads the recharge card channels of a reply, leaving the fields the user fills in at their
 * defaults.
 */
#include "models/ZQCard.h"

#include "models/ReplyList.h"
#include "models/ReplyReading.h"

namespace zq {

namespace {
using L = QLatin1String;
}

ZQList<ZQCard> ZQCard::getCardListWithDatasource(const QJsonValue& reply) {
  // Only a non-object reply gives no value here; value_or turns that into an empty list.
  return read::listOrNoneForNonObject<ZQCard>(reply, [](ZQCard& c, const QJsonObject& o) {
           c.name = read::textOrNumber(o, L("name"));
           c.frpId = read::textOrNumber(o, L("frpId"));
           c.money = read::textOrNumber(o, L("money"));
           c.state = read::int64(o, L("state"));
           c.cardId = read::int64(o, L("cardId"));
         })
      .value_or(ZQList<ZQCard>());
}

}  // namespace zq
