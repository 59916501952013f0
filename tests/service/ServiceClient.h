#pragma once
// A small synchronous HTTP client for talking to the local service in tests.
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPair>
#include <QString>
#include <memory>

namespace zq::test {

class LocalService;

struct HttpReply {
  bool finished = false;
  QNetworkReply::NetworkError error = QNetworkReply::NoError;
  int status = 0;  // 0: no HTTP reply at all
  QByteArray body;
  QList<QNetworkReply::RawHeaderPair> headers;

  QByteArray header(const QByteArray& name) const;
  // The body as a JSON object; an empty object when it is not one.
  QJsonObject json() const;
};

using Pairs = QList<QPair<QString, QString>>;
using Headers = QList<QPair<QByteArray, QByteArray>>;

// "a=1&b=x%20y": every byte outside the unreserved characters percent-escaped.
QByteArray formEncode(const Pairs& pairs);
// Lower-case hex MD5 of the text's UTF-8 bytes followed by the signing key.
QString signatureOf(const QString& canonical, const QString& key);
// The signing key the app and the service share.
QString signKey();
QByteArray gzip(const QByteArray& plain);

class ServiceClient {
 public:
  explicit ServiceClient(const LocalService& service);
  // A client of one of the service's listeners ("http://127.0.0.7:<port>").
  explicit ServiceClient(const QString& baseUrl);

  // `target` is the path with an already encoded query ("/p?a=1").
  HttpReply get(const QByteArray& target, const Headers& headers = {});
  HttpReply head(const QByteArray& target);
  HttpReply post(const QByteArray& target, const QByteArray& body,
                 const QByteArray& contentType = "application/x-www-form-urlencoded",
                 const Headers& headers = {});
  // A picture put in the cloud file store as the app sends it (a multipart form with the
  // upload token and the file part `fileName`, image/png).
  HttpReply storeFile(const QByteArray& token, const QByteArray& fileName, const QByteArray& bytes);
  // A GET of /zzharu/<action>.action with `pairs`, signed as the app signs it.
  HttpReply signedGet(const QString& action, Pairs pairs);
  // Sets a failure rule; the pairs are the parameters of /_test/fail.
  HttpReply fail(const Pairs& rule);

  // Starts a GET and leaves it running; finish it with wait().
  QNetworkReply* startGet(const QByteArray& target);
  HttpReply wait(QNetworkReply* reply, int timeoutMs = 10000);

 private:
  QNetworkRequest request(const QByteArray& target, const Headers& headers) const;

  QString m_base;
  std::unique_ptr<QNetworkAccessManager> m_network;
};

}  // namespace zq::test
