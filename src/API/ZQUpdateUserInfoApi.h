#pragma once
// Changes the password (old and new digests); the envelope is the answer.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQUpdateUserInfoApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;

  QString requestUrl() const override;
  int requestMethod() const override { return ZQRequestMethodPost; }
};

}  // namespace zq
