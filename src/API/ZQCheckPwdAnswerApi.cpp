#include "API/ZQCheckPwdAnswerApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQCheckPwdAnswerApi::requestUrl() const { return QStringLiteral("/zzharu/usercenter/checkPwdAnswer.action"); }

std::optional<QVariantMap> ZQCheckPwdAnswerApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

}  // namespace zq
