#pragma once
// The process-wide helper of every request: the common parameters and the signature, the
// POST URL forms, the reply check, the failure decision and the base-URL choice. It keeps
// no state of its own.
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "API/ZQError.h"

namespace zq {

class ZQRequest;

inline constexpr const char* kResponseDataVerifyEvent = "sum_responseData_verify";

class ZQRequestAgent {
 public:
  static ZQRequestAgent& shareRequestAgent();

  // The stored session token; empty when there is none.
  static QString requestToken();
  // The device identifier in Base64; empty when there is none.
  static QString requestImei();

  // The endpoint's parameters with "q", "token", "imei", "pfunction", "nwt" and the
  // signature "sc"; a POST keeps "token" and "imei" only in its URL.
  QVariantMap processRequest(const ZQRequest& request, const std::optional<QVariantMap>& argument);
  // The signature of `path` + `params` (empty when there is no path).
  static QString signature(const QString& path, const QVariantMap& params);
  static QString signKey();

  // path?imei=…&token=… (each only when known); empty for an empty path.
  static QString addParamForPostRequestUrl(const QString& path);
  static QString addParamForSpecailPostRequestUrl(const QString& path) { return addParamForPostRequestUrl(path); }

  // Envelope "status" 0 and, when the reply is signed, a matching "sc" header.
  bool checkResponeDataValidWithRequest(const ZQRequest& request);
  // The error of an HTTP failure (none only when nothing can be said); reports host
  // failures and ends the session on 481/482.
  ZQErrorPtr checkWithRequest(const ZQRequest& request);
  // For replies that did not come through the HTTP client.
  ZQErrorPtr checkTokenValidWithNSURLResponse(int httpStatusCode);
  // Reports the failed base URL of `path`; never sends again (always false).
  bool resendRequest(const ZQRequest& request, const QString& path, const QString& baseUrl);

  QString getBaseUrlWithUrlPath(const QString& path);
  QString getDefaultBaseUrlWithUrlPath(const QString& path);

  // The carrier free-data-traffic API parameters: appkey, timestamp and digest.
  QVariantMap paramsWithOriginParams(const QVariantMap& params);
  QString createDigestWithParams(const QVariantMap& params);
  static QString getMd5_32Bit_String(const QString& text);
  QString getTimeStamp();

  // Analytics events (name, attributes) go through this sink, installed at start-up.
  static void setEventSink(std::function<void(const QString&, const QVariantMap&)> sink);

 private:
  static void sendEvent(const QString& value);
};

}  // namespace zq
