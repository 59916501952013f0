#include "API/ZQPaymentWXPayApi.h"

#include "models/ReplyReading.h"

namespace zq {

QString ZQPaymentWXPayApi::requestUrl() const { return QStringLiteral("/zzharu/tradeclient/wxpayAppOrder.action"); }

ZQPaymentWXPayApi::PayReq ZQPaymentWXPayApi::parseWXReqJson(const QJsonObject& data) {
  PayReq req;
  req.openID = read::textOrNumber(data, QLatin1String("appid"));
  req.nonceStr = read::textOrNumber(data, QLatin1String("noncestr"));
  req.partnerId = read::textOrNumber(data, QLatin1String("partnerid"));
  req.prepayId = read::textOrNumber(data, QLatin1String("prepayid"));
  req.sign = read::textOrNumber(data, QLatin1String("sign"));
  req.timeStamp = static_cast<quint32>(read::uint64(data, QLatin1String("timestamp")));
  req.package = read::textOrNumber(data, QLatin1String("package"));
  return req;
}

QVariantMap ZQPaymentWXPayApi::requestParams() const {
  return {{QStringLiteral("outOrderNo"), outOrderNo.isNull() ? QStringLiteral("") : outOrderNo},
          {QStringLiteral("orderNo"), orderNo.isNull() ? QStringLiteral("") : orderNo}};
}

bool ZQPaymentWXPayApi::parseResponseWithJSONObject(const QJsonValue& json) {
  WXPayReqModel = parseWXReqJson(json.toObject().value(QLatin1String("data")).toObject());
  return true;
}

}  // namespace zq
