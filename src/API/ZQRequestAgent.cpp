/*
 * Signs outgoing parameters, judges replies and picks base URLs for ZQRequest. Before a call,
 * processRequest adds the common parameters, signs the whole set and, for POST, leaves token and
 * imei to the query from addParamForPostRequestUrl. After it, checkResponeDataValidWithRequest
 * accepts or rejects a successful reply, while checkWithRequest turns a failure into an error and
 * may ask for another host or announce the end of the session on the way. The functions at the end
 * sign a separate kind of parameter set with its own key and digest.
 */
#include "API/ZQRequestAgent.h"

#include <QJsonObject>
#include <QUrl>
#include <mutex>

#include "API/ZQBaseUrlManager.h"
#include "API/ZQErrorManager.h"
#include "API/ZQNetManager.h"
#include "API/ZQProxyManager.h"
#include "API/ZQReplyValues.h"
#include "API/ZQRequest.h"
#include "account/ZQUDIDTools.h"
#include "account/ZQUserManager.h"
#include "base/MD5.h"
#include "base/Security.h"
#include "base/URLString.h"
#include "models/ZQServerCode.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetError.h"
#include "tracking/ZQUserTrackManager.h"

namespace zq {
namespace {
std::mutex g_sinkMutex;
std::function<void(const QString&, const QVariantMap&)> g_eventSink;
}  // namespace

ZQRequestAgent& ZQRequestAgent::shareRequestAgent() {
  static ZQRequestAgent agent;
  return agent;
}

QString ZQRequestAgent::requestToken() { return ZQUserManager::shareUserManager().token(); }

QString ZQRequestAgent::requestImei() {
  const QString udid = ZQUDIDTools::UDID();
  return udid.isEmpty() ? QString() : BASE64Encode(udid);
}

QString ZQRequestAgent::signKey() { return Config::value(QStringLiteral("api.signKey")); }

QString ZQRequestAgent::signature(const QString& path, const QVariantMap& params) {
  // No canonical text means no signature: the empty answer makes processRequest leave out "sc".
  auto canonical = createURLStringWithPath(path, params);
  if (!canonical || canonical->isEmpty()) return QString();
  *canonical += signKey();
  return MD5DigestToNSString(*canonical);
}

QVariantMap ZQRequestAgent::processRequest(const ZQRequest& request, const std::optional<QVariantMap>& argument) {
  QVariantMap params = argument.value_or(QVariantMap());
  const QString url = request.requestUrl();
  auto& tracker = ZQUserTrackManager::shareUserTrackManager();
  if (!tracker.isContainFilteredAPISinUrlString(url)) {
    params.insert(QStringLiteral("q"), tracker.nextSerialParam());
  }
  const QString token = requestToken();
  if (!token.isEmpty()) params.insert(QStringLiteral("token"), token);
  const QString imei = requestImei();
  if (!imei.isEmpty()) params.insert(QStringLiteral("imei"), imei);
  if (request.isSpecialBatchApi()) params.insert(QStringLiteral("pfunction"), 1);
  int nwt = ZQNetManager::getNetworkDetailStatus();
  // Levels above 0 move down by one: 1 becomes 0, 2 becomes 1 and 3 becomes 2, while 0 stays 0, so
  // 0 and 1 are sent alike.
  if (nwt > 0) --nwt;
  params.insert(QStringLiteral("nwt"), nwt);
  // Must follow the inserts above, as the signature covers the whole map, and precede the removal
  // below. The path is signed without its query.
  const QString sc = signature(request.pathUrl().isNull() ? QString() : request.pathUrl(), params);
  if (!sc.isEmpty()) params.insert(QStringLiteral("sc"), sc);
  if (request.requestMethod() == ZQRequestMethodPost) {
    // Signed, but carried in the URL query that the POST class built.
    params.remove(QStringLiteral("token"));
    params.remove(QStringLiteral("imei"));
  }
  return params;
}

// Has to yield the same imei and token that processRequest signs, or the query would not match the
// signature. The path must have no query of its own: with both values it gains "?imei=A&token=B",
// with a token alone "?token=B", with neither nothing.
QString ZQRequestAgent::addParamForPostRequestUrl(const QString& path) {
  if (path.isEmpty()) return QString();
  QString url = path;
  const QString imei = requestImei();
  const QString token = requestToken();
  bool hasQuery = false;
  if (!imei.isEmpty()) {
    url += QStringLiteral("?imei=") + imei;
    hasQuery = true;
  }
  if (!token.isEmpty()) url += (hasQuery ? QStringLiteral("&token=") : QStringLiteral("?token=")) + token;
  return url;
}

void ZQRequestAgent::setEventSink(std::function<void(const QString&, const QVariantMap&)> sink) {
  std::lock_guard lock(g_sinkMutex);
  g_eventSink = std::move(sink);
}

void ZQRequestAgent::sendEvent(const QString& value) {
  std::function<void(const QString&, const QVariantMap&)> sink;
  {
    // The sink is copied under the lock and called after its release, so a sink may itself call
    // setEventSink without a deadlock.
    std::lock_guard lock(g_sinkMutex);
    sink = g_eventSink;
  }
  if (sink) sink(QString::fromLatin1(kResponseDataVerifyEvent), {{QString::fromLatin1(kResponseDataVerifyEvent), value}});
}

bool ZQRequestAgent::checkResponeDataValidWithRequest(const ZQRequest& request) {
  const auto json = request.responseJSONObject();
  const QString sc = QString::fromLatin1(request.responseHeader("sc"));
  std::optional<qint64> status;
  if (json && json->isObject()) {
    const QJsonValue value = json->toObject().value(QStringLiteral("status"));
    if (!value.isUndefined()) status = replyInteger(value);
  }
  // An unset status also differs from 0, so a reply that is no JSON object, has no "status" or has
  // an unreadable one is rejected just like a non-zero one. The text "0" passes.
  if (status != 0) {
    sendEvent(sc.isEmpty() ? QStringLiteral("无sc非JSON数据") : QStringLiteral("有sc非JSON数据"));
    return false;
  }
  if (!sc.isEmpty()) {
    // The digest is taken over the body text, not the parsed JSON, since encoding the JSON again
    // could change the text and break the match.
    const QString expected = MD5DigestToNSString(request.responseString() + signKey());
    const bool valid = sc == expected;
    sendEvent(valid ? QStringLiteral("有sc数据合法") : QStringLiteral("有sc数据非法"));
    return valid;
  }
  sendEvent(request.pathUrl().contains(QLatin1String("/zzharu/")) ? QStringLiteral("墨鲸无sc数据合法")
                                                                  : QStringLiteral("其他无sc数据合法"));
  return true;
}

ZQErrorPtr ZQRequestAgent::checkWithRequest(const ZQRequest& request) {
  const int status = request.responseStatusCode();
  const auto json = request.responseJSONObject();
  switch (status) {
    case 403: case 408: case 500: case 502: case 503: case 504:
      // This hands the failed request's path and first base URL to the base URL manager. The
      // request itself is not sent again, so its caller still gets the error.
      resendRequest(request, request.pathUrl(), request.originalBaseUrl());
      return ZQError::errorWithRequest(request);
    case ZQErrorCodeLoggedInElsewhere: case ZQErrorCodeLoginExpired: {
      // A reply to a request signed for an earlier session (the user switched while it was
      // under way) speaks of that session, not the active one: it fails, but ends nothing.
      if (request.sentToken() != requestToken()) return ZQErrorManager::errorWithCode(status);
      auto& center = NotificationCenter::defaultCenter();
      center.post(QString::fromLatin1(kLoginUserWillChangeNotice));
      center.post(QString::fromLatin1(kAutoLoginNotice), nullptr,
                  QVariantMap{{QStringLiteral("responseStatusCode"), status}});
      return ZQErrorManager::errorWithCode(status);
    }
    default: break;
  }
  // Covers failed transport as well as an empty or undecodable body. An unset transport code also
  // differs from kNetErrorCancelled, so such a body leads to the base URL manager too.
  if (!json) {
    // A request the caller cancelled says nothing about the host.
    if (request.transportErrorCode() != kNetErrorCancelled) {
      resendRequest(request, request.pathUrl(), request.originalBaseUrl());
    }
    return ZQError::errorWithRequest(request);
  }
  // Any other status with a JSON reply: the reply's own message and status when it has
  // them, else the HTTP status with the default message.
  QString message;
  // HTTP 404 with status "12" and no msg gives code 12 and the default message; with msg "x" and
  // no status it gives 404 and "x". An array gives 404 and the default message.
  qint64 code = status;
  if (json->isObject()) {
    const QJsonObject object = json->toObject();
    message = replyText(object.value(QStringLiteral("msg")));
    if (auto replyStatus = replyInteger(object.value(QStringLiteral("status")))) code = *replyStatus;
  }
  return ZQError::errorWithMessage(message.isEmpty() ? ZQError::defaultNetworkErrorMessage() : message, code);
}

// Works from a bare HTTP status, so there is no sent token to compare: a session-ended code posts
// the auto-login notice at once. Other codes give null.
ZQErrorPtr ZQRequestAgent::checkTokenValidWithNSURLResponse(int httpStatusCode) {
  if (!isSessionEndedCode(httpStatusCode)) return nullptr;
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kAutoLoginNotice), nullptr,
                                           QVariantMap{{QStringLiteral("responseStatusCode"), httpStatusCode}});
  return ZQErrorManager::errorWithCode(httpStatusCode);
}

bool ZQRequestAgent::resendRequest(const ZQRequest&, const QString& path, const QString& baseUrl) {
  ZQBaseUrlManager::shareBaseUrlManager().getAvaliableBaseUrlWithPath(path, baseUrl);
  return false;
}

QString ZQRequestAgent::getBaseUrlWithUrlPath(const QString& path) {
  auto& manager = ZQBaseUrlManager::shareBaseUrlManager();
  const QString url = ZQProxyManager::shareManager().isProxyOn() ? manager.getDefaultBaseUrlWithPathUrl(path)
                                                                 : manager.getCurrentBaseUrlWithPath(path);
  // An empty URL stays empty, so callers can still tell that no host was found.
  if (url.isEmpty()) return url;
  // Only a text without any scheme gets one ("https://…" stays as it is).
  return url.contains(QLatin1String("://")) ? url : QStringLiteral("http://") + url;
}

QString ZQRequestAgent::getDefaultBaseUrlWithUrlPath(const QString& path) {
  return ZQBaseUrlManager::shareBaseUrlManager().getDefaultBaseUrlWithPathUrl(path);
}

QString ZQRequestAgent::getMd5_32Bit_String(const QString& text) { return MD5DigestToNSString(text); }

QString ZQRequestAgent::getTimeStamp() {
  const auto seconds = qint64(ZQProxyManager::shareManager().realTime() * 1000.0);
  return QDateTime::fromMSecsSinceEpoch(seconds).toLocalTime().toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString ZQRequestAgent::createDigestWithParams(const QVariantMap& params) {
  // Keys and values are joined without separators: {a: 1, b: 2} becomes "a1b2", and the digest key
  // is appended last.
  QString text;
  // QVariantMap iterates in plain key order.
  for (auto it = params.cbegin(); it != params.cend(); ++it) text += it.key() + it.value().toString();
  text += Config::value(QStringLiteral("unicom.digestKey"));
  // Escaped for URL use: characters a URL cannot hold, not its delimiters.
  const QString escaped = QString::fromLatin1(QUrl::toPercentEncoding(text, "!#$&'()*+,-./:;=?@_~"));
  return getMd5_32Bit_String(escaped).toUpper();
}

QVariantMap ZQRequestAgent::paramsWithOriginParams(const QVariantMap& params) {
  QVariantMap out = params;
  out.insert(QStringLiteral("appkey"), Config::value(QStringLiteral("unicom.appKey")));
  out.insert(QStringLiteral("timestamp"), getTimeStamp());
  // Must come last: the digest covers appkey and timestamp, and it is computed before its own
  // entry is written to the map.
  out.insert(QStringLiteral("digest"), createDigestWithParams(out));
  return out;
}

}  // namespace zq
