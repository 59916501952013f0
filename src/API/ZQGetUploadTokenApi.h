#pragma once
// Fetches a token and a file key for an upload to the cloud file store.
// "type": 1 a user cover, 3 a recording, 4 a file of a post.
#include "API/ZQRequest.h"

namespace zq {

class ZQGetUploadTokenApi : public ZQRequest {
 public:
  using ZQRequest::ZQRequest;
  QString uploadToken;
  QString fileName;

  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  QString requestUrl() const override;
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
