// The routes that stand in for outside services: WeChat's OAuth endpoints, the carrier's
// API, its order page and proxy, and the cloud file store.
#include "ServiceClient.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QUrl>
#include <gtest/gtest.h>

using namespace zq::test;

namespace {

QByteArray md5(const QByteArray& text) { return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex(); }

// A multipart form with text fields and, when `file` is set, the part "file".
QByteArray multipart(const Pairs& fields, const QByteArray* file, QByteArray* contentType) {
  const QByteArray boundary = "zq-test-boundary-7f3a";
  QByteArray body;
  for (const auto& [name, value] : fields) {
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name.toUtf8() + "\"\r\n\r\n" +
            value.toUtf8() + "\r\n";
  }
  if (file) {
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"avatar.png\"\r\n" +
            "Content-Type: image/png\r\n\r\n" + *file + "\r\n";
  }
  body += "--" + boundary + "--\r\n";
  *contentType = "multipart/form-data; boundary=" + boundary;
  return body;
}

class OutsideRoutes : public testing::Test {
 protected:
  QByteArray proxyTarget(const QByteArray& key, const QByteArray& secret, const QByteArray& origin) {
    const QByteArray time = "1765900000";
    const QByteArray xyz = key + ":" + time + ":" + md5(key + ":" + secret + ":" + time);
    return "/?xyz=" + xyz + "&url=" + QUrl::toPercentEncoding(origin);
  }
  HttpReply upload(const Pairs& fields, const QByteArray* file) {
    QByteArray type;
    const QByteArray body = multipart(fields, file, &type);
    return client.post("/upload/store", body, type);
  }

  LocalService service;
  ServiceClient client{service};
};

TEST_F(OutsideRoutes, WeChatOAuthRepliesComeFromFixturesKeyedOnTheQuery) {
  const HttpReply token = client.get("/sns/oauth2/access_token?appid=wx3c5f9a7e1d2b4068&secret=s&code=c1&grant_type=authorization_code");
  ASSERT_EQ(token.status, 200);
  EXPECT_FALSE(token.json().value("openid").toString().isEmpty());
  EXPECT_FALSE(token.json().value("access_token").toString().isEmpty());

  const HttpReply denied = client.get("/sns/oauth2/access_token?appid=a&secret=s&code=denied&grant_type=authorization_code");
  ASSERT_EQ(denied.status, 200);
  EXPECT_FALSE(denied.json().contains("openid"));
  EXPECT_EQ(denied.json().value("errcode").toInt(), 40029);

  const QJsonObject user = client.get("/sns/userinfo?access_token=t&openid=o6_demo_wechat_openid_0001").json();
  EXPECT_GT(user.size(), 5);
  EXPECT_TRUE(user.value("headimgurl").toString().startsWith(service.baseUrl() + "/files/"));
  EXPECT_LE(client.get("/sns/userinfo?access_token=t&openid=o6_sparse").json().size(), 5);
}

TEST_F(OutsideRoutes, CarrierApiAnswersFromFixturesAndAFailRuleScriptsOneCall) {
  EXPECT_EQ(client.get("/v1/uerNetInfo/genUnikey?appkey=k&timestamp=1&digest=d").json().value("unikey"), "demo-unikey-0001");
  const struct {
    QByteArray unikey;
    QString callNumber;
    bool hasToken;
  } cases[] = {{"u1", "18600000001", true}, {"masked", "186****0001", true}, {"notoken", "", false}};
  for (const auto& c : cases) {
    const QJsonObject reply = client.get("/v2/token/netInfoAuthToken?unikey=" + c.unikey).json();
    EXPECT_EQ(reply.value("returnCode"), "0") << c.unikey.constData();
    EXPECT_EQ(reply.value("token").isObject(), c.hasToken) << c.unikey.constData();
    EXPECT_EQ(reply.value("token").toObject().value("callNumber").toString(), c.callNumber) << c.unikey.constData();
  }
  // 40313 once (the clocks disagree), then the fixture again.
  ASSERT_EQ(client.fail({{"path", "/v1/uerNetInfo/genUnikey"},
                         {"content", R"({"returnCode":"40313","resultDescription":"时间戳错误"})"},
                         {"times", "1"}})
                .status,
            200);
  EXPECT_EQ(client.get("/v1/uerNetInfo/genUnikey").json().value("returnCode"), "40313");
  EXPECT_EQ(client.get("/v1/uerNetInfo/genUnikey").json().value("returnCode"), "0");
  const QJsonArray received = client.get("/_test/received?path=%2Fv1%2FuerNetInfo%2FgenUnikey").json().value("list").toArray();
  ASSERT_EQ(received.size(), 3);
  EXPECT_EQ(received[0].toObject().value("query").toObject().value("digest"), "d");
}

TEST_F(OutsideRoutes, OrderPageOffersBothWaysOfFinishing) {
  const HttpReply page = client.get("/freeflow?token=t&phone=18600000001");
  ASSERT_EQ(page.status, 200);
  EXPECT_TRUE(page.header("Content-Type").startsWith("text/html"));
  EXPECT_TRUE(page.body.contains("receiveFinishNotification("));
  EXPECT_TRUE(page.body.contains("dunecast://flowfree?"));
}

TEST_F(OutsideRoutes, ProxyChecksTheDigestAndForwardsOnlyToLoopback) {
  const QByteArray file = service.baseUrl().toUtf8() + "/files/images/cover-1.bmp";
  const HttpReply direct = client.get("/files/images/cover-1.bmp");
  ASSERT_EQ(direct.status, 200);

  const HttpReply proxied = client.get(proxyTarget("demo-proxy-key", "demo-proxy-secret", file));
  EXPECT_EQ(proxied.status, 200);
  EXPECT_EQ(proxied.body, direct.body);

  // An origin with a query of its own survives: it is decoded once, "&" and all.
  const QByteArray action = service.baseUrl().toUtf8() + "/sns/userinfo?access_token=t&openid=o6_sparse";
  EXPECT_EQ(client.get(proxyTarget("demo-proxy-key", "demo-proxy-secret", action)).json().value("openid"), "o6_sparse");

  const struct {
    QByteArray target;
    int status;
  } refused[] = {
      {proxyTarget("demo-proxy-key", "wrong-secret", file), 403},
      {proxyTarget("unknown-key", "demo-proxy-secret", file), 403},
      {"/?xyz=demo-proxy-key&url=" + QUrl::toPercentEncoding(file), 403},
      {proxyTarget("demo-proxy-key", "demo-proxy-secret", "http://10.0.0.1/files/x"), 400},
      {proxyTarget("demo-proxy-key", "demo-proxy-secret", "http://127.0.0.1.example.com/x"), 400},
      {proxyTarget("demo-proxy-key", "demo-proxy-secret", "file:///etc/passwd"), 400},
  };
  for (const auto& c : refused) EXPECT_EQ(client.get(c.target).status, c.status) << c.target.constData();
}

TEST_F(OutsideRoutes, CloudStoreKeepsTheFileUnderItsKeyAndAnswersBothFileIdForms) {
  const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(300, '\x7f');
  const HttpReply stored = upload({{"token", "demo-upload-token"}, {"key", "avatar/2001.png"}}, &png);
  ASSERT_EQ(stored.status, 200);
  const QJsonObject reply = stored.json();
  EXPECT_EQ(reply.value("hash").toString().toLatin1(), md5(png));
  EXPECT_EQ(reply.value("key"), "avatar/2001.png");
  EXPECT_GT(reply.value("fileId").toInteger(), 0);
  EXPECT_EQ(reply.value("data").toObject().value("fileId").toInteger(), reply.value("fileId").toInteger());

  const HttpReply served = client.get("/files/avatar/2001.png");
  EXPECT_EQ(served.status, 200);
  EXPECT_EQ(served.body, png);

  // Without a usable key the file is kept under its hash.
  const QJsonObject unnamed = upload({{"token", "demo-upload-token"}, {"key", "../escape"}}, &png).json();
  EXPECT_EQ(unnamed.value("key").toString().toLatin1(), "uploads/" + md5(png));
  EXPECT_EQ(client.get("/files/uploads/" + md5(png)).body, png);

  const HttpReply badToken = upload({{"token", "guessed-token"}}, &png);
  EXPECT_EQ(badToken.status, 401);
  EXPECT_FALSE(badToken.json().value("error").toString().isEmpty());
  const HttpReply noFile = upload({{"token", "demo-upload-token"}}, nullptr);
  EXPECT_EQ(noFile.status, 400);
  EXPECT_TRUE(noFile.json().contains("error"));

  ASSERT_EQ(client.fail({{"path", "/upload/store"}, {"content", R"({"error":"quota exceeded"})"}, {"times", "1"}}).status, 200);
  EXPECT_EQ(upload({{"token", "demo-upload-token"}}, &png).json().value("error"), "quota exceeded");
  // Recorded with the fields, never the file's bytes.
  const QJsonArray received = client.get("/_test/received?path=%2Fupload%2Fstore").json().value("list").toArray();
  ASSERT_EQ(received.size(), 5);
  EXPECT_EQ(received[0].toObject().value("form").toObject().value("file"), "<308 bytes>");
}

}  // namespace

namespace {

TEST_F(OutsideRoutes, TheHelpCentrePagesAreServedByNameAndRecordedWithTheirQuery) {
  const HttpReply index = client.get("/h5/help/index?token=tok%2B1&imei=YWJj");
  ASSERT_EQ(index.status, 200);
  EXPECT_TRUE(index.body.contains("TiqMoJS.jumpToHelp"));
  EXPECT_TRUE(QString::fromUtf8(index.body).contains(QStringLiteral("帮助中心")));
  const HttpReply article = client.get("/h5/help/download?token=t&imei=i");
  ASSERT_EQ(article.status, 200);
  EXPECT_TRUE(QString::fromUtf8(article.body).contains(QStringLiteral("如何下载有声书")));
  // Only plain names: no other folder, no file of another kind.
  for (const char* target : {"/h5/help/nothing", "/h5/help/..%2Fpages%2Foutside", "/h5/help/index.html",
                             "/h5/help/%2E%2E/outside"}) {
    SCOPED_TRACE(target);
    EXPECT_EQ(client.get(target).status, 404);
  }
  const QJsonArray received = client.get("/_test/received?path=%2Fh5%2Fhelp%2Findex").json().value("list").toArray();
  ASSERT_EQ(received.size(), 1);
  EXPECT_EQ(received[0].toObject().value("query").toObject().value("token"), "tok+1");
  // The money is named as the app names it.
  for (const char* name : {"index", "coins"}) {
    const QString page = QString::fromUtf8(client.get(QByteArray("/h5/help/") + name).body);
    EXPECT_TRUE(page.contains(QStringLiteral("墨鲸币")) && page.contains(QStringLiteral("听读券"))) << name;
    EXPECT_FALSE(page.contains(QStringLiteral("金币")) || page.contains(QStringLiteral("听书券"))) << name;
  }
}

}  // namespace
