#pragma once
// The price of a book (or another entity) and what the user has bought of it.
#include "API/ZQParamsApi.h"
#include "models/ZQListenPriceModel.h"

namespace zq {

class ZQListenBookPriceApi : public ZQParamsApi {
 public:
  using ZQParamsApi::ZQParamsApi;
  qint64 entityType = 1;
  qint64 entityId = 0;

  QVariantMap requestParams() const override;
  // A reply object becomes bookPrice; any other reply leaves it as it was. A reply whose
  // "sections" is negative or beyond any book gives no price and fails the call.
  bool parseResponseWithJSONObject(const QJsonValue& json) override;
  ZQErrorPtr replyContentError() const override;

  std::shared_ptr<ZQListenPriceModel> bookPrice;

  QString requestUrl() const override;

 private:
  bool m_badSectionCount = false;
};

}  // namespace zq
