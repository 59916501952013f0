#pragma once
// The WeChat Pay request of an order, for the WeChat kit.
#include <QJsonObject>

#include "API/ZQParamsApi.h"

namespace zq {

class ZQPaymentWXPayApi : public ZQParamsApi {
 public:
  // The fields of the kit's pay request that the reply fills.
  struct PayReq {
    QString openID;
    QString partnerId;
    QString prepayId;
    QString nonceStr;
    quint32 timeStamp = 0;
    QString package;
    QString sign;
  };

  ZQPaymentWXPayApi() = default;
  ZQPaymentWXPayApi(const QString& orderNo, const QString& clientOrderNo)
      : outOrderNo(clientOrderNo), orderNo(orderNo) {}
  static std::shared_ptr<ZQPaymentWXPayApi> initWithOrderNo(const QString& orderNo, const QString& clientOrderNo) {
    return std::make_shared<ZQPaymentWXPayApi>(orderNo, clientOrderNo);
  }

  QString outOrderNo;
  QString orderNo;
  PayReq WXPayReqModel;

  // The pay request read from the reply's "data"; missing keys stay empty.
  static PayReq parseWXReqJson(const QJsonObject& data);

  QVariantMap requestParams() const override;
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  QString requestUrl() const override;
};

}  // namespace zq
