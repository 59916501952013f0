#include "API/ZQMissionListApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQMissionListApi::requestUrl() const { return QStringLiteral("/zzharu/integral/taskList.action"); }

bool ZQMissionListApi::parseResponseWithJSONObject(const QJsonValue& json) {
  groups = ZQMissionGroup::parseObjectsFromJSON(json);
  return true;
}

std::optional<QVariantMap> ZQMissionListApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

}  // namespace zq
