#pragma once
// The category lists of the store's channels ("pt" publish type, "open" scope).
#include "API/ZQParamsApi.h"
#include "models/ZQCategory.h"

namespace zq {

class ZQGetCategoryApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  static std::shared_ptr<ZQGetCategoryApi> initWithPublishType(qint64 pt, qint64 open);

  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/getCategory.action"); }
  // The categories of "list" (none when it is not an array); a reply that is not an
  // object changes nothing.
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQOptionalList<ZQBaseCategory> categories;
};

}  // namespace zq
