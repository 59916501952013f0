/*
 * Sends a fire-and-forget GET to a statistic address once isFetchableUrl has accepted it; both
 * outcomes end in empty handlers.
 */
#include "ads/ZQPVCountRequest.h"

#include <QUrl>

#include "platform/net/HttpClient.h"

namespace zq {

bool ZQPVCountRequest::isFetchableUrl(const QString& url) {
  // Strict mode refuses malformed addresses instead of repairing them. A relative path parses, but
  // has no host and fails here.
  const QUrl parsed(url, QUrl::StrictMode);
  if (!parsed.isValid() || parsed.host().isEmpty()) return false;
  const QString scheme = parsed.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

HttpRequest ZQPVCountRequest::buildCustomUrlRequest() const {
  HttpRequest request;
  request.path = m_countUrl;
  request.method = HttpMethod::Get;
  request.cachePolicy = CachePolicy::ReloadIgnoringCache;
  request.timeoutMs = 10000;
  request.jsonMode = JsonMode::None;
  request.useCookies = false;
  return request;
}

bool ZQPVCountRequest::start() const {
  if (!isFetchableUrl(m_countUrl)) return false;
  HttpClient::shared().start(buildCustomUrlRequest(), [](const HttpOperation&, const HttpResponse&) {},
                             [](const HttpOperation&, const NetError&) {});
  return true;
}

}  // namespace zq
