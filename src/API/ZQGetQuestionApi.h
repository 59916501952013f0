#pragma once
// Fetches the security questions of an account; the caller reads the reply as it is.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQGetQuestionApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;

  QString requestUrl() const override;
};

}  // namespace zq
