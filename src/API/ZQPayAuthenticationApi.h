#pragma once
// Reports a store purchase (its receipt) to the service; the caller reads the reply.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQPayAuthenticationApi : public ZQParamsApi {
 public:
  ZQPayAuthenticationApi(qint64 resultType, const QString& orderNo, const QString& appParams);
  static std::shared_ptr<ZQPayAuthenticationApi> initPayV3WithResultType(qint64 resultType, const QString& orderNo,
                                                                         const QString& appParams) {
    return std::make_shared<ZQPayAuthenticationApi>(resultType, orderNo, appParams);
  }

  QString requestUrl() const override;
  int requestMethod() const override { return ZQRequestMethodPost; }
};

}  // namespace zq
