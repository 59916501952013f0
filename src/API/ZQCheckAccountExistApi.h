#pragma once
// Asks whether an account name or nickname is taken; the envelope is the answer.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQCheckAccountExistApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;

  QString requestUrl() const override;
};

}  // namespace zq
