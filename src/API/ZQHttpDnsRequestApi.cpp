/*
 * Looks up one host name over encrypted HTTP DNS. Starting a call builds the request from the
 * configuration and hands it to the shared HttpClient, which stores the answer as raw text before
 * the success callback runs. Decrypting is a separate step: the callback passes responseString to
 * parseResponseWithString, and only then does ips hold the result.
 */
#include "API/ZQHttpDnsRequestApi.h"

#include "base/DES.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Dispatch.h"
#include "platform/net/HttpClient.h"

namespace zq {

std::optional<HttpRequest> ZQHttpDnsRequestApi::buildCustomUrlRequest() const {
  const QString address = Config::value(QStringLiteral("httpdns.address"));
  const QString key = Config::value(QStringLiteral("httpdns.key"));
  const auto dn = encryptWithTextKey(m_baseUrl, key);
  if (address.isEmpty() || !dn) return std::nullopt;
  HttpRequest request;
  request.baseUrl = QStringLiteral("http://") + address;
  request.path = QStringLiteral("/d");
  request.method = HttpMethod::Get;
  // The service reads the keys in this order, which is also the sorted order.
  request.arguments.insert(QStringLiteral("dn"), *dn);
  request.arguments.insert(QStringLiteral("id"), Config::value(QStringLiteral("httpdns.accountId")));
  request.arguments.insert(QStringLiteral("ttl"), QStringLiteral("1"));
  request.timeoutMs = 10000;
  request.cachePolicy = CachePolicy::ReloadIgnoringCache;
  request.jsonMode = JsonMode::None;
  request.useCookies = false;
  return request;
}

// Works on the text before the first comma: "a;b,60" gives the two entries a and b. A false return
// leaves the earlier ips untouched, while an answer that decrypts to no addresses returns true
// with an empty list.
bool ZQHttpDnsRequestApi::parseResponseWithString(const QString& text) {
  if (text.isEmpty()) return false;
  const auto plain = decryptWithTextKey(text.trimmed(), Config::value(QStringLiteral("httpdns.key")));
  if (!plain) return false;
  // "ip;ip;…,ttl": the time-to-live is not used.
  const QString addresses = plain->section(QLatin1Char(','), 0, 0);
  m_ips.clear();
  // Splitting an empty text would give one empty entry, hence the check.
  if (!addresses.isEmpty()) m_ips = addresses.split(QLatin1Char(';'));
  return true;
}

void ZQHttpDnsRequestApi::startWithProcessedCompletionBlockWithSuccess(Completion success, Completion failure) {
  m_success = std::move(success);
  m_failure = std::move(failure);
  // Each callback below holds this reference, so the object lives until the answer is delivered.
  // shared_from_this throws when no shared_ptr owns the object.
  const auto self = shared_from_this();
  const auto request = buildCustomUrlRequest();
  if (!request) {
    // No lookup service configured: answer as a failed lookup, on a later turn.
    dispatchMain([self] {
      if (self->m_failure) self->m_failure(*self);
    });
    return;
  }
  m_operation = HttpClient::shared().start(
      *request,
      [self](const HttpOperation&, const HttpResponse& response) {
        self->m_responseString = response.text();
        // Success means only that the HTTP call succeeded; the text has not been decrypted or
        // checked yet.
        if (self->m_success) self->m_success(*self);
      },
      [self](const HttpOperation&, const NetError&) {
        if (self->m_failure) self->m_failure(*self);
      });
}

void ZQHttpDnsRequestApi::clearCompletionBlock() {
  // The operation is held weakly and may be gone already. Clearing the members as well silences a
  // failure still queued by dispatchMain, which reads m_failure when it runs.
  if (auto op = m_operation.lock()) op->clearCompletionBlock();
  m_success = nullptr;
  m_failure = nullptr;
}

}  // namespace zq
