/*
 * Reads the user's listening tickets from a server reply. The list parser checks the shape step by
 * step, first the object and then its "list" array, and hands each object element to the
 * single-ticket parser, keeping the reply's order.
 */
#include "models/ZQUserTicket.h"

#include <QJsonArray>

#include "models/ReplyReading.h"

namespace zq {

namespace {
using L = QLatin1String;
}

std::shared_ptr<ZQUserTicket> ZQUserTicket::initWithDictionary(const QJsonObject& dict) {
  auto t = std::make_shared<ZQUserTicket>();
  t->balance = read::int64(dict, L("balance"));
  t->deadlineTime = read::int64(dict, L("deadlineTime"));
  t->faceValue = read::int64(dict, L("faceValue"));
  t->Id = read::int64(dict, L("id"));
  t->sourceName = read::text(dict, L("sourceName"));
  t->status = read::int64(dict, L("status"));
  t->helpUrl = read::text(dict, L("helpUrl"));
  return t;
}

// A malformed reply and an empty list both come back as an empty list, so a caller can't tell them
// apart here.
ZQList<ZQUserTicket> ZQUserTicket::parserListWithDatasource(const QJsonValue& reply) {
  const auto object = read::object(reply);
  if (!object) return {};
  const auto list = read::array(*object, L("list"));
  if (!list) return {};
  ZQList<ZQUserTicket> tickets;
  for (const QJsonValue& element : *list) {
    if (element.isObject()) tickets.append(initWithDictionary(element.toObject()));
  }
  return tickets;
}

}  // namespace zq
