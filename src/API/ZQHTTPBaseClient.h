#pragma once
// The older HTTP client of the app: a base address, the default headers and reply
// decoding of ZQHTTPConfig, and its own queue of at most 10 running operations. The
// usage-track uploader builds on it; uploads to the cloud file store use ZQHTTPClient.
#include <QString>
#include <memory>
#include <optional>

#include "platform/net/HttpRequest.h"

namespace zq {

class HttpClient;

class ZQHTTPBaseClient {
 public:
  explicit ZQHTTPBaseClient(QString baseURL);
  virtual ~ZQHTTPBaseClient();
  ZQHTTPBaseClient(const ZQHTTPBaseClient&) = delete;
  ZQHTTPBaseClient& operator=(const ZQHTTPBaseClient&) = delete;

  const QString& baseURL() const { return m_baseURL; }
  qint64 curServerInterfaceType() const { return m_curServerInterfaceType; }
  void setCurServerInterfaceType(qint64 type) { m_curServerInterfaceType = type; }

  // A request to `path` on the base address with the default headers and reply decoding.
  HttpRequest requestWithMethod(HttpMethod method, const QString& path) const;
  // The client's operation queue.
  HttpClient& operationQueue() { return *m_queue; }

  // Cancels the operations marked cancellable and, when both are given, those of `method`
  // whose URL path is the one this client requests for `path`.
  void cancelAllHTTPOperationsWithMethod(std::optional<HttpMethod> method, const QString& path);
  // The same on the shared client, with neither method nor path.
  static void cancelAllHTTPOperations();

 private:
  QString m_baseURL;
  qint64 m_curServerInterfaceType = 0;
  std::unique_ptr<HttpClient> m_queue;
};

}  // namespace zq
