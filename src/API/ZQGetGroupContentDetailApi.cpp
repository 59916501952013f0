#include "API/ZQGetGroupContentDetailApi.h"

#include <QJsonObject>

#include "models/ZQLGDynamicFrame.h"

namespace zq {

bool ZQGetGroupContentDetailApi::parseResponseWithJSONObject(const QJsonValue& json) {
  dynamic = ZQListenerGroupDynamic::listenerGroupDynamicWithDict(json.toObject().value(QLatin1String("data")), false);
  return true;
}

}  // namespace zq
