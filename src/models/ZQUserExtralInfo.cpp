/*
 * Turns the server's JSON about the logged-in user into a figures record and words its ticket
 * line. The whole-reply parser takes the "data" object, lets the dictionary parser fill the
 * numbers, then adds the bound accounts itself. A reply of the wrong shape degrades to empty
 * objects and lists instead of failing, so callers get a record with zeros and no platforms.
 */
#include "models/ZQUserExtralInfo.h"

#include <QJsonArray>
#include <QJsonObject>

#include "models/ReplyReading.h"

namespace zq {

std::shared_ptr<ZQUserThirdPlatform> ZQUserThirdPlatform::initWithDict(const QJsonValue& dict) {
  auto platform = std::make_shared<ZQUserThirdPlatform>();
  const QJsonObject o = dict.toObject();
  platform->type = read::int64(o, QLatin1String("type"));
  platform->nickName = read::text(o, QLatin1String("nickName"));
  return platform;
}

std::shared_ptr<ZQUserExtralInfo> ZQUserExtralInfo::initWithDict(const QJsonValue& dict) {
  auto info = std::make_shared<ZQUserExtralInfo>();
  const QJsonObject o = dict.toObject();
  info->point = read::int64(o, QLatin1String("point"));
  info->receivedCouponCount = read::int64(o, QLatin1String("ticketReceiveCount"));
  info->expiredCouponCount = read::int64(o, QLatin1String("ticketExpireCount"));
  info->sign = read::int64(o, QLatin1String("sign"));
  info->pointDisplayBehavior = read::int64(o, QLatin1String("pointShow"));
  return info;
}

// The dictionary parser leaves platforms empty; only this path fills it, in the list's order and
// skipping elements that are not objects.
std::shared_ptr<ZQUserExtralInfo> ZQUserExtralInfo::parseObjectFromJSON(const QJsonValue& reply) {
  const QJsonValue data = reply.toObject().value(QLatin1String("data"));
  auto info = initWithDict(data);
  const QJsonArray list = data.toObject().value(QLatin1String("thirdNick")).toArray();
  for (const QJsonValue& element : list) {
    if (element.isObject()) info->platforms.append(ZQUserThirdPlatform::initWithDict(element));
  }
  return info;
}

// Expiring tickets hide collectable ones: 2 expiring and 5 to collect gives "2张即将过期". With both
// counts 0 the text is null.
QString ZQUserExtralInfo::ticketText() const {
  if (expiredCouponCount != 0) return QStringLiteral("%1张即将过期").arg(expiredCouponCount);
  if (receivedCouponCount != 0) return QStringLiteral("%1张可领取").arg(receivedCouponCount);
  return QString();
}

}  // namespace zq
