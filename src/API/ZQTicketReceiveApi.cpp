#include "API/ZQTicketReceiveApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQTicketReceiveApi::requestUrl() const { return QStringLiteral("/zzharu/tradeclient/ticketReceive.action"); }

std::optional<QVariantMap> ZQTicketReceiveApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

}  // namespace zq
