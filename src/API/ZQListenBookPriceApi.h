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
  // "sections" is negative or beyond any book, or whose "entityId" is not the book asked
  // for, gives no price and fails the call with unusablePriceError().
  bool parseResponseWithJSONObject(const QJsonValue& json) override;
  ZQErrorPtr replyContentError() const override;
  // The failure of a price that cannot be this book's.
  static ZQErrorPtr unusablePriceError();

  std::shared_ptr<ZQListenPriceModel> bookPrice;

  QString requestUrl() const override;

 private:
  bool m_unusable = false;
};

}  // namespace zq
