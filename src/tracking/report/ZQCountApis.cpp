/*
 * Both count requests have the shared request agent process their parameters; the play and
 * download report also gets its URL from the agent's helper for POST requests.
 */
#include "tracking/report/ZQCountApis.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQPlayAndDownloadCountApi::requestUrl() const {
  return ZQRequestAgent::addParamForPostRequestUrl(QStringLiteral("/upload/playAndDown"));
}

std::optional<QVariantMap> ZQPlayAndDownloadCountApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

std::optional<QVariantMap> ZQTrialStatisticsApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

}  // namespace zq
