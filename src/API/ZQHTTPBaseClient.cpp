#include "API/ZQHTTPBaseClient.h"

#include "API/ZQHTTPClient.h"
#include "API/ZQHTTPConfig.h"
#include "platform/net/HttpClient.h"

namespace zq {

namespace {
constexpr int kMaxConcurrentOperations = 10;
}

ZQHTTPBaseClient::ZQHTTPBaseClient(QString baseURL)
    : m_baseURL(std::move(baseURL)), m_queue(std::make_unique<HttpClient>(kMaxConcurrentOperations)) {}

ZQHTTPBaseClient::~ZQHTTPBaseClient() = default;

HttpRequest ZQHTTPBaseClient::requestWithMethod(HttpMethod method, const QString& path) const {
  HttpRequest request;
  request.baseUrl = m_baseURL;
  request.path = path;
  request.method = method;
  request.headers = ZQHTTPConfig::defaultHTTPRequestSerializer().headers;
  request.jsonMode = ZQHTTPConfig::defaultHTTPResponseSerializer().jsonMode;
  return request;
}

void ZQHTTPBaseClient::cancelAllHTTPOperationsWithMethod(std::optional<HttpMethod> method, const QString& path) {
  m_queue->cancelCancellable();
  if (!method || path.isNull()) return;
  const QString urlPath = requestWithMethod(*method, path).url().path();
  m_queue->cancelAllHTTPOperationsWithMethod(*method, urlPath);
}

void ZQHTTPBaseClient::cancelAllHTTPOperations() {
  ZQHTTPClient::sharedClient().cancelAllHTTPOperationsWithMethod(std::nullopt, QString());
}

}  // namespace zq
