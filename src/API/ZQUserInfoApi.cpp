/*
 * Supplies the endpoint for user information; everything else is inherited from ZQParamsApi.
 */
#include "API/ZQUserInfoApi.h"

namespace zq {

QString ZQUserInfoApi::requestUrl() const { return QStringLiteral("/zzharu/userclient/ClientGetUserInfo.action"); }

}  // namespace zq
