#pragma once
// One part of a gateway reply as the payment parsers read it: the action the part carried
// (the last path component of its "name" before the first "?") and its own reply, decoded
// from the "result" text. A part without a "result" text, or one that is not JSON, has no
// reply object.
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace zq {

struct ZQRGatewayPart {
  QString action;                  // null when the name carries none
  std::optional<QJsonValue> reply;  // the decoded "result"
};

// The parts of `reply`'s "list", in order; none when the reply is no object with a list.
QList<ZQRGatewayPart> zqrGatewayParts(const QJsonValue& reply);

}  // namespace zq
