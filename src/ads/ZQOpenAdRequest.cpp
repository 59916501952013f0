/*
 * Asks the service for one kind of ad list and stamps every record of the reply with the kind that
 * was asked for. The parameters are kept in the base request and pass through the request agent
 * before they are sent.
 */
#include "ads/ZQOpenAdRequest.h"

#include "API/ZQRequestAgent.h"
#include "platform/foundation/Device.h"

namespace zq {

ZQOpenAdRequest::ZQOpenAdRequest(qint64 requestType, qint64 deviceType, qint64 pageSize, qint64 pageNum,
                                 qint64 targetId)
    : ZQRequest(QVariantMap{{QStringLiteral("type"), requestType},
                            {QStringLiteral("terminalType"), deviceType},
                            {QStringLiteral("pageSize"), pageSize},
                            {QStringLiteral("pageNum"), pageNum},
                            {QStringLiteral("targetId"), targetId}}),
      m_type(requestType) {}

qint64 ZQOpenAdRequest::currentTerminalType() { return Device::profile().isTablet() ? 4 : 3; }

QString ZQOpenAdRequest::requestUrl() const { return QStringLiteral("/zzharu/advertclient/ClientAdvertList.action"); }

std::optional<QVariantMap> ZQOpenAdRequest::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

bool ZQOpenAdRequest::parseResponseWithJSONObject(const QJsonValue& json) {
  m_openAdList = ZQLaunchAd::getLaunchAdWithData(json);
  if (!m_openAdList) return false;
  // The type comes from the request, not from the reply, and overwrites whatever
  // getLaunchAdWithData put there.
  for (const auto& ad : *m_openAdList) ad->adType = m_type;
  return true;
}

}  // namespace zq
