#pragma once
// The banners of a page ("type"; "id" the category on category pages; "terminalType").
#include "API/ZQParamsApi.h"
#include "models/ZQBaseModel.h"

namespace zq {

class ZQEntity;

class ZQGetBannerByTypeApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  static std::shared_ptr<ZQGetBannerByTypeApi> initWithBannerType(qint64 type, qint64 terminalType);
  static std::shared_ptr<ZQGetBannerByTypeApi> initWithBannerType(qint64 type, qint64 categoryId, qint64 terminalType);

  QString requestUrl() const override { return QStringLiteral("/zzharu/bookclient/ClientGetTopicByType.action"); }
  // True when there is at least one banner.
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  ZQList<ZQEntity> banners;
};

}  // namespace zq
