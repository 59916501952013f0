#pragma once
// The books of one ranking. This action spells its paging keys "PageNum" and "PageSize".
#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQBookDetail;

class ZQGetRankItemListApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  static std::shared_ptr<ZQGetRankItemListApi> initWithRankType(qint64 rankType, qint64 rangeType, qint64 pageNum,
                                                                qint64 pageSize);

  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/ClientRankingsItemList.action"); }
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQOptionalList<ZQBookDetail> bookDetailList;
};

}  // namespace zq
