/*
 * Replaces groups with whatever ZQMissionGroup parses from the reply, and accepts every reply as
 * successful.
 */
#include "API/ZQMissionListApi.h"

namespace zq {

QString ZQMissionListApi::requestUrl() const { return QStringLiteral("/zzharu/integral/taskList.action"); }

bool ZQMissionListApi::parseResponseWithJSONObject(const QJsonValue& json) {
  groups = ZQMissionGroup::parseObjectsFromJSON(json);
  return true;
}

}  // namespace zq
