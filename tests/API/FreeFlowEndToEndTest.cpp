// End to end on mobile data with a partner SIM: the first check learns the number and the
// order, then the service's requests, images, streams and resumed downloads reach the
// service through the carrier's proxy with a valid digest, while the carrier's own
// requests go direct; Wi-Fi switches the proxy off and keeps the order.
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "FreeFlowTestSupport.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/image/ImageDownloader.h"
#include "platform/net/HttpClient.h"
#include "API/ZQNetManager.h"

namespace zq::test::freeflow_end_to_end_test {
namespace {

const QString kDetail = QStringLiteral("/zzharu/bookclient/ClientGetBookDetail.action");

using FreeFlowEndToEnd = FreeFlowTest;

// The proxy's records whose origin contains `needle` (the test's own control requests to
// the service go through the proxy too while it is on; they are left out).
QJsonArray proxied(const QJsonArray& all, const QString& needle) {
  QJsonArray out;
  for (const auto& item : all) {
    const QJsonObject record = item.toObject();
    if (record["listener"].toString() != QLatin1String("proxy")) continue;
    const QString origin = record["query"].toObject()["url"].toString();
    if (origin.contains(needle) && !origin.contains(QLatin1String("/_test/"))) out.append(record);
  }
  return out;
}

bool digestValid(const QJsonObject& proxyRecord) {
  const QStringList parts = proxyRecord["query"].toObject()["xyz"].toString().split(QLatin1Char(':'));
  if (parts.size() != 3) return false;
  const QString plain = parts[0] + QStringLiteral(":demo-proxy-secret:") + parts[1];
  return QString::fromLatin1(QCryptographicHash::hash(plain.toUtf8(), QCryptographicHash::Md5).toHex()) == parts[2];
}

HttpResponse fetch(const QString& url, const HeaderList& headers = {}) {
  HttpRequest request;
  request.path = url;
  request.headers = headers;
  request.jsonMode = JsonMode::None;
  // Held by the callbacks; a fetch not answered in time is cancelled.
  const auto out = std::make_shared<std::optional<HttpResponse>>();
  const auto operation = HttpClient::shared().start(
      request, [out](const HttpOperation&, const HttpResponse& r) { *out = r; },
      [out](const HttpOperation& op, const NetError&) { *out = op.response(); });
  if (!spinUntil([&] { return out->has_value(); })) {
    operation->clearCompletionBlock();
    operation->cancel();
    ADD_FAILURE() << "no reply to " << url.toStdString();
  }
  return out->value_or(HttpResponse());
}

TEST_F(FreeFlowEndToEnd, FirstCheckThenEverythingThroughTheProxyUntilWiFi) {
  bool completed = false;
  manager().handleFreeFlowIgnoreExpire(false, [&] { completed = true; });
  ASSERT_TRUE(spinUntil([&] { return completed; }));
  ASSERT_TRUE(spinUntil([&] { return received(QStringLiteral("/zzharu/freeflow/saveToken.action")).size() == 1; }));

  // unikey and token from the carrier's host, the token kept on the app server, the query.
  const QJsonArray unikey = received(QStringLiteral("/v1/uerNetInfo/genUnikey"));
  const QJsonArray token = received(QStringLiteral("/v2/token/netInfoAuthToken"));
  ASSERT_EQ(unikey.size(), 1);
  ASSERT_EQ(token.size(), 1);
  EXPECT_EQ(unikey[0].toObject()["listener"].toString(), QStringLiteral("carrier"));
  EXPECT_EQ(token[0].toObject()["query"].toObject()["unikey"].toString(), QStringLiteral("demo-unikey-0001"));
  EXPECT_TRUE(hasParams(lastParams(QStringLiteral("/zzharu/freeflow/saveToken.action")),
                        {{"access_token", "demo-carrier-token"}, {"phone", "18600000001"}}));
  EXPECT_EQ(received(QStringLiteral("/zzharu/freeflow/qryProduct.action")).size(), 1);
  ASSERT_TRUE(QFile::exists(ZQFFOrderStore::filePath()));
  ASSERT_TRUE(ZQProxyManager::shareManager().isProxyOn());

  // A service request.
  auto detail = std::make_shared<TestApi>(kDetail, ZQRequestMethodGet, QVariantMap{{QStringLiteral("id"), 101}});
  const Outcome outcome = run(detail);
  EXPECT_TRUE(outcome.succeeded) << (outcome.error ? outcome.error->errorMessage().toStdString() : "");
  // An image.
  const QString image = local().baseUrl() + QStringLiteral("/files/images/cover-3.bmp");
  bool imageDone = false;
  QImage loaded;
  const auto load = ImageDownloader::shared().load(QUrl(image), 0, [&](const QImage& i, const auto&, auto, const QUrl&) {
    loaded = i;
    imageDone = true;
  });
  ASSERT_TRUE(spinUntil([&] { return imageDone; }));
  EXPECT_FALSE(loaded.isNull());
  // A chapter stream, in the proxy form the records build.
  const QString audio = local().baseUrl() + QStringLiteral("/files/audio/tone-440.mp3");
  const QString streamUrl = freeFlowSourceUrl(audio);
  EXPECT_TRUE(streamUrl.startsWith(local().baseUrl(LocalService::Listener::Proxy) + "/?xyz="));
  const HttpResponse stream = fetch(streamUrl);
  EXPECT_EQ(stream.status, 200);
  EXPECT_GT(stream.body.size(), 1000);
  // A download resumed with a byte range.
  const HttpResponse resumed = fetch(freeFlowSourceUrl(audio), {{"Range", "bytes=1000-"}});
  EXPECT_EQ(resumed.status, 206);
  EXPECT_EQ(resumed.body.size(), stream.body.size() - 1000);
  EXPECT_EQ(resumed.body, stream.body.mid(1000));

  const QJsonArray all = control(local(), QStringLiteral("/_test/received"))["list"].toArray();
  for (const QString& needle : {kDetail, QStringLiteral("cover-3.bmp"), QStringLiteral("tone-440.mp3")}) {
    const QJsonArray through = proxied(all, needle);
    ASSERT_FALSE(through.isEmpty()) << needle.toStdString();
    for (const auto& record : through) EXPECT_TRUE(digestValid(record.toObject())) << needle.toStdString();
  }
  EXPECT_EQ(proxied(all, QStringLiteral("tone-440.mp3")).size(), 2);
  // The signed request reached its action intact through the proxy.
  ASSERT_EQ(received(kDetail).size(), 1);
  EXPECT_EQ(received(kDetail)[0].toObject()["query"].toObject()["id"].toString(), QStringLiteral("101"));

  // A SIM change asks the carrier again while the proxy is on: the carrier goes direct,
  // the app server through the proxy.
  control(local(), QStringLiteral("/_test/reset"));
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQSIMCardChangedNotification));
  ASSERT_TRUE(spinUntil([&] {
    return !manager().isCheckRunning() && !received(QStringLiteral("/zzharu/freeflow/qryProduct.action")).isEmpty();
  }));
  const QJsonArray again = control(local(), QStringLiteral("/_test/received"))["list"].toArray();
  EXPECT_EQ(received(QStringLiteral("/v2/token/netInfoAuthToken"))[0].toObject()["listener"].toString(),
            QStringLiteral("carrier"));
  EXPECT_TRUE(proxied(again, QStringLiteral("netInfoAuthToken")).isEmpty());
  EXPECT_EQ(proxied(again, QStringLiteral("qryProduct")).size(), 1)
      << QJsonDocument(proxied(again, QStringLiteral("qryProduct"))).toJson().toStdString();

  // A clock change while on: the time sync's HEAD reaches the proxy as HEAD.
  control(local(), QStringLiteral("/_test/reset"));
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kSystemClockDidChangeNotification));
  ASSERT_TRUE(spinUntil([&] {
    return !proxied(control(local(), QStringLiteral("/_test/received"))["list"].toArray(),
                    QStringLiteral("ClientGetAllStrategy"))
                .isEmpty();
  }));
  const QJsonArray sync = proxied(control(local(), QStringLiteral("/_test/received"))["list"].toArray(),
                                  QStringLiteral("ClientGetAllStrategy"));
  EXPECT_EQ(sync[0].toObject()["method"].toString(), QStringLiteral("HEAD"));

  // Wi-Fi: off, the order kept.
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  network->fireChange();
  ASSERT_TRUE(spinUntil([&] { return !ZQProxyManager::shareManager().isProxyOn() && !manager().isCheckRunning(); }));
  EXPECT_TRUE(QFile::exists(ZQFFOrderStore::filePath()));
  EXPECT_NE(manager().localOrder(), nullptr);
  control(local(), QStringLiteral("/_test/reset"));
  EXPECT_TRUE(run(std::make_shared<TestApi>(kDetail, ZQRequestMethodGet, QVariantMap{{QStringLiteral("id"), 101}})).succeeded);
  EXPECT_TRUE(proxied(control(local(), QStringLiteral("/_test/received"))["list"].toArray(), kDetail).isEmpty());
}

}  // namespace
}  // namespace zq::test::freeflow_end_to_end_test
