#include "API/ZQPayAuthenticationApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQPayAuthenticationApi::requestUrl() const {
  return ZQRequestAgent::addParamForPostRequestUrl(QStringLiteral("/zzharu/tradeclient/ClientNotifyAppstore.action"));
}

ZQPayAuthenticationApi::ZQPayAuthenticationApi(qint64 resultType, const QString& orderNo, const QString& appParams) {
  setRequestParams({{QStringLiteral("resultType"), resultType},
                    {QStringLiteral("orderNo"), orderNo.isNull() ? QStringLiteral("") : orderNo},
                    {QStringLiteral("appParams"), appParams.isNull() ? QStringLiteral("") : appParams}});
}

}  // namespace zq
