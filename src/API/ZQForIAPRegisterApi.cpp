#include "API/ZQForIAPRegisterApi.h"

#include "API/ZQRequestAgent.h"
#include "account/ZQUDIDTools.h"
#include "base/MD5.h"

namespace zq {

QString ZQForIAPRegisterApi::requestUrl() const {
  return ZQRequestAgent::addParamForPostRequestUrl(QStringLiteral("/zzharu/usercenter/appstoreBuyRegister.action"));
}

QVariantMap ZQForIAPRegisterApi::requestParams() const {
  return {{QStringLiteral("pwd"), MD5DigestToNSString(ZQUDIDTools::UDID())}};
}

}  // namespace zq
