#pragma once
// One HTTP exchange as the app describes it, and the reply as the app reads it.
#include <QByteArray>
#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <optional>

#include "platform/net/NetError.h"

namespace zq {

enum class HttpMethod { Get, Post, Head };
QByteArray httpMethodName(HttpMethod method);

enum class CachePolicy { Default, ReloadIgnoringCache };

// How a JSON body is decoded: an object or array (the default), or any value, so that a
// bare string or number decodes too; or None, for bodies that are not JSON.
enum class JsonMode { Container, AnyValue, None };

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// Query or form text of `arguments`: pairs sorted by key, values written by the shared
// canonical value formatter, both percent-escaped (unreserved characters kept).
QByteArray encodeArguments(const QVariantMap& arguments);

struct HttpRequest {
  QString baseUrl;
  // Joined to baseUrl; a path beginning with "http" is used as it stands.
  QString path;
  HttpMethod method = HttpMethod::Get;
  // Query for GET and HEAD, form body for POST (unless a raw body is set).
  QVariantMap arguments;
  // A raw body with its content type (POST only). Set "Content-Encoding" in headers
  // when the body is compressed.
  QByteArray body;
  QByteArray contentType;
  // Sent in this order; a "Host" entry replaces the one taken from the URL.
  HeaderList headers;
  // Inactivity interval, not a total.
  int timeoutMs = 60000;
  CachePolicy cachePolicy = CachePolicy::Default;
  bool useCookies = true;
  bool followRedirects = true;
  JsonMode jsonMode = JsonMode::Container;

  // Tags the app reads back from the finished operation.
  QString originalBaseUrl;
  QDateTime requestTime;
  bool cancellable = true;
  QString description;

  // The full address (with the query for GET and HEAD); invalid when it cannot be formed.
  QUrl url() const;
  void setHeader(const QByteArray& name, const QByteArray& value);
  QByteArray header(const QByteArray& name) const;
};

struct HttpResponse {
  int status = 0;
  HeaderList headers;
  QByteArray body;  // inflated
  QUrl url;         // after redirects
  std::optional<QJsonValue> json;  // nothing for an empty or undecodable body

  // Case-insensitive; the first value of `name`, empty when absent.
  QByteArray header(const QByteArray& name) const;
  // The body decoded by the charset of "Content-Type" (UTF-8 when none is given).
  QString text() const;
};

// Decodes `body` by `mode`; nothing for an empty body, an error for a malformed one.
bool decodeJsonBody(const QByteArray& body, JsonMode mode, std::optional<QJsonValue>* out);

}  // namespace zq
