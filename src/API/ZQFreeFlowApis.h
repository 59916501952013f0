#pragma once
// The requests of the free-data service: the carrier's key and token (carrier host) and
// the service's product query and token store (app server).
#include "API/ZQFreeFlowRequest.h"
#include "API/ZQParamsApi.h"

namespace zq {

// The carrier's key for this exchange.
class ZQFFGetUnikeyApi : public ZQFreeFlowRequest {
 public:
  QString requestUrl() const override { return QStringLiteral("/v1/uerNetInfo/genUnikey"); }
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  QString unikey;

 protected:
  std::shared_ptr<ZQFreeFlowRequest> freshRequest() const override;
};

// The carrier's access token and the subscriber's number (possibly masked with "*").
class ZQFFGetAuthTokenApi : public ZQFreeFlowRequest {
 public:
  explicit ZQFFGetAuthTokenApi(const QString& unikey);
  static std::shared_ptr<ZQFFGetAuthTokenApi> initWithUnikey(const QString& unikey) {
    return std::make_shared<ZQFFGetAuthTokenApi>(unikey);
  }
  QString requestUrl() const override { return QStringLiteral("/v2/token/netInfoAuthToken"); }
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  QString token;
  QString callNumber;

 protected:
  std::shared_ptr<ZQFreeFlowRequest> freshRequest() const override;
};

// Whether the number behind a carrier token has ordered free data.
class ZQFFQueryProductApi : public ZQParamsApi {
 public:
  explicit ZQFFQueryProductApi(const QString& accessToken);
  static std::shared_ptr<ZQFFQueryProductApi> initWithAccessToken(const QString& accessToken) {
    return std::make_shared<ZQFFQueryProductApi>(accessToken);
  }
  QString requestUrl() const override { return QStringLiteral("/zzharu/freeflow/qryProduct.action"); }
  // 1 (ordered) when "state" is neither 0 nor 2, or when "trialState" is 1; else 0.
  bool parseResponseWithJSONObject(const QJsonValue& json) override;

  unsigned state = 0;
};

// Keeps the carrier token and number on the app server (fire and forget).
class ZQFFSaveTokenApi : public ZQParamsApi {
 public:
  ZQFFSaveTokenApi(const QString& accessToken, const QString& phone);
  static std::shared_ptr<ZQFFSaveTokenApi> initWithAccessToken(const QString& accessToken, const QString& phone) {
    return std::make_shared<ZQFFSaveTokenApi>(accessToken, phone);
  }
  QString requestUrl() const override;
  int requestMethod() const override { return ZQRequestMethodPost; }
};

}  // namespace zq
