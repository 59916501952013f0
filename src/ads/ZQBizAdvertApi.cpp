/*
 * Requests the business adverts, with the parameters passed through the shared request agent.
 */
#include "ads/ZQBizAdvertApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQBizAdvertApi::requestUrl() const { return QStringLiteral("/zzharu/advertclient/getBizAdvertList.action"); }

std::optional<QVariantMap> ZQBizAdvertApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

bool ZQBizAdvertApi::parseResponseWithJSONObject(const QJsonValue& json) {
  // Assigned before the reply is judged, so a reply that is no object replaces the earlier
  // sections too.
  m_bizRecommends = ZQRecommend::parseDataFromBizRecommend(json);
  return json.isObject();
}

}  // namespace zq
