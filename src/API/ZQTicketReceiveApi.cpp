#include "API/ZQTicketReceiveApi.h"

namespace zq {

QString ZQTicketReceiveApi::requestUrl() const { return QStringLiteral("/zzharu/tradeclient/ticketReceive.action"); }

}  // namespace zq
