#pragma once
// A page of the user's listen-and-read tickets of one kind.
#include "API/ZQParamsApi.h"
#include "models/ZQUserTicket.h"

namespace zq {

class ZQTicketListApi : public ZQParamsApi {
 public:
  ZQTicketListApi(qint64 requestType, qint64 page, qint64 pageSize);
  static std::shared_ptr<ZQTicketListApi> initWithRequestType(qint64 requestType, qint64 page, qint64 pageSize) {
    return std::make_shared<ZQTicketListApi>(requestType, page, pageSize);
  }

  QString requestUrl() const override;
  // A reply whose "status" is not 0 answers false and leaves tickets as they were;
  // otherwise the tickets of its "list".
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQList<ZQUserTicket> tickets;
};

}  // namespace zq
