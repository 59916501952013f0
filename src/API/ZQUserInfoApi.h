#pragma once
// Fetches a user's information. The reply is a user record (ZQUser::getUserWithDatasource).
#include "API/ZQRequest.h"

namespace zq {

class ZQUserInfoApi : public ZQRequest {
 public:
  using ZQRequest::ZQRequest;

  QString requestUrl() const override;
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
