#pragma once
// The rankings of the listen bar, each with its first books ("pageSize" books a ranking).
#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQRanking;

class ZQBookRankListApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  static std::shared_ptr<ZQBookRankListApi> initWithPageSize(qint64 pageSize);
  static std::shared_ptr<ZQBookRankListApi> bookRankListApiWithPageSize(qint64 pageSize) {
    return initWithPageSize(pageSize);
  }

  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/ClientRankingsDir.action"); }
  // True when there is a list.
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQOptionalList<ZQRanking> rankList;
};

}  // namespace zq
