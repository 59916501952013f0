#include "API/ZQUserFinishTaskApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQUserFinishTaskApi::requestUrl() const { return QStringLiteral("/zzharu/integral/taskEvent.action"); }

std::optional<QVariantMap> ZQUserFinishTaskApi::requestArgument() {
  setRequestParams({{QStringLiteral("taskId"), taskId}, {QStringLiteral("reqId"), reqId}});
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

}  // namespace zq
