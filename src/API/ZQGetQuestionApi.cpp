#include "API/ZQGetQuestionApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQGetQuestionApi::requestUrl() const { return QStringLiteral("/zzharu/usercenter/ClientGetQuestion.action"); }

std::optional<QVariantMap> ZQGetQuestionApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

}  // namespace zq
