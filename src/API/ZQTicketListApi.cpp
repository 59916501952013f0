#include "API/ZQTicketListApi.h"

#include "API/ZQRequestAgent.h"

namespace zq {

QString ZQTicketListApi::requestUrl() const { return QStringLiteral("/zzharu/tradeclient/ticketList.action"); }

std::optional<QVariantMap> ZQTicketListApi::requestArgument() {
  return ZQRequestAgent::shareRequestAgent().processRequest(*this, requestParams());
}

ZQTicketListApi::ZQTicketListApi(qint64 requestType, qint64 page, qint64 pageSize) {
  setRequestParams(
      {{QStringLiteral("t"), requestType}, {QStringLiteral("pageNum"), page}, {QStringLiteral("pageSize"), pageSize}});
}

}  // namespace zq
