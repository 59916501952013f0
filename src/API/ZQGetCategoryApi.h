#pragma once
// The category lists of the store's channels ("pt" publish type, "open" scope). Keeps the
// category objects of the reply's "list" for the categories area, which builds its records.
#include <QJsonArray>

#include "API/ZQParamsApi.h"

namespace zq {

class ZQGetCategoryApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  static std::shared_ptr<ZQGetCategoryApi> initWithPublishType(qint64 pt, qint64 open);

  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/getCategory.action"); }
  // The object elements of "list"; a reply that is not an object changes nothing.
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  QJsonArray categories;
};

}  // namespace zq
