#pragma once
// Recovers a password with the answers to the security questions. A reply without the
// password text fails with code 110, even when its envelope is valid.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQFindPasswordApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  // The recovered password; null until a reply carried one. Never logged.
  QString pwd;

  bool parseResponseWithJSONObject(const QJsonValue& json) override;
  ZQErrorPtr replyContentError() const override;

  QString requestUrl() const override;
  int requestMethod() const override { return ZQRequestMethodPost; }
};

}  // namespace zq
