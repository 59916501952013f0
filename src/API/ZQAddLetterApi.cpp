/*
 * Stores the new letter's id and accepts the reply whether or not one is present.
 */
#include "API/ZQAddLetterApi.h"

#include <QJsonObject>

#include "models/ReplyReading.h"

namespace zq {

bool ZQAddLetterApi::parseResponseWithJSONObject(const QJsonValue& json) {
  msgId = read::int64(json.toObject(), QLatin1String("msgId"));
  return true;
}

}  // namespace zq
