#pragma once
// The recommendation sections of a page ("type", "typeId", "size").
#include "API/ZQParamsApi.h"
#include "models/ZQRecommend.h"

namespace zq {

class ZQBookRecommendTypesApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  static std::shared_ptr<ZQBookRecommendTypesApi> initWithType(quint64 type, qint64 typeId, qint64 size);
  static std::shared_ptr<ZQBookRecommendTypesApi> bookRecommendTypesApiWithType(quint64 type, qint64 typeId,
                                                                                qint64 size) {
    return initWithType(type, typeId, size);
  }

  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/getRecommendTypes.action"); }
  // True when there is at least one section.
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQList<ZQRecommend> recommends;
};

}  // namespace zq
