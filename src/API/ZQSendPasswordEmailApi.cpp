#include "API/ZQSendPasswordEmailApi.h"

namespace zq {

QString ZQSendPasswordEmailApi::requestUrl() const {
  return QStringLiteral("/zzharu/usercenter/SendPasswordEmail.action");
}

}  // namespace zq
