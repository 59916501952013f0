#pragma once
// Checks the answers to an account's security questions; the envelope is the answer.
// The answers travel in the query because the service reads them there.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQCheckPwdAnswerApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;

  QString requestUrl() const override;
};

}  // namespace zq
