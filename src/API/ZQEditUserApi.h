#pragma once
// Edits one part of the user's profile; the envelope is the answer.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQEditUserApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;

  QString requestUrl() const override;
  int requestMethod() const override { return ZQRequestMethodPost; }
};

}  // namespace zq
