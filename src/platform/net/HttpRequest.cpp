/*
 * Turns a described request into a full address or form text, and reads headers, text and JSON
 * back out of a reply. url() joins base and path and, for methods other than POST, appends what
 * encodeArguments() produces, so a query and a form body share one encoding. Both header() methods
 * go through findHeader(), and text() uses that lookup to find the charset. Nothing here keeps
 * state between calls.
 */
#include "platform/net/HttpRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QUrlQuery>

#include "platform/foundation/ValueText.h"

namespace zq {

QByteArray httpMethodName(HttpMethod method) {
  switch (method) {
    case HttpMethod::Get: return "GET";
    case HttpMethod::Post: return "POST";
    case HttpMethod::Head: return "HEAD";
  }
  return "GET";
}

QByteArray encodeArguments(const QVariantMap& arguments) {
  QByteArray out;
  // QVariantMap iterates in key order, which is the order the signature uses.
  for (auto it = arguments.cbegin(); it != arguments.cend(); ++it) {
    if (!out.isEmpty()) out += '&';
    out += percentEscape(it.key()).toLatin1();
    out += '=';
    out += percentEscape(canonicalValueText(it.value())).toLatin1();
  }
  return out;
}

QUrl HttpRequest::url() const {
  QString text;
  if (path.startsWith(QLatin1String("http"))) {
    text = path;
  } else if (baseUrl.endsWith('/') && path.startsWith('/')) {
    text = baseUrl + path.mid(1);
  } else if (!baseUrl.endsWith('/') && !path.isEmpty() && !path.startsWith('/')) {
    text = baseUrl + '/' + path;
  } else {
    text = baseUrl + path;
  }
  QUrl url(text, QUrl::StrictMode);
  // A bare path with an empty base has no scheme or host, so it ends here as an invalid QUrl.
  if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) return QUrl();
  if (method != HttpMethod::Post && !arguments.isEmpty()) {
    // A query already in the path is kept and the arguments follow it: "/a?x=1" with an argument y
    // gives "x=1&y=...".
    QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    if (!query.isEmpty()) query += '&';
    query += encodeArguments(arguments);
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
  }
  return url;
}

void HttpRequest::setHeader(const QByteArray& name, const QByteArray& value) {
  for (auto& h : headers) {
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
      h.second = value;
      return;
    }
  }
  headers.append({name, value});
}

static QByteArray findHeader(const HeaderList& headers, const QByteArray& name) {
  for (const auto& h : headers) {
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
  }
  return {};
}

QByteArray HttpRequest::header(const QByteArray& name) const { return findHeader(headers, name); }
QByteArray HttpResponse::header(const QByteArray& name) const { return findHeader(headers, name); }

QString HttpResponse::text() const {
  const QByteArray type = header("Content-Type").toLower();
  const int at = type.indexOf("charset=");
  if (at >= 0) {
    QByteArray charset = type.mid(at + 8);
    const int end = charset.indexOf(';');
    if (end >= 0) charset.truncate(end);
    charset = charset.trimmed();
    // For charset="iso-8859-1"; x the cut at the semicolon leaves 12 characters, and dropping the
    // quotes leaves the 10 of iso-8859-1.
    if (charset.startsWith('"')) charset = charset.mid(1, charset.size() - 2);
    QStringDecoder decoder(charset.constData());
    // A charset name Qt does not know falls through to UTF-8.
    if (decoder.isValid()) return decoder.decode(body);
  }
  return QString::fromUtf8(body);
}

bool decodeJsonBody(const QByteArray& body, JsonMode mode, std::optional<QJsonValue>* out) {
  out->reset();
  // An empty body counts as success with no value; only the return value tells it from a malformed
  // one.
  if (body.trimmed().isEmpty()) return true;
  QJsonParseError error{};
  if (mode == JsonMode::Container) {
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) return false;
    if (doc.isObject()) out->emplace(doc.object());
    else out->emplace(doc.array());
    return true;
  }
  // Any value: wrap it in an array so the parser accepts scalars.
  const QJsonDocument doc = QJsonDocument::fromJson("[" + body + "]", &error);
  // The size check rejects a body such as 1,2, which is valid only once wrapped; 5 becomes [5] and
  // passes.
  if (error.error != QJsonParseError::NoError || doc.array().size() != 1) return false;
  out->emplace(doc.array().at(0));
  return true;
}

}  // namespace zq
