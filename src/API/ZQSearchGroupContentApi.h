#pragma once
// Posts of a listener group found by a search ("groupId", "keyWord", "pageNum", "pageSize", "queryType").
// The caller gives the parameters; the reply's records are kept in `contentList`.
#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQLGDynamicFrame;

class ZQSearchGroupContentApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  QString requestUrl() const override { return QStringLiteral("/zzharu/search/groupContent.action"); }
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQOptionalList<ZQLGDynamicFrame> contentList;
};

}  // namespace zq
