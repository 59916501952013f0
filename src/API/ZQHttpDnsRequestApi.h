#pragma once
// One lookup of a service host name at the HTTP DNS service: the name travels DES-encrypted
// under the shared key, and the answer ("ip;ip,ttl") comes back encrypted under it.
// A plain HTTP request: no common parameters, signature, extra headers or envelope check.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/net/HttpRequest.h"

namespace zq {

class HttpOperation;

class ZQHttpDnsRequestApi : public std::enable_shared_from_this<ZQHttpDnsRequestApi> {
 public:
  using Completion = std::function<void(ZQHttpDnsRequestApi&)>;

  explicit ZQHttpDnsRequestApi(QString baseUrl) : m_baseUrl(std::move(baseUrl)) {}

  const QString& baseUrl() const { return m_baseUrl; }
  const QStringList& ips() const { return m_ips; }
  // The answer body as text (set when the call succeeded).
  const QString& responseString() const { return m_responseString; }

  // The object must be owned by a shared_ptr; the HTTP client keeps it alive while it runs.
  void startWithProcessedCompletionBlockWithSuccess(Completion success, Completion failure);
  void clearCompletionBlock();

  // GET <service>/d?dn=<encrypted host>&id=<account>&ttl=1, never from a cache, 10 s.
  // Fails (nothing) when the configuration has no usable address or key.
  std::optional<HttpRequest> buildCustomUrlRequest() const;
  // Fills ips from an answer; false for an empty text or one that does not decrypt.
  bool parseResponseWithString(const QString& text);

 private:
  QString m_baseUrl;
  QStringList m_ips;
  QString m_responseString;
  Completion m_success;
  Completion m_failure;
  std::weak_ptr<HttpOperation> m_operation;
};

}  // namespace zq
