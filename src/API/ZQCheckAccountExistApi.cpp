/*
 * Supplies the path only; the caller's parameters go through the base class.
 */
#include "API/ZQCheckAccountExistApi.h"

namespace zq {

QString ZQCheckAccountExistApi::requestUrl() const {
  return QStringLiteral("/zzharu/usercenter/CheckAccountExist.action");
}

}  // namespace zq
