/*
 * Supplies one constant, the text "1" rather than a number.
 */
#include "reader/ZQREncryptHelper.h"

namespace zq {

QString ZQREncryptHelper::securityVersion() { return QStringLiteral("1"); }

}  // namespace zq
