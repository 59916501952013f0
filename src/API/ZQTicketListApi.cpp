#include "API/ZQTicketListApi.h"

#include <QJsonObject>

#include "API/ZQReplyValues.h"

namespace zq {

QString ZQTicketListApi::requestUrl() const { return QStringLiteral("/zzharu/tradeclient/ticketList.action"); }

bool ZQTicketListApi::parseResponseWithJSONObject(const QJsonValue& json) {
  const QJsonValue status = json.toObject().value(QLatin1String("status"));
  if (!json.isObject() || (!status.isUndefined() && replyInteger(status) != 0)) return false;
  tickets = ZQUserTicket::parserListWithDatasource(json);
  return true;
}

ZQTicketListApi::ZQTicketListApi(qint64 requestType, qint64 page, qint64 pageSize) {
  setRequestParams(
      {{QStringLiteral("t"), requestType}, {QStringLiteral("pageNum"), page}, {QStringLiteral("pageSize"), pageSize}});
}

}  // namespace zq
