#pragma once
// Reports a share to an outside platform and receives the points it earned. Without
// parameters of its own it sends its fields; entityId and uniqueTag must be set then.
#include "API/ZQParamsApi.h"

namespace zq {

class ZQThirdPartShareApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString entityId;
  qint64 sonId = 0;
  qint64 entityType = 0;
  qint64 shareFlag = 0;
  qint64 opType = 0;
  QString uniqueTag;  // sent as "reqId"
  // Points earned, from the reply.
  qint64 point = 0;

  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  QString requestUrl() const override;
  std::optional<QVariantMap> requestArgument() override;
};

}  // namespace zq
