#pragma once
// Takes one listen-and-read ticket; the envelope is the answer.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQTicketReceiveApi : public ZQParamsApi {
 public:
  explicit ZQTicketReceiveApi(qint64 ticketId) { setRequestParams({{QStringLiteral("id"), ticketId}}); }
  static std::shared_ptr<ZQTicketReceiveApi> initRequestWithTicket(qint64 ticketId) {
    return std::make_shared<ZQTicketReceiveApi>(ticketId);
  }

  QString requestUrl() const override;
};

}  // namespace zq
