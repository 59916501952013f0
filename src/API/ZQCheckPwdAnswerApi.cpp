/*
 * Supplies the path only; the answers are the caller's parameters.
 */
#include "API/ZQCheckPwdAnswerApi.h"

namespace zq {

QString ZQCheckPwdAnswerApi::requestUrl() const { return QStringLiteral("/zzharu/usercenter/checkPwdAnswer.action"); }

}  // namespace zq
