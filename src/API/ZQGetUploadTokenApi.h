#pragma once
// Fetches a token and a file key for an upload to the cloud file store.
// "type": 1 a user cover, 3 a recording, 4 a file of a post.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQGetUploadTokenApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString uploadToken;
  QString fileName;

  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  QString requestUrl() const override;
};

}  // namespace zq
