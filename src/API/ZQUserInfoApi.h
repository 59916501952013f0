#pragma once
// Fetches a user's information. The reply is a user record (ZQUser::getUserWithDatasource).
#include "API/ZQParamsApi.h"

namespace zq {

class ZQUserInfoApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;

  QString requestUrl() const override;
};

}  // namespace zq
