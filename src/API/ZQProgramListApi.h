#pragma once
// A page of recommended programmes ("opType", "referId", "size", "type", "needFlag",
// "typeId").
#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQProgramme;

class ZQProgramListApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/snsresource/getRecommendAblumns.action"); }
  // A reply without items keeps the former list and answers false.
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQOptionalList<ZQProgramme> prigramList;
};

}  // namespace zq
