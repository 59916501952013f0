#pragma once
// A page of the user's point records. The parameters are built from the fields when the
// call starts, so a changed page is sent on the next start.
#include "API/ZQParamsApi.h"
#include "models/ZQTaskHistory.h"

namespace zq {

class ZQTaskHistoryApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  qint64 type = 0;
  qint64 pageSize = 0;
  qint64 pageNum = 0;

  QString requestUrl() const override;
  std::optional<QVariantMap> requestArgument() override;
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQList<ZQTaskHistory> list;
};

}  // namespace zq
