#include "API/ZQGetStrategyApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQGetStrategyApi::requestUrl() const { return QStringLiteral("/zzharu/userclient/ClientGetStrategy.action"); }

std::optional<QVariantMap> ZQGetStrategyApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

}  // namespace zq
