#include "API/ZQMissionListApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQMissionListApi::requestUrl() const { return QStringLiteral("/zzharu/integral/taskList.action"); }

std::optional<QVariantMap> ZQMissionListApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

}  // namespace zq
