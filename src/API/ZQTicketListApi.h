#pragma once
// A page of the user's listen-and-read tickets of one kind; the caller reads the reply.
#include "API/ZQRequest.h"

namespace zq {

class ZQTicketListApi : public ZQRequest {
 public:
  ZQTicketListApi(qint64 requestType, qint64 page, qint64 pageSize);
  static std::shared_ptr<ZQTicketListApi> initWithRequestType(qint64 requestType, qint64 page, qint64 pageSize) {
    return std::make_shared<ZQTicketListApi>(requestType, page, pageSize);
  }

  QString requestUrl() const override;
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
