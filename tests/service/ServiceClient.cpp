/*
 * Sends HTTP requests to the local service and turns the answers into plain HttpReply values. get,
 * head and post join the base address with an already encoded target, start the request and hand
 * the reply to wait(), which blocks, copies out status, headers and body, and schedules the reply
 * for deletion. signedGet, storeFile and fail build their target or body and go through get or
 * post. startGet alone returns a running reply, which the caller must pass to wait() once.
 */
#include "ServiceClient.h"

#include <algorithm>

#include "platform/foundation/Config.h"
#include "support/TestSupport.h"

#include <zlib.h>

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QUrl>

namespace zq::test {

QByteArray HttpReply::header(const QByteArray& name) const {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  }
  return {};
}

QJsonObject HttpReply::json() const { return QJsonDocument::fromJson(body).object(); }

QByteArray formEncode(const Pairs& pairs) {
  QByteArray out;
  for (const auto& [key, value] : pairs) {
    if (!out.isEmpty()) out += '&';
    // Key and value are escaped before they are joined, so a separator inside a value cannot split
    // the pair: "d" with "a&b" becomes d=a%26b.
    out += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
  }
  return out;
}

QString signatureOf(const QString& canonical, const QString& key) {
  return QString::fromLatin1(
      QCryptographicHash::hash((canonical + key).toUtf8(), QCryptographicHash::Md5).toHex());
}

QString signKey() { return Config::value(QStringLiteral("api.signKey")); }

QByteArray gzip(const QByteArray& plain) {
  z_stream stream{};
  // 16 + MAX_WBITS makes zlib write a gzip header and trailer instead of its own.
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // deflateBound needs the initialised stream and gives an upper limit, so the single Z_FINISH
  // call below has room for the whole output.
  QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(plain.size())) + 32), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
  stream.avail_in = static_cast<uInt>(plain.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(static_cast<qsizetype>(stream.total_out));
  deflateEnd(&stream);
  return out;
}

ServiceClient::ServiceClient(const LocalService& service) : ServiceClient(service.baseUrl()) {}

ServiceClient::ServiceClient(const QString& baseUrl)
    : m_base(baseUrl), m_network(std::make_unique<QNetworkAccessManager>()) {}

QNetworkRequest ServiceClient::request(const QByteArray& target, const Headers& headers) const {
  QNetworkRequest request(QUrl::fromEncoded(m_base.toUtf8() + target, QUrl::StrictMode));
  for (const auto& [name, value] : headers) request.setRawHeader(name, value);
  return request;
}

HttpReply ServiceClient::get(const QByteArray& target, const Headers& headers) {
  return wait(m_network->get(request(target, headers)));
}

HttpReply ServiceClient::head(const QByteArray& target) { return wait(m_network->head(request(target, {}))); }

HttpReply ServiceClient::post(const QByteArray& target, const QByteArray& body, const QByteArray& contentType,
                              const Headers& headers) {
  QNetworkRequest req = request(target, headers);
  // Set after the headers, so it replaces a Content-Type given among them.
  req.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
  return wait(m_network->post(req, body));
}

HttpReply ServiceClient::signedGet(const QString& action, Pairs pairs) {
  // The signature covers the path and the sorted, unescaped pairs: q=1 and id=101 are signed as
  // the path plus "?id=101&q=1". Escaping comes later, in formEncode, and "sc" is added after
  // signing because it cannot cover itself.
  std::sort(pairs.begin(), pairs.end());
  QStringList canonical;
  for (const auto& [key, value] : pairs) canonical << key + '=' + value;
  const QString path = QStringLiteral("/zzharu/") + action + QStringLiteral(".action");
  Pairs sent = pairs;
  sent.append({QStringLiteral("sc"), signatureOf(path + '?' + canonical.join('&'), signKey())});
  return get(path.toUtf8() + '?' + formEncode(sent));
}

HttpReply ServiceClient::storeFile(const QByteArray& token, const QByteArray& fileName, const QByteArray& bytes) {
  const QByteArray boundary = "zqBoundary";
  QByteArray body;
  const auto part = [&](const QByteArray& name, const QByteArray& value, const QByteArray& file = {}) {
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"";
    if (!file.isEmpty()) body += "; filename=\"" + file + "\"\r\nContent-Type: image/png";
    body += "\r\n\r\n" + value + "\r\n";
  };
  part("token", token);
  part("file", bytes, fileName);
  body += "--" + boundary + "--\r\n";
  return post("/upload/store", body, "multipart/form-data; boundary=" + boundary);
}

HttpReply ServiceClient::fail(const Pairs& rule) { return get("/_test/fail?" + formEncode(rule)); }

QNetworkReply* ServiceClient::startGet(const QByteArray& target) { return m_network->get(request(target, {})); }

HttpReply ServiceClient::wait(QNetworkReply* reply, int timeoutMs) {
  HttpReply result;
  // On a timeout finished stays false and the rest is still read: without a response the status
  // attribute is missing and toInt() gives 0. The reply is given up in that case too.
  result.finished = spinUntil([reply] { return reply->isFinished(); }, timeoutMs);
  result.error = reply->error();
  result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  result.body = reply->readAll();
  result.headers = reply->rawHeaderPairs();
  reply->deleteLater();
  return result;
}

}  // namespace zq::test
