/*
 * Carries the track recorder's uploads to the log host and turns each reply into a success or a
 * failure. install() hands the recorder a poster that wraps the body into parameters for the
 * shared client, which adds the device query and headers and starts the request. A failure may
 * also ask for another host or raise the re-login notice before the recorder hears of it.
 * install() has to run before the recorder can upload through this client.
 */
#include "tracking/report/ZQUserTrackHTTPClient.h"

#include <QJsonObject>

#include "API/ZQBaseUrlManager.h"
#include "API/ZQClientInfo.h"
#include "API/ZQProxyManager.h"
#include "API/ZQReplyValues.h"
#include "API/ZQRequestAgent.h"
#include "account/ZQUserManager.h"
#include "models/ZQServerCode.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ValueText.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkInfo.h"
#include "tracking/ZQUserTrackManager.h"

namespace zq {
namespace {

// This path selects the log host: the current base URL, the default one and the move to another
// host are all looked up with it. The path actually posted to comes from the caller.
const QString kRoadmapPath = QStringLiteral("/upload/roadmap");

// "imei=…&token=…", each part only when known, values percent-encoded (the Base64 device id
// holds "+", "/" and "=").
QString deviceAndTokenQuery() {
  QStringList parts;
  const QString imei = ZQRequestAgent::requestImei();
  const QString token = ZQRequestAgent::requestToken();
  if (!imei.isEmpty()) parts << QStringLiteral("imei=") + percentEscape(imei);
  if (!token.isEmpty()) parts << QStringLiteral("token=") + percentEscape(token);
  return parts.join(QLatin1Char('&'));
}

// Statuses outside this list leave the log host as it is; 404, for example, does not move it.
bool movesHost(int status) {
  switch (status) {
    case 403: case 408: case 500: case 502: case 503: case 504: return true;
    default: return false;
  }
}

}  // namespace

ZQUserTrackHTTPClient& ZQUserTrackHTTPClient::sharedUserTrackClient() {
  static ZQUserTrackHTTPClient client;
  return client;
}

void ZQUserTrackHTTPClient::install() {
  ZQUserTrackManager::setTrackPoster([](const QString& pathAndQuery, const QByteArray& body, bool gzip,
                                        std::function<void()> success, std::function<void()> failure) {
    QVariantMap params{{QStringLiteral("footmark"), body}};
    // The key is added only for a compressed body; when it is absent, the later toBool() reads
    // false.
    if (gzip) params.insert(QStringLiteral("gzip"), true);
    sharedUserTrackClient().upLoadUserTrackWithParam(params, pathAndQuery, std::move(success), std::move(failure));
  });
}

QString ZQUserTrackHTTPClient::logBaseUrl() {
  const QString url = ZQRequestAgent::shareRequestAgent().getBaseUrlWithUrlPath(kRoadmapPath);
  // Kept from the first non-empty answer and not replaced afterwards, so it still names the
  // starting host after the current one has moved.
  if (m_originalBaseUrl.isEmpty()) m_originalBaseUrl = url;
  return url;
}

void ZQUserTrackHTTPClient::upLoadUserTrackWithParam(const QVariantMap& params, const QString& urlPath,
                                                     std::function<void()> successed, std::function<void()> failed) {
  HttpRequest request;
  // This call also fills m_originalBaseUrl, so it must come before that member is read below.
  request.baseUrl = logBaseUrl();
  QString path = urlPath;
  const QString query = deviceAndTokenQuery();
  // A path that already has a query is extended with "&", any other with "?": "/p?a=1" and
  // "token=x" give "/p?a=1&token=x".
  if (!query.isEmpty()) path += (path.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + query;
  request.path = path;
  request.method = HttpMethod::Post;
  request.body = params.value(QStringLiteral("footmark")).toByteArray();
  request.contentType = "application/octet-stream";
  request.headers = {{"Accept-Encoding", "gzip,deflate,sdch"},
                     {"ClientVersion", getZZClientVersion().toUtf8()},
                     {"User-Agent", getZZClientInfo().toUtf8()},
                     {"Referer", Config::value(QStringLiteral("api.refererDomain")).toUtf8()}};
  // The Host header takes the default base of the path, which can differ from the base URL chosen
  // above, and is left out while the proxy is on.
  if (!ZQProxyManager::shareManager().isProxyOn()) {
    request.headers.append({"Host", ZQRequestAgent::shareRequestAgent().getDefaultBaseUrlWithUrlPath(kRoadmapPath).toUtf8()});
  }
  // Only a compressed body says so.
  if (params.value(QStringLiteral("gzip")).toBool()) request.setHeader("Content-Encoding", "gzip");
  // The member shows the latest upload only, since each new one overwrites it; the request carries
  // its own copy.
  m_requestTime = Clock::current()->now();
  request.requestTime = m_requestTime;
  request.originalBaseUrl = m_originalBaseUrl;
  // The failure handler gets a copy, so it works with the value this upload started with.
  const QString original = m_originalBaseUrl;

  HttpClient::shared().start(
      request,
      [successed, failed](const HttpOperation&, const HttpResponse& response) {
        ZQProxyManager::shareManager().synchronousSystemTimeWithInternetTime(QString::fromLatin1(response.header("Date")));
        // A body that is not JSON becomes an empty object, which has no status and so ends as a
        // failure even with HTTP 200.
        const QJsonObject reply = response.json ? response.json->toObject() : QJsonObject();
        const auto status = replyInteger(reply.value(QStringLiteral("status")));
        // Accepted only on an explicit verdict of 0; a reply without one is a failure, so
        // the records go back to their file instead of being lost.
        if (response.status == 200 && status && *status == 0) {
          if (successed) successed();
        } else if (failed) {
          failed();
        }
      },
      [failed, original](const HttpOperation& operation, const NetError&) {
        const HttpResponse& response = operation.response();
        const QByteArray date = response.header("Date");
        if (!date.isEmpty()) ZQProxyManager::shareManager().synchronousSystemTimeWithInternetTime(QString::fromLatin1(date));
        // Without a network the failure says nothing about the host or the session, so both are
        // left alone.
        if (NetworkInfo::shared().status() != NetworkInfo::NotReachable) {
          const int status = response.status;
          // A 503 asks for another host, while 481 posts the re-login notice; one failure never
          // does both.
          if (movesHost(status)) {
            ZQBaseUrlManager::shareBaseUrlManager().getAvaliableBaseUrlWithPath(kRoadmapPath, original);
          } else if (isSessionEndedCode(status)) {
            NotificationCenter::defaultCenter().post(QString::fromLatin1(kAutoLoginNotice));
          }
        }
        // Runs whatever was done above, because the recorder relies on one of its two callbacks to
        // learn how the upload ended.
        if (failed) failed();
      });
}

}  // namespace zq
