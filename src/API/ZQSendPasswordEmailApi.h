#pragma once
// Asks the service to mail a password reset to an address; the envelope is the answer.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQSendPasswordEmailApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;

  QString requestUrl() const override;
};

}  // namespace zq
